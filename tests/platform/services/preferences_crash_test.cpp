// A writer killed with SIGKILL in the middle of its writes leaves a store where every key holds
// either its old or its new value, never a torn one.
#include "platform/services/sqlite_preferences.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

using namespace ps;

using ps::SqlitePreferences;

namespace {

constexpr int kKeys = 6;

// Value of generation `gen` for key `i`: self-checking, about 2 KB.
std::string TextFor(int gen, int i) {
    std::string text = "gen=" + std::to_string(gen) + ";";
    while (text.size() < 2000) text += std::to_string(gen * 31 + i) + ",";
    return text;
}

int GenerationOf(const std::string& text) {
    if (text.rfind("gen=", 0) != 0) return -1;
    return std::stoi(text.substr(4));
}

[[noreturn]] void WriteForever(const std::filesystem::path& dir, int readyFd) {
    SqlitePreferences store(dir);
    for (int gen = 1;; ++gen) {
        for (int i = 0; i < kKeys; ++i) {
            store.SetString("text" + std::to_string(i), TextFor(gen, i));
            store.SetInt("count" + std::to_string(i), gen);
            store.SetFloat("ratio" + std::to_string(i), static_cast<float>(gen) / 8.0f);
        }
        if (gen == 3) {
            const char ready = 'r';
            (void)!::write(readyFd, &ready, 1);
        }
    }
}

}  // namespace

TEST(SqlitePreferencesCrash, KilledWriterLeavesOldOrNewValues) {
    ps::test::TempDir dir;
    {
        SqlitePreferences store(dir.Path());
        for (int i = 0; i < kKeys; ++i) {
            store.SetString("text" + std::to_string(i), TextFor(0, i));
            store.SetInt("count" + std::to_string(i), 0);
            store.SetFloat("ratio" + std::to_string(i), 0.0f);
        }
    }
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            WriteForever(dir.Path(), pipeFds[1]);
        }
        ::close(pipeFds[1]);
        char ready = 0;
        ASSERT_EQ(::read(pipeFds[0], &ready, 1), 1) << "the writer never got going";
        ::close(pipeFds[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(7 + 11 * round));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        SqlitePreferences store(dir.Path());
        ASSERT_TRUE(store.IsPersistent());
        // Writes go key by key in order, so the generations read back in that order never rise and
        // span at most one step.
        int first = -1, previous = -1;
        for (int i = 0; i < kKeys; ++i) {
            const std::string text = store.GetString("text" + std::to_string(i));
            const int gen = GenerationOf(text);
            ASSERT_GE(gen, 0) << "key " << i;
            EXPECT_EQ(text, TextFor(gen, i)) << "key " << i << " is torn";
            const int count = store.GetInt("count" + std::to_string(i), -1);
            const float ratio = store.GetFloat("ratio" + std::to_string(i), -1.0f);
            const int ratioGen = static_cast<int>(ratio * 8.0f);
            EXPECT_TRUE(count == gen || count == gen - 1) << "key " << i;  // written after the text
            EXPECT_TRUE(ratioGen == count || ratioGen == count - 1) << "key " << i;
            if (i == 0) first = gen;
            if (previous >= 0) {
                EXPECT_LE(gen, previous);
            }
            previous = gen;
        }
        EXPECT_LE(first - previous, 1);
        EXPECT_GE(first, 3);
    }
}
