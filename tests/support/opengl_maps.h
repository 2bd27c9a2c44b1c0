#pragma once
// Whether a running process has an OpenGL driver mapped (libLLVM, a Mesa DRI or gallium driver, libGL),
// read from its /proc/PID/maps: a window drawn by our own rasterizer should never load one.
#include <sys/types.h>

#include <fstream>
#include <string>

namespace ps::test {

/// The first line of /proc/`pid`/maps that names an OpenGL driver, or empty (also once the process is gone).
inline std::string OpenGlDriverMapped(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(maps, line);)
        for (const char* driver : {"libLLVM", "_dri.so", "libgallium", "libGLX_mesa", "libGL.so"})
            if (line.find(driver) != std::string::npos) return line;
    return {};
}

}  // namespace ps::test
