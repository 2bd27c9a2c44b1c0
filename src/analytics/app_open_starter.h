#pragma once
// What the remote configuration starts once its values are in: the app-open advertisements. The ads
// layer implements it and hands itself to FirebaseManager.

namespace ps {

class AppOpenStarter {
  public:
    virtual ~AppOpenStarter() = default;
    /// Called once per launch when the fetch-and-activate chain has finished.
    virtual void InitAppOpen() = 0;
};

}  // namespace ps
