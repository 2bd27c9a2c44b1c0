// Kills scripted, seeded runs of the game with SIGKILL at every commit boundary: strace's fault
// injection sends the signal at the entry of the K-th fdatasync (SQLite's commit sync) of a thread,
// for every K the run reaches, each time from the same starting copy of the data directory. Every
// state left behind must pass SQLite's integrity check, read as records, and hold no change half
// made: gold gone and nothing arrived (a price paid without the item, floor or level it bought, gold
// moved out of the purse and not into the floor), gold made from nothing where nothing brings gold
// in, a free spin charged without its prize, or progress gone back.
//
//   commit_sweep POWERSPIRE WORK_DIR [--jobs N] [SCENARIO ...]   (shop, castle, spin, autoplay)
//
// The catalogs come from POWERSPIRE_ASSETS_DIR. Exit code 1 on any torn or unreadable state.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/documents.h"

using namespace ps;
namespace fs = std::filesystem;

namespace {

// ---- the scenarios ----

// clang-tidy 14 takes this implicit constructor for a noexcept one and nlohmann::json's for a throwing
// one; it is not noexcept, so no exception escapes a promise.
// NOLINTNEXTLINE(bugprone-exception-escape)
struct State {
    std::string problem;  // why the store cannot be read; empty when it reads
    bool hasRecord = false;
    Data::PlayerData player;
    nlohmann::json castle;  // the castle save, or null
};

// What a whole run must have done, from its start to its end state; empty when it did. A run whose
// taps miss (a screen laid out anew) would leave nothing to tear and pass for nothing.
using RunCheck = std::function<std::string(const State& start, const State& end)>;

struct Scenario {
    std::string name;
    std::vector<std::vector<std::string>> prepare;  // runs that make the starting copy
    std::vector<std::string> run;                   // the run that is killed
    std::string script;                             // its --input file, if any
    bool closed = false;  // nothing brings gold in: the worth must stay exactly as it was
    RunCheck did;
};

int64_t Owned(const Data::PlayerData& p) {
    return static_cast<int64_t>(p.SkinsOwned.size() + p.ArmorsOwned.size() + p.WeaponsOwned.size());
}

// Gold paid into the locked floors of every castle of a save.
int64_t PaidIn(const nlohmann::json& castle) {
    int64_t paidIn = 0;
    if (castle.is_object())
        for (const auto& [castleId, floors] : castle.items())
            for (const auto& floor : floors)
                if (floor.value("isLock", true)) paidIn += floor.value("value", 0);
    return paidIn;
}

std::string Tap(double at, int x, int y) {
    std::ostringstream out;
    out << at << " down " << x << " " << y << "\n" << at + 0.1 << " up " << x << " " << y << "\n";
    return out.str();
}

// The hero figure carried from one point to another in ten steps, held there, let go.
std::string Drag(double at, int x0, int y0, int x1, int y1, double hold) {
    std::ostringstream out;
    out << at << " down " << x0 << " " << y0 << "\n";
    for (int i = 1; i <= 10; ++i)
        out << at + 0.03 * i << " move " << x0 + (x1 - x0) * i / 10 << " " << y0 + (y1 - y0) * i / 10 << "\n";
    out << at + 0.3 + hold << " up " << x1 << " " << y1 << "\n";
    return out.str();
}

std::vector<Scenario> Scenarios() {
    const std::vector<std::string> fresh{"--headless", "--frames", "2"};
    std::vector<Scenario> all;
    // Six purchases in the 540x960 design space: two skins, three armors, a weapon.
    all.push_back({"shop",
                   {{"--headless", "--frames", "2", "--console", "gold 20000"}},
                   {"--headless", "--seed", "5", "--screen", "shop"},
                   Tap(1.0, 436, 601) + Tap(1.6, 436, 720) + Tap(2.2, 270, 483) + Tap(2.8, 270, 622) +
                       Tap(3.4, 436, 622) + Tap(4.0, 270, 761) + Tap(4.6, 430, 483) + Tap(5.2, 436, 601),
                   true,
                   [](const State& start, const State& end) {
                       const int64_t bought = Owned(end.player) - Owned(start.player);
                       return bought == 6 ? std::string()
                                          : "bought " + std::to_string(bought) + " items, not 6";
                   }});
    // Floors 1 (200) and 3 (400) paid in full, then the last 600 gold move into floor 5 (800).
    all.push_back({"castle",
                   {{"--headless", "--frames", "2", "--console", "gold 1200"}},
                   {"--headless", "--seed", "5", "--screen", "castle"},
                   Drag(1.0, 212, 762, 436, 690, 0.6) + Drag(3.0, 387, 690, 100, 690, 0.6) +
                       Drag(5.0, 50, 690, 270, 525, 2.0) + "9 move 270 900\n",
                   true,
                   [](const State& start, const State& end) {
                       // With the worth unchanged, an empty purse and gold in a locked floor mean both
                       // floors were bought before the pay-in.
                       if (start.player.Gold > 0 && end.player.Gold == 0 && PaidIn(end.castle) > 0)
                           return std::string();
                       return "gold " + std::to_string(start.player.Gold) + " -> " +
                              std::to_string(end.player.Gold) + ", " + std::to_string(PaidIn(end.castle)) +
                              " paid into a locked floor";
                   }});
    // A free spin of a new player (seed 5 wins gold, seed 1 a smaller sum).
    for (const char* seed : {"5", "1"})
        all.push_back({std::string("spin-") + seed,
                       {fresh},
                       {"--headless", "--seed", seed, "--screen", "spin"},
                       Tap(1.0, 155, 773) + "7 move 270 900\n",
                       false,
                       [](const State& start, const State& end) {
                           const bool won = end.player.Gold > start.player.Gold ||
                                            end.player.SkinsOwned.size() > start.player.SkinsOwned.size();
                           return end.player.freeSpinTime != start.player.freeSpinTime && won
                                      ? std::string()
                                      : std::string("the free spin was not taken and won");
                       }});
    // Nine levels through the screens: wins, the castle map at level 5, a level unlocked with gold.
    all.push_back({"autoplay",
                   {fresh},
                   {"--headless", "--autoplay", "9", "--seed", "3"},
                   "",
                   false,
                   [](const State&, const State& end) {
                       if (end.player.level != 9 || end.player.unlockedLevels.empty() ||
                           !end.castle.is_object())
                           return "reached level " + std::to_string(end.player.level) + " (not 9), " +
                                  std::to_string(end.player.unlockedLevels.size()) +
                                  " levels unlocked with gold, castle save " +
                                  (end.castle.is_object() ? "made" : "missing");
                       return std::string();
                   }});
    return all;
}

// ---- running the game ----

// Runs `arguments` with stdout and stderr to /dev/null; the exit status of waitpid.
int Run(const std::vector<std::string>& arguments) {
    const pid_t child = ::fork();
    if (child == 0) {
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, STDOUT_FILENO);
        ::dup2(devNull, STDERR_FILENO);
        std::vector<char*> argv;
        argv.reserve(arguments.size() + 1);
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

std::vector<std::string> GameRun(const std::string& program, const Scenario& s, const fs::path& dataDir,
                                 const fs::path& script) {
    std::vector<std::string> args{program};
    args.insert(args.end(), s.run.begin(), s.run.end());
    if (!s.script.empty()) args.insert(args.end(), {"--input", script.string()});
    args.insert(args.end(), {"--consent", "denied"});
    args.insert(args.end(), {"--data-dir", dataDir.string()});
    return args;
}

void CopyDir(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

// ---- reading a state ----

std::optional<std::string> Row(sqlite3* db, const char* key) {
    sqlite3_stmt* statement = nullptr;
    std::optional<std::string> value;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1 AND kind = 'string'", -1, &statement,
                           nullptr) == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(statement) == SQLITE_ROW)
            if (const auto* text = sqlite3_column_text(statement, 0))
                value = reinterpret_cast<const char*>(text);
    }
    sqlite3_finalize(statement);
    return value;
}

State ReadState(const fs::path& dataDir) {
    State state;
    const fs::path file = dataDir / "preferences.db";
    if (!fs::exists(file)) return state;  // killed before the first commit
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        state.problem = "cannot open the store";
        sqlite3_close(db);
        return state;
    }
    std::string check;
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** columns, char**) {
            *static_cast<std::string*>(out) += columns[0] ? columns[0] : "";
            return 0;
        },
        &check, nullptr);
    const auto record = Row(db, "PlayerData");
    const auto castle = Row(db, "CastleData");
    sqlite3_close(db);
    if (check != "ok") {
        state.problem = "integrity check: " + check;
        return state;
    }
    try {
        if (record) {
            state.player = Data::ReadPlayerData(*record);
            state.hasRecord = true;
        } else {
            state.player.SkinsOwned = state.player.ArmorsOwned = state.player.WeaponsOwned = {"Default"};
        }
        if (castle) state.castle = nlohmann::json::parse(*castle);
    } catch (const std::exception& e) {
        state.problem = std::string("a record does not read: ") + e.what();
    }
    return state;
}

// ---- what a state is worth ----

struct Catalogs {
    Data::Config::GameData levels;
    Data::Config::ShopData shop;
    CastleSOData castles;
};

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int64_t GoldPrice(const Data::Config::GameMoney& cost) {
    return cost.Type == Data::Config::GameCurrencyType::Gold ? cost.Amount : 0;
}

template <class Item>
int64_t OwnedWorth(const std::vector<Item>& items, const std::vector<std::string>& owned) {
    int64_t worth = 0;
    for (const Item& item : items)
        if (!item.Unlocked && std::find(owned.begin(), owned.end(), item.Id) != owned.end())
            worth += GoldPrice(item.Cost);
    return worth;
}

// Gold in hand plus the gold that bought what the player holds (items, unlocked levels, castle
// floors and the gold paid into locked ones), less the level rewards of the levels passed since
// `start`. Whole changes keep it or raise it (castle gold, spin prizes); a half-made one lowers it.
int64_t Worth(const State& s, const Catalogs& c, int32_t startLevel) {
    const Data::PlayerData& p = s.player;
    int64_t worth = p.Gold + OwnedWorth(c.shop.Skins, p.SkinsOwned) +
                    OwnedWorth(c.shop.Armors, p.ArmorsOwned) + OwnedWorth(c.shop.Weapons, p.WeaponsOwned);
    for (int32_t level : p.unlockedLevels)
        if (level >= 0 && level < static_cast<int32_t>(c.levels.Levels.size()))
            worth += GoldPrice(c.levels.Levels[static_cast<size_t>(level)].UnlockCost);
    for (int32_t level = startLevel; level < p.level && level < static_cast<int32_t>(c.levels.Levels.size());
         ++level)
        for (const auto& reward : c.levels.Levels[static_cast<size_t>(level)].Rewards)
            worth -= GoldPrice(reward);
    if (s.castle.is_object())
        for (const auto& [castleId, floors] : s.castle.items())
            for (const auto& floor : floors) {
                if (floor.value("isLock", true)) {
                    worth += floor.value("value", 0);
                    continue;
                }
                for (const auto& castle : c.castles.castles)
                    if (castle.Id == castleId)
                        for (const auto& config : castle.floorData)
                            if (config.Id == floor.value("id", std::string()) &&
                                config.floorType == Data::Config::FloorType::Gold)
                                worth += config.amount;
            }
    return worth;
}

// What is wrong with `state` against the starting state; empty when nothing is.
std::string Torn(const State& state, const State& start, const Catalogs& c, bool closed) {
    if (!state.problem.empty()) return state.problem;
    const Data::PlayerData& p = state.player;
    const Data::PlayerData& s = start.player;
    if (p.level < s.level)
        return "the level went back from " + std::to_string(s.level) + " to " + std::to_string(p.level);
    const int64_t was = Worth(start, c, s.level), is = Worth(state, c, s.level);
    if (is < was)
        return "gold gone and nothing arrived: worth " + std::to_string(was) + " -> " + std::to_string(is) +
               " (gold " + std::to_string(s.Gold) + " -> " + std::to_string(p.Gold) + ")";
    if (closed && is != was)
        return "gold made from nothing: worth " + std::to_string(was) + " -> " + std::to_string(is) +
               " (gold " + std::to_string(s.Gold) + " -> " + std::to_string(p.Gold) + ")";
    if (p.freeSpinTime != s.freeSpinTime && p.Gold <= s.Gold && p.SkinsOwned.size() <= s.SkinsOwned.size())
        return "a free spin was charged and its prize did not arrive";
    return {};
}

// fdatasync calls of the busiest thread in an strace output file (injection counts per thread).
int MostSyncsOfOneThread(const fs::path& trace) {
    std::ifstream in(trace);
    std::map<std::string, int> perThread;
    for (std::string line; std::getline(in, line);)
        if (line.find("fdatasync(") != std::string::npos) ++perThread[line.substr(0, line.find(' '))];
    int most = 0;
    for (const auto& [thread, count] : perThread) most = std::max(most, count);
    return most;
}

int Sweep(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: commit_sweep POWERSPIRE WORK_DIR [--jobs N] [SCENARIO ...]\n";
        return 2;
    }
    const std::string program = fs::absolute(argv[1]).string();
    const fs::path work = fs::absolute(argv[2]);
    int jobs = 4;
    std::set<std::string> wanted;
    for (int i = 3; i < argc; ++i) {
        if (std::string(argv[i]) == "--jobs" && i + 1 < argc)
            jobs = std::max(1, std::atoi(argv[++i]));
        else
            wanted.insert(argv[i]);
    }
    const char* assets = std::getenv("POWERSPIRE_ASSETS_DIR");
    if (!assets) {
        std::cerr << "commit_sweep: POWERSPIRE_ASSETS_DIR must name the assets directory\n";
        return 2;
    }
    Catalogs catalogs;
    try {
        catalogs.levels = Data::Config::ReadGameData(ReadText(fs::path(assets) / "catalog" / "levels.json"));
        catalogs.shop = Data::Config::ReadShopData(ReadText(fs::path(assets) / "catalog" / "shop.json"));
        catalogs.castles = ReadCastleSOData(ReadText(fs::path(assets) / "catalog" / "castles.json"));
    } catch (const std::exception& e) {
        std::cerr << "commit_sweep: the catalogs do not read: " << e.what() << "\n";
        return 2;
    }
    // No advertisement ever fills: every run is the same run.
    ::setenv("POWERSPIRE_ADS_FILL", "0", 1);
    ::setenv("POWERSPIRE_ADS_APP_OPEN_FILL", "0", 1);
    ::setenv("POWERSPIRE_ANALYTICS_REMOTE_CONFIG_URL", "", 1);
    // A sanitized build's leak check cannot run under strace (ptrace): the kills are what is tested.
    const char* asan = std::getenv("ASAN_OPTIONS");
    ::setenv("ASAN_OPTIONS", ((asan ? std::string(asan) + ":" : std::string()) + "detect_leaks=0").c_str(),
             1);

    int torn = 0, boundaries = 0;
    for (const Scenario& s : Scenarios()) {
        if (!wanted.empty() && !wanted.count(s.name)) continue;
        const fs::path dir = work / s.name;
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path script = dir / "input.txt";
        std::ofstream(script) << s.script;
        const fs::path start = dir / "start";
        for (const auto& prepare : s.prepare) {
            std::vector<std::string> args{program};
            args.insert(args.end(), prepare.begin(), prepare.end());
            // The privacy question of the first start is declined, as a player may.
            args.insert(args.end(), {"--consent", "denied", "--data-dir", start.string()});
            if (Run(args) != 0) {
                std::cerr << "commit_sweep: " << s.name << ": the starting copy cannot be made\n";
                return 1;
            }
        }
        const State startState = ReadState(start);
        // One whole run, traced, counts the boundaries.
        CopyDir(start, dir / "whole");
        std::vector<std::string> traced{"strace",         "-f", "-o", (dir / "trace.txt").string(), "-e",
                                        "trace=fdatasync"};
        const auto game = GameRun(program, s, dir / "whole", script);
        traced.insert(traced.end(), game.begin(), game.end());
        if (Run(traced) != 0) {
            std::cerr << "commit_sweep: " << s.name << ": the whole run failed\n";
            return 1;
        }
        const int count = MostSyncsOfOneThread(dir / "trace.txt");
        const State end = ReadState(dir / "whole");
        if (const std::string wrong = Torn(end, startState, catalogs, s.closed); !wrong.empty()) {
            std::cerr << "commit_sweep: " << s.name << ": the whole run ends torn: " << wrong << "\n";
            ++torn;
        }
        if (const std::string undone = end.problem.empty() ? s.did(startState, end) : std::string();
            !undone.empty()) {
            std::cerr << "commit_sweep: " << s.name << ": the whole run did not do its part: " << undone
                      << "\n";
            return 1;
        }

        std::atomic<int> next{1};
        std::mutex report;
        std::vector<std::string> problems(static_cast<size_t>(count) + 1);
        std::vector<std::thread> workers;
        workers.reserve(static_cast<size_t>(jobs));
        for (int w = 0; w < jobs; ++w)
            workers.emplace_back([&, w] {
                const fs::path copy = dir / ("kill-" + std::to_string(w));
                for (int k = next++; k <= count; k = next++) {
                    CopyDir(start, copy);
                    std::vector<std::string> killed{
                        "strace", "-f",
                        "-o",     "/dev/null",
                        "-e",     "trace=fdatasync",
                        "-e",     "inject=fdatasync:signal=SIGKILL:when=" + std::to_string(k)};
                    const auto args = GameRun(program, s, copy, script);
                    killed.insert(killed.end(), args.begin(), args.end());
                    Run(killed);
                    const std::string wrong = Torn(ReadState(copy), startState, catalogs, s.closed);
                    const std::lock_guard lock(report);
                    problems[static_cast<size_t>(k)] = wrong;
                }
                fs::remove_all(copy);
            });
        for (std::thread& worker : workers) worker.join();
        int tornHere = 0;
        for (int k = 1; k <= count; ++k)
            if (!problems[static_cast<size_t>(k)].empty()) {
                ++tornHere;
                std::cerr << "commit_sweep: " << s.name << ": killed at commit " << k << ": "
                          << problems[static_cast<size_t>(k)] << "\n";
            }
        std::cout << "commit_sweep: " << s.name << ": " << tornHere << " torn of " << count
                  << " commit boundaries\n";
        torn += tornHere;
        boundaries += count;
    }
    std::cout << "commit_sweep: " << torn << " torn states over " << boundaries << " commit boundaries\n";
    return torn == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Sweep(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "commit_sweep: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "commit_sweep: stopped by an unknown error\n";
    }
    return 2;
}
