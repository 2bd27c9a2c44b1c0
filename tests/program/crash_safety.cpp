// Kills a playing game with SIGKILL at random moments, many times, on one data directory. After each
// kill the store must pass SQLite's integrity check, "PlayerData" must read, its level must never go
// back, and every level the game reported as won before the kill must be stored.
//
//   crash_safety POWERSPIRE DATA_DIR [SECONDS]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include "model/documents.h"

using namespace ps;

namespace {

using Clock = std::chrono::steady_clock;

// Plays the game over and over on a single data directory, cuts each run off after a random delay
// and exits with 0 only when every check after every kill passed. main owns the loop: PlayAndKill
// plays one run and turns its output into the highest win reported, then ReadStore opens what the
// dead process left behind and hands back a Stored to compare. Progress carries over from run to
// run, so a stored level is held against the previous kill's level as well as against this run's
// report.
struct Stored {
    bool ok = false;
    int level = 0;
    std::string problem;
};

// Must run after the game is dead and reaped, which PlayAndKill sees to before it returns, so the
// check does not race with a writer.
Stored ReadStore(const std::filesystem::path& file) {
    Stored out;
    sqlite3* db = nullptr;
    // Write access lets SQLite recover from a journal the kill left behind. Without the create
    // flag a missing file is an error here, not a fresh empty store that would pass the check.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        out.problem = "cannot open the store";
        // SQLite can hand back a handle even when opening fails, so it is closed on this path too.
        sqlite3_close(db);
        return out;
    }
    std::string check, record;
    // Copies the first column of the first row before finalizing, since the text pointer dies with
    // the statement. A failed statement, no row or a NULL leaves the string empty: for the
    // integrity check that counts as a failure, for the record as nothing saved yet.
    const auto query = [&](const char* sql, std::string& into) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            if (const auto* text = sqlite3_column_text(statement, 0))
                into = reinterpret_cast<const char*>(text);
        sqlite3_finalize(statement);
    };
    query("PRAGMA integrity_check", check);
    query("SELECT value FROM prefs WHERE key = 'PlayerData' AND kind = 'string'", record);
    sqlite3_close(db);
    if (check != "ok") {
        out.problem = "integrity check: " + check;
        return out;
    }
    // The level stays 0 here, so a record that vanishes after progress is still caught: main finds
    // 0 below a last level of, say, 4 and fails.
    if (record.empty()) {
        out.ok = true;  // killed before the first save
        return out;
    }
    try {
        out.level = Data::ReadPlayerData(record).level;
        out.ok = true;
    } catch (const std::exception& e) {
        out.problem = std::string("PlayerData does not read: ") + e.what();
    }
    return out;
}

// Runs the game until `killAfter`, collecting its output; returns the highest level it reported won.
int PlayAndKill(const std::string& program, const std::string& dataDir, unsigned seed,
                Clock::duration killAfter) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, STDERR_FILENO);
        ::close(pipeFds[0]);
        const std::string seedText = std::to_string(seed);
        ::execl(program.c_str(), program.c_str(), "--headless", "--autoplay", "100000", "--consent",
                "granted", "--seed", seedText.c_str(), "--data-dir", dataDir.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    const auto until = Clock::now() + killAfter;
    std::string output;
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0) break;
        pollfd p{pipeFds[0], POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        output.append(buffer, static_cast<std::size_t>(n));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(pipeFds[0]);
    // Lines read "level K: won, gold G": level index K-1 was won, so the stored level is at least K.
    int won = 0;
    for (std::size_t at = output.find("level "); at != std::string::npos;
         at = output.find("level ", at + 1)) {
        int number = 0;
        char word[8] = {};
        if (std::sscanf(output.c_str() + at, "level %d: %7[a-z]", &number, word) == 2 &&
            std::string(word) == "won")
            won = std::max(won, number);
    }
    return won;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: crash_safety POWERSPIRE DATA_DIR [SECONDS]\n";
        return 2;
    }
    const std::string program = argv[1];
    const std::filesystem::path dataDir = argv[2];
    const double seconds = argc > 3 ? std::stod(argv[3]) : 30.0;
    std::filesystem::remove_all(dataDir);
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killMs(150, 1500);
    std::cout << "crash_safety: seed " << seed << "\n";

    const auto end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    int kills = 0, lastLevel = 0, reported = 0;
    while (Clock::now() < end) {
        const int won = PlayAndKill(program, dataDir.string(), static_cast<unsigned>(random()),
                                    std::chrono::milliseconds(killMs(random)));
        if (won < 0) return 1;
        ++kills;
        const Stored stored = ReadStore(dataDir / "preferences.db");
        if (!stored.ok) {
            std::cerr << "crash_safety: after kill " << kills << ": " << stored.problem << "\n";
            return 1;
        }
        if (stored.level < lastLevel) {
            std::cerr << "crash_safety: after kill " << kills << " the level went back from " << lastLevel
                      << " to " << stored.level << "\n";
            return 1;
        }
        if (stored.level < won) {
            std::cerr << "crash_safety: after kill " << kills << " level " << won
                      << " was reported won but the store holds " << stored.level << "\n";
            return 1;
        }
        lastLevel = stored.level;
        reported = std::max(reported, won);
    }
    std::cout << "crash_safety: " << kills << " kills, every store sound, level " << lastLevel
              << " reached, highest level reported won " << reported << "\n";
    return 0;
}
