#include "ads/ads_load_base.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/coroutine_utils.h"
#include "ads_fixture.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"

using namespace ps;

namespace ads_test {
namespace {

using Core::Ads::AdsLoadBase;
using Core::Utility::CoroutineUtils;

// A loader whose network never answers by itself: the test reports failures and successes.
class FakeLoader final : public AdsLoadBase<int, std::string> {
  public:
    // The clock is kept by reference, so the runner that owns it has to outlive the loader; here
    // the loader is a local of a test whose fixture holds the runner.
    FakeLoader(const ps::Time& time, CompletedCallback completed, ErrorCallback error)
        : AdsLoadBase(std::move(completed), std::move(error)), time_(time) {}
    std::vector<float> attempts;  // game time of each load request
    int cancels = 0;
    bool listening = false;

  protected:
    void AddLoadListeners() override { listening = true; }
    void RemoveLoadListeners() override { listening = false; }
    void StartLoadApi() override { attempts.push_back(time_.time); }
    void CancelLoadApi() override { ++cancels; }
    std::optional<std::string> GetTimeOutError() override { return std::nullopt; }
    const char* LoaderName() const override { return "FakeLoader"; }
    std::string ErrorText(const std::string& error) const override { return error; }

  private:
    const ps::Time& time_;
};

// Starts at index 1 and so yields one gap fewer than there are times: {0, 22, 46} gives {22, 24},
// and an empty or single-entry list gives none.
std::vector<float> Gaps(const std::vector<float>& times) {
    std::vector<float> gaps;
    for (size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
    return gaps;
}

void ExpectGaps(const std::vector<float>& times, const std::vector<float>& expected, float tolerance) {
    const std::vector<float> gaps = Gaps(times);
    // A size mismatch ends only this helper, not the calling test, but it keeps the loop below
    // from reading past the end of expected.
    ASSERT_EQ(gaps.size(), expected.size());
    for (size_t i = 0; i < gaps.size(); ++i) EXPECT_NEAR(gaps[i], expected[i], tolerance) << "pause " << i;
}

class LoadBaseTest : public AdsTest {
  protected:
    std::shared_ptr<FakeLoader> MakeLoader() {
        auto loader = std::make_shared<FakeLoader>(
            runner.time(), [this](const int& value) { completed.push_back(value); },
            [this](const std::optional<std::string>& error) { errors.push_back(error); });
        return loader;
    }
    std::vector<int> completed;
    std::vector<std::optional<std::string>> errors;
};

TEST_F(LoadBaseTest, FailuresRetryAfterDoublingPausesCappedAt64Seconds) {
    auto loader = MakeLoader();
    ps::log::Capture capture;
    loader->Load();
    EXPECT_TRUE(loader->IsLoading());
    EXPECT_TRUE(loader->listening);
    // Seven failures make eight requests and so seven gaps. Waiting for attempts.size() > attempt
    // lets each retry really start before the next failure is reported; the 100 s limit leaves
    // room for the longest pause, 64 s.
    for (size_t attempt = 1; attempt <= 7; ++attempt) {
        loader->OnLoadError("unit", "boom");
        EXPECT_TRUE(loader->TimeoutIds().empty());
        ASSERT_TRUE(runner.RunUntil([&] { return loader->attempts.size() > attempt; }, 100, 0.05f));
    }
    // The pause after failure n is 2^n seconds up to 64: the sixth gives 64, and the seventh stays
    // there instead of reaching 128. The tolerance allows for about two steps of 0.05 s.
    ExpectGaps(loader->attempts, {2, 4, 8, 16, 32, 64, 64}, 0.11f);
    EXPECT_EQ(errors, std::vector<std::optional<std::string>>(7, "boom"));
    EXPECT_EQ(capture.Count(ps::log::Level::Error, "FakeLoader Load Error: boom"), 7);
    EXPECT_TRUE(loader->listening);  // listeners stay through failures
    EXPECT_EQ(loader->cancels, 7);

    // Success: reported once, listeners and callbacks dropped, the pause count reset.
    loader->OnLoadCompleted("unit", 42);
    EXPECT_EQ(completed, std::vector<int>{42});
    EXPECT_TRUE(loader->IsLoaded());
    EXPECT_FALSE(loader->IsLoading());
    EXPECT_FALSE(loader->listening);
    EXPECT_EQ(loader->RetryTimes(), 0);
    EXPECT_EQ(CoroutineUtils::RunningTimeouts(), 0);
    loader->OnLoadCompleted("unit", 43);
    EXPECT_EQ(completed.size(), 1u);
}

TEST_F(LoadBaseTest, SilentAttemptsTimeOutAfter20SecondsAndRetry) {
    auto loader = MakeLoader();
    ps::log::Capture capture;
    loader->Load();
    // Each cycle is 20 s of silence plus the pause: 20 + 2 = 22, then 22 + 20 + 4 = 46, then 46 +
    // 20 + 8 = 74. The fourth attempt would time out at 94, past the 90 s run, so three time-outs
    // are logged and one timer is left.
    runner.RunFor(90, 0.05f);  // attempts at 0, 22, 46 and 74
    // 20 s time-out, then the pause, then the next attempt.
    ExpectGaps(loader->attempts, {22, 24, 28}, 0.2f);
    EXPECT_EQ(errors, std::vector<std::optional<std::string>>(3, std::nullopt));
    EXPECT_EQ(capture.Count(ps::log::Level::Error, "FakeLoader Load Timeout"), 3);
    EXPECT_EQ(loader->TimeoutIds().size(), 1u);  // the fourth attempt's
}

TEST_F(LoadBaseTest, ASuccessDuringAPauseStillRunsTheScheduledAttempt) {
    auto loader = MakeLoader();
    ps::log::Capture capture;
    loader->Load();
    runner.RunFor(21, 0.05f);  // timed out at 20, pausing until 22
    loader->OnLoadCompleted("unit", 1);
    // Reaches 23 s, past the attempt scheduled for 22; that one then times out at 42, within the
    // next 21 s of running.
    runner.RunFor(2, 0.05f);
    EXPECT_EQ(loader->attempts.size(), 2u);  // one more request after the success
    runner.RunFor(21, 0.05f);
    EXPECT_EQ(capture.Count(ps::log::Level::Error, "FakeLoader Load Timeout"), 2);
    EXPECT_EQ(errors.size(), 1u);  // the late time-out only logs
    EXPECT_TRUE(loader->IsLoaded());
    EXPECT_EQ(loader->attempts.size(), 2u);
}

TEST_F(LoadBaseTest, TimeoutsCanBeStoppedAndTheRunnerComesBack) {
    int fired = 0;
    int id = 0;
    CoroutineUtils::Timeout(1, id, [&](int) { ++fired; });
    EXPECT_EQ(CoroutineUtils::RunningTimeouts(), 1);
    CoroutineUtils::StopTimeout(id);
    CoroutineUtils::StopTimeout(id);      // twice is harmless
    CoroutineUtils::StopTimeout(id + 1);  // unknown is ignored
    runner.RunFor(2);
    EXPECT_EQ(fired, 0);

    int seen = 0;
    CoroutineUtils::Timeout(1, id, [&](int timeoutId) { seen = timeoutId; });
    runner.RunFor(1.1f);
    EXPECT_EQ(seen, id);
    EXPECT_EQ(CoroutineUtils::RunningTimeouts(), 0);

    ps::GameObject* runnerObject = nullptr;
    for (ps::GameObject* root : runner.scene().RootObjects())
        if (root->name == "CoroutineUtilsRunner") runnerObject = root;
    ASSERT_NE(runnerObject, nullptr);
    EXPECT_TRUE(runnerObject->isPersistent());
    // With the runner object gone, the next DelayWork has to bring up a new one, or its callback
    // would not fire.
    runner.scene().Destroy(*runnerObject);
    runner.Step();
    bool delayed = false;
    CoroutineUtils::DelayWork(1, [&] { delayed = true; });
    runner.RunFor(1.1f);
    EXPECT_TRUE(delayed);
}

TEST_F(LoadBaseTest, PausesRunOnGameTime) {
    bool done = false;
    CoroutineUtils::DelayWork(2, [&] { done = true; });
    runner.time().timeScale = 0;
    runner.RunFor(5);
    EXPECT_FALSE(done);
    runner.time().timeScale = 1;
    runner.RunFor(2.1f);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace ads_test
