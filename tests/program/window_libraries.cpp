// The windowed game on a display without a GPU (a fresh Xvfb) loads no OpenGL driver: its
// /proc/PID/maps never names libLLVM, a Mesa DRI driver or libGL while it plays a second of frames.
//
//   window_libraries POWERSPIRE DATA_DIR
//
// Exit 0: clean; 1: a driver was mapped (named on stderr) or a run failed; 77: no Xvfb here (skipped).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "support/opengl_maps.h"

namespace {

/// Starts Xvfb on a free display; its number in `display` (":N"). 0 when Xvfb cannot start.
pid_t StartXvfb(std::string& display) {
    int fds[2];
    if (::pipe(fds) != 0) return 0;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        const std::string fd = std::to_string(fds[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    std::array<char, 32> buffer{};
    std::string number;
    for (ssize_t n; (n = ::read(fds[0], buffer.data(), buffer.size())) > 0;) {
        number.append(buffer.data(), static_cast<size_t>(n));
        if (number.find('\n') != std::string::npos) break;
    }
    ::close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
    if (pid < 0 || number.empty()) {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
        return 0;
    }
    display = ":" + number;
    return pid;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_libraries POWERSPIRE DATA_DIR\n");
        return 2;
    }
    std::string display;
    const pid_t xvfb = StartXvfb(display);
    if (!xvfb) {
        std::fprintf(stderr, "window_libraries: Xvfb cannot start here; skipped\n");
        return 77;
    }
    const pid_t game = ::fork();
    if (game == 0) {
        ::setenv("DISPLAY", display.c_str(), 1);
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("SDL_VIDEODRIVER");
        ::unsetenv("SDL_RENDER_DRIVER");
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::execl(argv[1], argv[1], "--frames", "60", "--data-dir", argv[2], static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::string found;
    int samples = 0, status = 0;
    for (;;) {
        if (found.empty()) found = ps::test::OpenGlDriverMapped(game);
        ++samples;
        if (::waitpid(game, &status, WNOHANG) == game) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(xvfb, SIGTERM);
    ::waitpid(xvfb, nullptr, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "window_libraries: the windowed game failed (status %d)\n", status);
        return 1;
    }
    if (!found.empty()) {
        std::fprintf(stderr, "window_libraries: the window loaded an OpenGL driver: %s\n", found.c_str());
        return 1;
    }
    std::printf("window_libraries: no OpenGL driver in %d looks at the game's maps\n", samples);
    return 0;
}
