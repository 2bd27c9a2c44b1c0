#pragma once
// One play of one level: loads the level record, has the level and the hero built, settles the
// unlock price and the start weapon, decides after every encounter whether the play is lost, won or
// moves on to the next tower, and at the end reports the result, pays the rewards, offers the
// reward multiplier and tears the level down. A persistent scene singleton; main thread only.
//
// Reaches the screens through ScreenFlow, the camera through SessionCamera and the ads through the
// trigger policy registered as EconomyAds; each may be missing (the step is then skipped).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/session/lose_cause.h"
#include "foundation/mono_singleton.h"
#include "model/game_money.h"
#include "model/level.h"
#include "platform/base/event.h"
#include "platform/core/routine.h"

namespace ps {

class Container;
class Device;
class PreferenceStore;
class Random;

class Character;
class SessionCamera;
class EconomyAds;
class GameManagerLinks;
struct StartWeaponTemplate;

class GameManager : public MonoSingleton<GameManager> {
  public:
    /// Preference key whose text, when present, replaces characterId at start-up (never written).
    static constexpr const char* CharacterIdKey = "CharacterId";
    /// Pause between the end of a play and its lose or victory screen, seconds.
    static constexpr float kEndPauseSeconds = 2;
    /// The player's level at which going on from a victory opens the castle map.
    static constexpr int32_t kCastleMapLevel = 5;
    /// Level numbers beyond the catalog replay a random catalog level from this index on.
    static constexpr int32_t kRandomLevelFrom = 29;

    // Set in the editor.
    std::string characterId = "character_1";  ///< hero template to spawn
    EconomyAds* adsTriggerManager = nullptr;  ///< the ad policy; none: the registered one
    /// Where "CharacterId" is read from (the bound store unless set in the build step).
    ps::PreferenceStore* preferences = nullptr;
    /// What the hero's hits shake (the bound device; none: no vibration).
    ps::Device* device = nullptr;

    /// Takes the bound preference store and device.
    void Inject(ps::Container& container);

    // Static properties: read from the running instance (none, when there is none: they never
    // create one as Instance() does).
    static Level* LoadedLevel();
    static ps::Character* Character();
    static EconomyAds* AdsTriggerManager();
    static const std::string& CharacterId();
    /// None while a level is played; false after a loss, true after a win.
    static std::optional<bool> GameWin();
    /// What ended the last lost play (read by the lose screen).
    static LoseCause LastLoseCause() { return lastLoseCause; }
    static bool IsChallenge() { return isChallenge; }
    /// A session is running (an instance has been initialised and not destroyed).
    static bool IsRunning() { return running != nullptr; }
    /// Raised with false on a loss and true on a win.
    static ps::Event<bool>& OnGameEnd() { return onGameEnd; }
    /// Raised when a level and its hero have been built.
    static ps::Event<>& OnGameLoaded() { return onGameLoaded; }
    /// Exists (non-null) only from just before a win's base reward is paid until the reward choice
    /// is settled; dropping it removes its listeners (a kept pointer stays safe to Remove from).
    static ps::Event<>* OnGameRewardSelected() { return rewardSelectedExists ? &rewardSelected : nullptr; }
    /// The play shows no advertisements: never in a challenge; else the player's level is below 2,
    /// or is 2 while the level number played is below 2.
    static bool IsNoAdsLevel();
    /// The mission number of reports: the challenge index in a challenge play, else the level number
    /// played while a level is loaded, else the player's level.
    static int32_t CurrentLevel();
    /// The level number of the current or last play, loaded or not (the challenge index of a challenge
    /// play): what the lose screen names once the level has gone.
    static int32_t PlayedLevel();

    GameManager();
    ~GameManager() override;

    /// currentLevelIndex = the player's level.
    void Start() override;
    void OnDestroy() override;

    /// Loads and starts a level: `levelIndex` is a level number for a normal play and an index into
    /// the challenge list for a challenge play. A level already loaded is unloaded first. A number
    /// that names no level (negative, an unknown challenge, an empty catalog) or a template that is
    /// not registered is refused with an error and leaves nothing loaded.
    void LoadLevel(int32_t levelIndex, bool isChallenge);
    /// Returns the level, its objects and the hero to the pool; nothing when no level is loaded.
    /// With `isGameEnd` false the challenge play ends too and a running end routine is stopped.
    void UnloadLevel(bool isGameEnd);
    /// The hero's encounter has played out: loss, win, next tower or nothing. Ignored when no level is
    /// loaded or the play has already ended.
    void OnCharacterInteractionCompleted(ps::Character& character);
    /// The victory screen's answer: the multiplier (after a rewarded ad unless no-ads) or going on
    /// (after an interstitial). Only the first settled answer of a win counts.
    void SelectRewardMultiply(bool isMultiply, const std::vector<Data::Config::GameMoney>& baseReward);

    int32_t CurrentLevelIndex() const { return currentLevelIndex; }
    int32_t ChallengeLevelIndex() const { return challengeLevelIndex; }
    std::optional<float> GameStartTime() const { return gameStartTime; }

    /// Whole seconds from `start` to `now` (0 without a start), rounded halves to even.
    static int32_t MissionSeconds(std::optional<float> start, float now);
    /// The catalog index played for level number `levelIndex` in a catalog of `levelCount`: itself
    /// inside the catalog; beyond it a draw from kRandomLevelFrom to the next-to-last index, the window
    /// shrinking to the next-to-last index for a short catalog (index 0 for one or two levels). -1 for
    /// an empty catalog. Negative numbers stay as they are (they name no level).
    static int32_t CatalogIndexFor(int32_t levelIndex, int32_t levelCount, ps::Random& random);

  protected:
    /// Reads the "CharacterId" override and links the session to the hero and the ad policy.
    void Init() override;

  private:
    friend class GameManagerLinks;

    /// The initialised instance, or nullptr.
    static GameManager* Running();

    bool SpawnCharacter();
    void OnUnlockLevelDecide(bool decideUnlock, uint64_t play);
    void CheckStartWeapon();
    void OnWeaponSelect(int index, const StartWeaponTemplate& weapon1, const StartWeaponTemplate& weapon2);
    void StartGame();
    /// Moves and sizes the camera so every stop of the loaded level fits the HUD's free band.
    void FrameCamera(SessionCamera& camera);
    void NextTower();
    void ReportMissionEnd(bool won);
    void ReportMissionStart();
    void ReportMissionSkip();
    void StopWheel(const std::vector<Data::Config::GameMoney>& baseReward);
    void OnWheelStop(int multiplier, const std::vector<Data::Config::GameMoney>& baseReward);
    /// The screen after a settled reward choice: lobby (challenge), castle map (level 5) or next level.
    static void GoOnAfterWin(bool challenge);
    static void RaiseRewardSelected();
    static void DropRewardSelected();
    void EndRun();
    void StopEndRoutine();
    ps::Routine WaitForGameOver();
    ps::Routine WaitForGameWin();

    Level* loadedLevel = nullptr;
    int32_t currentLevelIndex = 0;
    int32_t challengeLevelIndex = 0;
    ps::Character* character = nullptr;
    std::optional<bool> gameWin;
    static inline LoseCause lastLoseCause = LoseCause::PowerRanOut;
    std::optional<float> gameStartTime;
    uint64_t play = 0;              // counts loads; late dialog answers of an earlier play are ignored
    bool rewardChoiceOpen = false;  // a win's reward choice is not settled yet
    ps::RoutineHandle endRoutine;
    std::unique_ptr<GameManagerLinks> links;

    inline static GameManager* running = nullptr;
    inline static bool isChallenge = false;
    inline static ps::Event<bool> onGameEnd;
    inline static ps::Event<> onGameLoaded;
    inline static ps::Event<> rewardSelected;  // OnGameRewardSelected while rewardSelectedExists
    inline static bool rewardSelectedExists = false;
};

}  // namespace ps
