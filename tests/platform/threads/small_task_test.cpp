#include "platform/threads/small_task.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Counts live copies through a shared counter, so a lost or doubled destruction shows.
struct Tracked {
    std::shared_ptr<int> live;
    int* calls;
    void operator()() const { ++*calls; }
};

TEST(SmallTask, SmallAndLargeCallablesRunMoveAndDieOnce) {
    int calls = 0;
    auto live = std::make_shared<int>(0);
    {
        std::vector<ps::SmallTask> tasks;
        tasks.emplace_back(Tracked{live, &calls});  // inline
        std::array<char, 200> big{};
        tasks.emplace_back([t = Tracked{live, &calls}, big] {  // on the heap
            if (big[0] == 0) t();
        });
        tasks.emplace_back(std::function<void()>(Tracked{live, &calls}));
        tasks.emplace_back(std::function<void()>());  // empty
        EXPECT_EQ(live.use_count(), 4);
        for (int i = 0; i < 20; ++i) tasks.emplace_back(Tracked{live, &calls});  // moves on growth
        EXPECT_EQ(live.use_count(), 24);
        ps::SmallTask moved = std::move(tasks[1]);
        EXPECT_FALSE(tasks[1]);
        moved();
        for (auto& task : tasks)
            if (task) task();
        EXPECT_FALSE(tasks[3]);
        tasks[0] = std::move(tasks[2]);
        EXPECT_EQ(live.use_count(), 23);
    }
    EXPECT_EQ(calls, 23);
    EXPECT_EQ(live.use_count(), 1);
}

}  // namespace
