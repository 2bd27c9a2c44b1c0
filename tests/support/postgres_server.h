#pragma once
// A throwaway PostgreSQL server from the system's packages (Debian's postgresql), made in a fresh
// directory and stopped and removed at scope end. It listens on a Unix socket in that directory
// only, so it never meets another server's port. PostgreSQL refuses to run as root: under root the
// server runs as the "postgres" system user, which the package creates.
#include <fcntl.h>
#include <glob.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/temp_dir.h"

extern char** environ;

namespace ps::test {

class PostgresServer {
  public:
    /// `fast` turns off the syncs (tests); a benchmark keeps them, as a real server would.
    explicit PostgresServer(bool fast = true) {
        bin = FindBinDir();
        data = dir.Path() / "data";
        std::vector<std::string> prefix;
        if (::geteuid() == 0) {
            const passwd* user = ::getpwnam("postgres");
            if (!user) throw std::runtime_error("PostgreSQL runs as the postgres user, and there is none");
            std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all |
                                                         std::filesystem::perms::group_exec |
                                                         std::filesystem::perms::others_exec);
            if (::chown(dir.Path().c_str(), user->pw_uid, user->pw_gid) != 0)
                throw std::runtime_error("cannot hand " + dir.Path().string() + " to the postgres user");
            prefix = {"/usr/sbin/runuser", "-u", "postgres", "--"};
        }
        Run(prefix, {bin + "/initdb", "-D", data.string(), "-U", "postgres", "--auth=trust", "-E", "UTF8",
                     "--no-sync", "--no-instructions"});
        std::string options = "-c listen_addresses='' -k " + dir.Path().string();
        if (fast) options += " -c fsync=off -c synchronous_commit=off -c full_page_writes=off";
        Run(prefix, {bin + "/pg_ctl", "-D", data.string(), "-s", "-w", "-t", "30", "-l",
                     (dir.Path() / "server.log").string(), "-o", options, "start"});
        started = true;
        stopPrefix = prefix;
    }
    ~PostgresServer() {
        if (!started) return;
        try {
            Run(stopPrefix, {bin + "/pg_ctl", "-D", data.string(), "-s", "-w", "-m", "immediate", "stop"});
        } catch (...) {
        }
    }
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    /// A libpq URI of database `database` ("postgres" is made by initdb; others need CreateDatabase).
    std::string Uri(const std::string& database = "postgres") const {
        return "postgresql:///" + database + "?host=" + dir.Path().string() + "&user=postgres";
    }
    void CreateDatabase(const std::string& name) {
        Run({}, {bin + "/createdb", "-h", dir.Path().string(), "-U", "postgres", name});
    }

  private:
    static std::string FindBinDir() {
        glob_t found{};
        const int rc = ::glob("/usr/lib/postgresql/*/bin/initdb", 0, nullptr, &found);
        std::string path = rc == 0 && found.gl_pathc > 0 ? found.gl_pathv[found.gl_pathc - 1] : "";
        ::globfree(&found);
        if (path.empty())
            throw std::runtime_error(
                "PostgreSQL is not installed (Debian: postgresql; scripts/setup.sh installs it)");
        return std::filesystem::path(path).parent_path().string();
    }

    static void Run(const std::vector<std::string>& prefix, const std::vector<std::string>& command) {
        std::vector<std::string> all = prefix;
        all.insert(all.end(), command.begin(), command.end());
        std::vector<char*> argv;
        argv.reserve(all.size() + 1);
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = -1;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        if (spawned != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0)
            throw std::runtime_error("PostgreSQL: " + all[prefix.size()] + " failed");
    }

    TempDir dir;
    std::string bin;
    std::filesystem::path data;
    std::vector<std::string> stopPrefix;
    bool started = false;
};

}  // namespace ps::test
