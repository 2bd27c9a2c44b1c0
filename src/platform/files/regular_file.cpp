#include "platform/files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ps {
namespace {

const char* KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISSOCK(mode)) return "a socket";
    return "of an unknown kind";
}

std::string NotRegular(const std::filesystem::path& file, mode_t mode) {
    return file.string() + " is " + KindOf(mode) + ", not a regular file";
}

}  // namespace

std::string SizeText(std::size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

std::string NotRegularFileReason(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return errno == ENOENT ? std::string() : file.string() + ": " + std::strerror(errno);
    return S_ISREG(info.st_mode) ? std::string() : NotRegular(file, info.st_mode);
}

FileText ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes,
                         const std::function<bool()>& stop) {
    FileText result;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT)
            result.missing = true;
        else
            result.error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result.error = "cannot read " + file.string() + ": " + std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        result.error = NotRegular(file, info.st_mode);
    } else if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        result.error = file.string() + " is larger than its limit of " + SizeText(maxBytes);
    }
    if (!result.error.empty()) {
        ::close(fd);
        return result;
    }
    result.text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        if (stop && stop()) {
            result.error = "cancelled";
            break;
        }
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.error = "cannot read " + file.string() + ": " + std::strerror(errno);
            break;
        }
        if (n == 0) break;
        if (result.text.size() + static_cast<std::size_t>(n) > maxBytes) {  // grew while read
            result.error = file.string() + " is larger than its limit of " + SizeText(maxBytes);
            break;
        }
        result.text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!result.error.empty()) result.text.clear();
    return result;
}

}  // namespace ps
