#include "platform/files/program_dir.h"

#include <system_error>

namespace ps {
namespace fs = std::filesystem;

fs::path ProgramDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path(ec) : exe.parent_path();
}

fs::path FindAboveProgram(const fs::path& relative) {
    fs::path dir = ProgramDir();
    for (int up = 0; up < 4 && !dir.empty(); ++up) {
        std::error_code ec;
        if (fs::is_directory(dir / relative, ec)) return dir / relative;
        if (!dir.has_relative_path()) break;  // the root
        dir = dir.parent_path();
    }
    return {};
}

}  // namespace ps
