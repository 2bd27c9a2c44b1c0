#pragma once
// A minimal observable: a stream of events that ends with one completion or one error text.
#include <functional>
#include <string>
#include <utility>

namespace ps {

/// What a subscriber reacts to; every reaction may be left empty.
template <class T>
struct Observer {
    std::function<void(const T&)> onNext;
    std::function<void(const std::string&)> onError;
    std::function<void()> onCompleted;
};

/// Handed back by Subscribe. The ad streams end by themselves; disposing it does nothing.
struct ObservableSubscription {
    void Dispose() {}
};

template <class T>
class IObservable {
  public:
    virtual ~IObservable() = default;
    /// Starts the stream for `observer`.
    virtual ObservableSubscription Subscribe(Observer<T> observer) = 0;
};

/// Holds a subscriber and keeps the stream's contract: events until one completion or error,
/// nothing after it.
template <class T>
class ObserverSink {
  public:
    void Attach(Observer<T> observer) {
        observer_ = std::move(observer);
        attached_ = true;
        stopped_ = false;
    }
    /// Drops the subscriber; nothing reaches it any more.
    void Forget() {
        observer_ = {};
        attached_ = false;
    }
    bool IsAttached() const { return attached_; }
    bool IsStopped() const { return stopped_; }

    void OnNext(const T& value) {
        if (attached_ && !stopped_ && observer_.onNext) observer_.onNext(value);
    }
    void OnError(const std::string& message) {
        if (!attached_ || stopped_) return;
        stopped_ = true;
        if (auto react = observer_.onError) react(message);  // a copy: the reaction may drop the stream
    }
    void OnCompleted() {
        if (!attached_ || stopped_) return;
        stopped_ = true;
        if (auto react = observer_.onCompleted) react();
    }

  private:
    Observer<T> observer_;
    bool attached_ = false;
    bool stopped_ = false;
};

}  // namespace ps
