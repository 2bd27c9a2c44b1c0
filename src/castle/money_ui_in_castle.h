#pragma once
// The price widget of a locked castle floor: the advertisement sign or the gold price, and the
// progress bar that either fills towards an advertisement or moves the player's gold into the
// floor while it rises. At most one bar routine runs at a time. Main thread only.
#include <cstdint>
#include <functional>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"

namespace ps {

class CastleFloor;
class FillBar;
class GameObject;
class TextLabel;

class MoneyUIInCastle : public Component {
  public:
    // Set by the template.
    GameObject* adsContent = nullptr;   ///< the advertisement sign
    GameObject* goldContent = nullptr;  ///< the gold price group
    TextLabel* textValue = nullptr;     ///< the price
    FillBar* processWatchAds = nullptr;
    FillBar* processCollectGold = nullptr;

    /// Finds the floor above.
    void Awake() override;
    /// Empties the advertisement bar and forgets a running routine.
    void OnEnable() override;
    /// Stores what the rise has moved so far.
    void OnDisable() override;

    /// How often at most the rise of a gold bar stores the gold it moves (player and floor together).
    static constexpr float kPayInSaveSeconds = 0.25f;

    void ShowContentByType(bool hasAds);
    void ShowAdsContent();
    void HideAdsContent();
    void HideGoldContent();
    /// The price shown.
    void SetValue(int32_t value);
    /// The gold already paid; the gold bar shows it against the price.
    void SetProcessBar(int32_t value);
    /// Starts the rising bar (ignored while a bar routine runs); `onFull` runs when an advertisement
    /// bar is full.
    void UnlockFloorProcessing(std::function<void()> onFull);
    /// Stops the running routine and lets the bar fall to empty.
    void StopUnlockFloorProcessing();

    bool IsProcessing() const { return isProcessing; }
    bool HasAds() const { return hasAds; }
    int32_t Gold() const { return gold; }
    CastleFloor* Parent() const { return parent; }

  private:
    Routine Rising();
    Routine Falling();
    FillBar* Bar() const { return hasAds ? processWatchAds : processCollectGold; }
    void StopBar();
    /// Moves the gold the rise has taken since the last store from the player into the floor, both
    /// saved in one commit.
    void StorePayIn();

    CastleFloor* parent = nullptr;
    RoutineHandle routine;
    bool isProcessing = false;
    std::function<void()> callback;
    bool hasAds = false;
    int32_t gold = 0;
    int32_t hasGold = 0;
    int32_t payInOwed = 0;      // taken by the rise, not yet stored
    float payInSinceStore = 0;  // seconds of rise since the last store
};

}  // namespace ps
