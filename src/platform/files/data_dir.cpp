#include "platform/files/data_dir.h"
#include "platform/files/program_dir.h"
#include "platform/time/kept_aside_stamp.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace ps {
namespace fs = std::filesystem;
namespace {

std::string EnvValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Creates and removes a small file; returns the errno text when that fails, else empty.
std::string WriteProbe(const fs::path& dir) {
    const fs::path probe = dir / (".write-probe-" + std::to_string(getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return std::strerror(errno);
    const bool wrote = ::write(fd, "ok", 2) == 2;
    const int writeErrno = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    return wrote ? std::string() : std::string(std::strerror(writeErrno));
}

}  // namespace

DirectoryResult PrepareWritableDir(const fs::path& dir) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(dir, ec);
    const fs::path& target = ec ? dir : absolute;
    const auto status = fs::status(target, ec);
    if (fs::exists(status)) {
        if (!fs::is_directory(status)) return {{}, target.string() + " exists and is not a directory"};
    } else {
        fs::create_directories(target, ec);
        if (ec) return {{}, "cannot create " + target.string() + ": " + ec.message()};
    }
    if (std::string reason = WriteProbe(target); !reason.empty())
        return {{}, target.string() + " is not writable: " + reason};
    return {target, {}};
}

DirectoryResult MoveAside(const fs::path& file, std::string_view label) {
    const std::string base = file.string() + "." + std::string(label) + "-" + KeptAsideStamp();
    std::error_code ec;
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const fs::path target =
            attempt == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(attempt));
        if (fs::exists(fs::symlink_status(target, ec))) continue;
        // link() + unlink() never replaces a file that appeared meanwhile.
        if (::link(file.c_str(), target.c_str()) == 0) {
            ::unlink(file.c_str());
            return {target, {}};
        }
        if (errno == EEXIST) continue;
        fs::rename(file, target, ec);  // file systems without hard links
        if (!ec) return {target, {}};
        return {{}, "cannot move " + file.string() + " aside: " + ec.message()};
    }
    return {{}, "cannot move " + file.string() + " aside: too many earlier copies"};
}

std::string WriteFileAtomically(const fs::path& file, std::string_view text, unsigned mode,
                                Durability durability) {
    const bool sync = durability == Durability::Synced;
    const fs::path temp = file.string() + ".tmp-" + std::to_string(getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) return "cannot create " + temp.string() + ": " + std::strerror(errno);
    std::string error;
    for (std::size_t done = 0; done < text.size() && error.empty();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            error = "cannot write " + temp.string() + ": " + std::strerror(errno);
        else
            done += static_cast<std::size_t>(n);
    }
    if (error.empty() && sync && ::fsync(fd) != 0)
        error = "cannot sync " + temp.string() + ": " + std::strerror(errno);
    ::close(fd);
    if (error.empty() && ::rename(temp.c_str(), file.c_str()) != 0)
        error = "cannot replace " + file.string() + ": " + std::strerror(errno);
    if (!error.empty()) {
        ::unlink(temp.c_str());
        return error;
    }
    if (!sync) return {};
    const fs::path parent = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (const int dirFd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
}

fs::path ResolveAssetsDir() {
    if (std::string env = EnvValue("POWERSPIRE_ASSETS_DIR"); !env.empty()) return env;
    if (fs::path found = FindAboveProgram("share/powerspire"); !found.empty()) return found;
    return ProgramDir() / "assets";
}

}  // namespace ps
