#pragma once
// Loads one ad unit until it succeeds: every attempt has a time-out, and a failed or silent attempt is
// retried after a pause that doubles from 2 up to 64 seconds (2, 4, 8, 16, 32, 64, 64, ...), for ever.
// T1 is the record of a success, T2 the record of a failure (a time-out reports none). Pauses and
// time-outs run on game time through CoroutineUtils. Main thread only; loaders live in shared_ptr.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/coroutine_utils.h"
#include "platform/base/event.h"
#include "platform/log/log.h"

namespace ps {

namespace Core::Ads {

template <class T1, class T2>
class AdsLoadBase : public std::enable_shared_from_this<AdsLoadBase<T1, T2>> {
  public:
    using CompletedCallback = std::function<void(const T1&)>;
    using ErrorCallback = std::function<void(const std::optional<T2>&)>;

    static constexpr int retryDelay = 2;     // base of the pause, seconds
    static constexpr int maxRetryTimes = 6;  // largest exponent of the pause
    static constexpr int timeoutTime = 20;   // seconds per attempt

    virtual ~AdsLoadBase() = default;
    AdsLoadBase(const AdsLoadBase&) = delete;
    AdsLoadBase& operator=(const AdsLoadBase&) = delete;

    bool IsLoaded() const { return isLoaded; }
    bool IsLoading() const { return isLoading; }
    int RetryTimes() const { return retryTimes; }
    const std::vector<int>& TimeoutIds() const { return timeoutIds; }

    /// Adds each given callback to its list.
    void RegisterListeners(CompletedCallback completed, ErrorCallback error) {
        if (completed) onLoadCompleted.Add(std::move(completed));
        if (error) onLoadError.Add(std::move(error));
    }

    /// Starts the first attempt: listens to the network, asks it to load and starts a time-out.
    void Load() {
        isLoaded = false;
        isLoading = true;
        AddLoadListeners();
        StartLoadApi();
        ClearRetryDelay();
        StartTimeout();
    }

    /// The network reported a failure: log, stop the time-outs, report, retry after the next pause.
    virtual void OnLoadError(const std::string& adUnitId, const T2& error) {
        (void)adUnitId;
        ps::log::Error(std::string(LoaderName()) + " Load Error: " + ErrorText(error));
        StopTimeouts();
        onLoadError.Invoke(std::optional<T2>(error));
        RetryLoad();
    }

    /// The network reported a success: stop listening and the time-outs, report once, forget the callbacks.
    virtual void OnLoadCompleted(const std::string& adUnitId, const T1& adInfo) {
        (void)adUnitId;
        auto keep = this->shared_from_this();  // a callback may drop the last outside reference
        StopTimeouts();
        RemoveLoadListeners();
        isLoaded = true;
        isLoading = false;
        onLoadCompleted.Invoke(adInfo);
        onLoadCompleted.Clear();
        onLoadError.Clear();
        ClearRetryDelay();
    }

    /// The next pause in seconds (counts the pause): 2, 4, 8, 16, 32, 64, 64, ...
    int GetNextRetryDelay() {
        retryTimes = std::clamp(retryTimes + 1, 0, maxRetryTimes);
        return static_cast<int>(std::lround(std::pow(retryDelay, retryTimes)));
    }
    /// The same as GetNextRetryDelay.
    int GetRetryDelay() { return GetNextRetryDelay(); }
    void ClearRetryDelay() { retryTimes = 0; }

  protected:
    AdsLoadBase(CompletedCallback completed, ErrorCallback error) {
        RegisterListeners(std::move(completed), std::move(error));
    }

    virtual void AddLoadListeners() = 0;
    virtual void RemoveLoadListeners() = 0;
    virtual void StartLoadApi() = 0;
    virtual void CancelLoadApi() = 0;
    /// What a time-out reports to the error callbacks.
    virtual std::optional<T2> GetTimeOutError() = 0;
    /// The loader's class name, for its log lines.
    virtual const char* LoaderName() const = 0;
    /// The network's text of a failure record.
    virtual std::string ErrorText(const T2& error) const = 0;

    ps::Event<const T1&> onLoadCompleted;
    ps::Event<const std::optional<T2>&> onLoadError;

  private:
    void StartTimeout() {
        int id = 0;
        // The time-out keeps the loader alive: it must still find out that it was loaded meanwhile.
        Core::Utility::CoroutineUtils::Timeout(
            timeoutTime, id,
            [self = this->shared_from_this()](int timeoutId) { self->OnLoadTimeOut(timeoutId); });
        timeoutIds.push_back(id);
    }

    void StopTimeouts() {
        for (int id : timeoutIds) Core::Utility::CoroutineUtils::StopTimeout(id);
        timeoutIds.clear();
    }

    void OnLoadTimeOut(int timeoutId) {
        std::erase(timeoutIds, timeoutId);
        ps::log::Error(std::string(LoaderName()) + " Load Timeout");
        if (isLoaded) return;
        onLoadError.Invoke(GetTimeOutError());
        RetryLoad();
    }

    /// After the next pause: a new attempt with a new time-out. A success meanwhile does not withdraw it.
    void RetryLoad() {
        const int pause = GetNextRetryDelay();
        Core::Utility::CoroutineUtils::DelayWork(pause, [self = this->shared_from_this()] {
            self->CancelLoadApi();
            self->StartLoadApi();
            self->StartTimeout();
        });
    }

    bool isLoaded = false;
    bool isLoading = false;
    int retryTimes = 0;
    std::vector<int> timeoutIds;
};

}  // namespace Core::Ads

}  // namespace ps
