#include "level_workers.h"

#include <poll.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace ps {

namespace {

// One report on the wire: index, problem, won, text length, text.
struct Header {
    int32_t index;
    uint8_t problem, won;
    uint32_t length;
};

bool WriteAll(int fd, const void* data, size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

[[noreturn]] void RunWorker(int fd, int worker, int jobs, int count,
                            const std::function<LevelReport(int, int)>& check) {
    for (int i = worker; i < count; i += jobs) {
        const LevelReport r = check(i, worker);
        const Header h{i, r.problem, r.won, static_cast<uint32_t>(r.text.size())};
        if (!WriteAll(fd, &h, sizeof h) || !WriteAll(fd, r.text.data(), r.text.size())) ::_exit(1);
    }
    ::_exit(0);
}

struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::string buffer;
};

}  // namespace

int UsableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

void RunLevelChecks(int count, int jobs, const std::function<LevelReport(int, int)>& check,
                    const std::function<void(int, const LevelReport&)>& report) {
    jobs = std::clamp(jobs, 1, std::max(count, 1));
    if (jobs == 1) {
        for (int i = 0; i < count; ++i) report(i, check(i, 0));
        return;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    std::vector<Worker> workers(static_cast<size_t>(jobs));
    for (int w = 0; w < jobs; ++w) {
        int fds[2];
        if (::pipe(fds) != 0) break;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            for (int k = 0; k < w; ++k) ::close(workers[static_cast<size_t>(k)].fd);
            RunWorker(fds[1], w, jobs, count, check);
        }
        ::close(fds[1]);
        if (pid < 0) {
            ::close(fds[0]);
            break;
        }
        workers[static_cast<size_t>(w)] = {pid, fds[0], {}};
    }
    std::vector<std::optional<LevelReport>> done(static_cast<size_t>(count));
    int next = 0;
    auto flush = [&] {
        while (next < count && done[static_cast<size_t>(next)]) {
            report(next, *done[static_cast<size_t>(next)]);
            done[static_cast<size_t>(next)]->text.clear();
            ++next;
        }
    };
    for (;;) {
        std::vector<pollfd> polls;
        for (const Worker& w : workers)
            if (w.fd >= 0) polls.push_back({w.fd, POLLIN, 0});
        if (polls.empty()) break;
        if (::poll(polls.data(), polls.size(), -1) < 0 && errno != EINTR) break;
        for (const pollfd& p : polls) {
            if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker& w =
                *std::find_if(workers.begin(), workers.end(), [&](const Worker& x) { return x.fd == p.fd; });
            char chunk[65536];
            const ssize_t n = ::read(w.fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ::close(w.fd);
                w.fd = -1;
                continue;
            }
            w.buffer.append(chunk, static_cast<size_t>(n));
            while (w.buffer.size() >= sizeof(Header)) {
                Header h;
                std::memcpy(&h, w.buffer.data(), sizeof h);
                if (w.buffer.size() < sizeof h + h.length) break;
                if (h.index >= 0 && h.index < count)
                    done[static_cast<size_t>(h.index)] =
                        LevelReport{w.buffer.substr(sizeof h, h.length), h.problem != 0, h.won != 0};
                w.buffer.erase(0, sizeof h + h.length);
            }
        }
        flush();
    }
    // What a worker left unfinished (it died, or could not be started) is a problem of those levels.
    for (int w = 0; w < jobs; ++w) {
        int status = 0;
        const pid_t pid = workers[static_cast<size_t>(w)].pid;
        if (pid > 0) ::waitpid(pid, &status, 0);
        for (int i = w; i < count; i += jobs) {
            if (done[static_cast<size_t>(i)] || i < next) continue;
            char text[160];
            if (pid <= 0)
                std::snprintf(text, sizeof text,
                              "level %d: not checked (no worker process could be started)\n", i);
            else if (WIFSIGNALED(status))
                std::snprintf(text, sizeof text, "level %d: not checked (its worker died of signal %d)\n", i,
                              WTERMSIG(status));
            else
                std::snprintf(text, sizeof text, "level %d: not checked (its worker exited with %d)\n", i,
                              WIFEXITED(status) ? WEXITSTATUS(status) : -1);
            done[static_cast<size_t>(i)] = LevelReport{text, true, false};
        }
    }
    flush();
}

}  // namespace ps
