#pragma once
// Headless drivers (autoplay, level replays, tests) wait for the launch's app-open advertisement to
// come and go before they press anything, as a player would.

namespace ps {
class HeadlessRunner;

/// The remote configuration is in and no app-open advertisement is loading or on screen.
bool LaunchAdsSettled();
/// Runs frames until LaunchAdsSettled (at most `maxSeconds` of game time); returns whether it did.
bool WaitForLaunchAds(ps::HeadlessRunner& runner, float maxSeconds = 30);

}  // namespace ps
