#pragma once
// Whether the launch is still at its first screen, the lobby. The launch's app-open advertisement
// shows only then; once a level or another screen has begun, a late one waits for the next return to
// the foreground. The screen flow registers itself as Current<LaunchLobby>(); without one the launch
// counts as at the lobby.
namespace ps {

class LaunchLobby {
  public:
    static constexpr bool kReachedAsCurrent = true;
    virtual ~LaunchLobby();
    /// Nothing but the lobby has been shown since the program started.
    virtual bool LaunchStillAtLobby() const = 0;
};

}  // namespace ps
