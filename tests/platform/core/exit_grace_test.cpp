#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "platform/core/engine.h"
#include "platform/core/exit_grace.h"

namespace ps::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A request answered on another thread after `delay`, its answer stored by a main-thread task.
struct LateAnswer {
    LateAnswer(Engine& engine, std::chrono::milliseconds delay)
        : worker([&engine, delay, stored = stored] {
              std::this_thread::sleep_for(delay);
              engine.mainThread().Post([stored] { *stored = true; });
          }) {}
    ~LateAnswer() { worker.join(); }
    std::shared_ptr<bool> stored = std::make_shared<bool>(false);
    std::thread worker;
};

TEST(ExitGrace, WaitsForAnAnswerInFlightToBeStoredWithoutMovingGameTime) {
    Engine engine;
    LateAnswer answer(engine, std::chrono::milliseconds(60));
    ExitGrace::Work work =
        engine.exitGrace().Add("the lookup", 5, [stored = answer.stored] { return !*stored; });
    const ExitGrace::Outcome outcome = engine.exitGrace().Finish(engine, 2);
    EXPECT_TRUE(*answer.stored);
    EXPECT_THAT(outcome.finished, ElementsAre("the lookup"));
    EXPECT_THAT(outcome.left, IsEmpty());
    EXPECT_LT(outcome.seconds, 1.5) << "it stops as soon as nothing is pending";
    EXPECT_EQ(engine.time().time, 0) << "the frames of the grace period carry no game time";
}

TEST(ExitGrace, GivesEachPieceOfWorkAtMostItsOwnTimeOutAndTheGracePeriod) {
    struct Case {
        double ownSeconds, graceSeconds;
    };
    for (const Case c : {Case{0.05, 2}, Case{5, 0.05}, Case{5, 0}}) {
        Engine engine;
        ExitGrace::Work never = engine.exitGrace().Add("a dead server", c.ownSeconds, [] { return true; });
        const ExitGrace::Outcome outcome = engine.exitGrace().Finish(engine, c.graceSeconds);
        EXPECT_THAT(outcome.left, ElementsAre("a dead server")) << c.ownSeconds << " " << c.graceSeconds;
        EXPECT_LT(outcome.seconds, 1.0) << c.ownSeconds << " " << c.graceSeconds;
    }
}

// Work that only begins at exit (a last upload) starts in its hook, before anything is looked at.
TEST(ExitGrace, AnExitHookStartsItsWorkOnceAndItIsWaitedFor) {
    Engine engine;
    int started = 0;
    std::optional<LateAnswer> answer;
    ExitGrace::Work flush = engine.exitGrace().Add(
        "the last batch", 5, [&] { return answer && !*answer->stored; },
        [&] {
            ++started;
            answer.emplace(engine, std::chrono::milliseconds(40));
        });
    EXPECT_THAT(engine.exitGrace().PendingNames(), IsEmpty()) << "nothing runs before the exit";
    const ExitGrace::Outcome outcome = engine.exitGrace().Finish(engine, 2);
    EXPECT_EQ(started, 1);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(*answer->stored);
    EXPECT_THAT(outcome.finished, ElementsAre("the last batch"));
}

TEST(ExitGrace, WorkEndsWithItsHandleAndNothingPendingRunsNoFrame) {
    Engine engine;
    std::optional<ExitGrace::Work> work = engine.exitGrace().Add("upload", 5, [] { return true; });
    ExitGrace::Work moved = std::move(*work);
    work.reset();
    EXPECT_THAT(engine.exitGrace().PendingNames(), ElementsAre("upload")) << "a moved handle still holds it";
    moved.Reset();
    EXPECT_THAT(engine.exitGrace().PendingNames(), IsEmpty());
    engine.exitGrace().Finish(engine, 2);
    EXPECT_EQ(engine.time().frameCount, 0);
}

}  // namespace
}  // namespace ps::test
