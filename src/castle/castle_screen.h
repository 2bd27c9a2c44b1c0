#pragma once
// The castle screen: owns the castle save, builds one castle per saved castle side by side, moves
// the camera between them, shows the two tutorial pointers of the first visit and flies the towers'
// gold to the gold counter, crediting it on arrival. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "castle/castle_floor_data.h"
#include "data/game_data_manager.h"
#include "foundation/instance_slot.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/core/routine.h"

namespace ps {

class AnimatedUIButton;
class Container;

class CastleController;
class GameObject;
class PreferenceStore;
namespace ui {
class Text;
}

class CastleScreen : public Component {
  public:
    static constexpr float kGoldTickSeconds = 4;
    static constexpr float kCastleScale = 0.82f;
    static constexpr float kCastleOffset = 5;
    /// Where the castles' root stands: far from the battle's towers, on the same ground height.
    static constexpr float kCastlesX = 1000;
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kDimmedAlpha = 0.6f;
    static constexpr float kFlightWaitSeconds = 1;
    static constexpr float kFlightSeconds = 0.5f;
    /// Kept beside the save when a stored castle save cannot be read.
    static constexpr const char* kUnreadableKey = "CastleData.unreadable";

    static CastleScreen* Instance() { return foundation::InstanceSlot<CastleScreen>::Get(); }

    std::vector<CastleController*> castleControllers;
    // Set by the screen's build.
    AnimatedUIButton* buttonLeft = nullptr;
    AnimatedUIButton* buttonRight = nullptr;
    ui::Text* castleName = nullptr;
    GameObject* goldTower1 = nullptr;
    GameObject* goldTower2 = nullptr;
    GameObject* goldTower3 = nullptr;
    GameObject* destination = nullptr;
    GameObject* content = nullptr;
    GameObject* tutorialForMen = nullptr;
    GameObject* tutorialForFemale = nullptr;
    /// The world object the castles are built under (placed away from the battle's towers).
    Transform* castleRoot = nullptr;
    /// Camera height and x offset from the castle's x while the screen is shown.
    Vector2 cameraView{0, 11.5f};
    /// The store (the bound one unless set).
    PreferenceStore* preferences = nullptr;

    /// Takes the bound preference store.
    void Inject(Container& container);

    int currentIndex = 0;
    int maxIndex = 0;
    int space = 30;
    std::string castleSaveData = std::string(GameDataManager::CastleDataKey);
    CastleSaveMap castleFloorDatas;
    static int femaleSavedNumber;
    static float timerCollectGold;
    bool isMoving = false;

    void Awake() override;
    void OnDestroy() override;
    /// The enable step: timers and counters, the tower icons hidden, the waiting areas restocked.
    void OnEnable() override;
    /// Leaves the castles and gives the camera back.
    void OnDisable() override;
    /// The first start-up: save or configuration, castles, tutorial, navigation gate.
    void Start() override;

    void LoadCastle();
    /// Writes the castle save and flushes the store.
    void SaveData();
    void CheckFirstCastleUnlock();
    void FemaleEndTutorial();
    void MaleEndTutorial();
    void RemoveFemaleInDefault(CastleController* castle);
    void ShowGoldAnimation(int indexTower, int32_t goldCollect, Vector3 towerPos);
    void OnButtonLeftClicked();
    void OnButtonRightClicked();
    void BackButtonClicked();
    /// A world position as a local point of `content`.
    Vector2 WorldPointToScreenPoint(Vector3 position) const;

    /// The castles were built (the first start-up ran).
    bool started() const { return hasStarted; }
    /// Gold flights under way.
    int flightsInAir() const { return flights; }

  private:
    PreferenceStore* Store() const;
    /// Reads the stored save (or builds the first one), noting what it had to add or repair.
    void ReadOrBuildSave();
    /// After the castles are built: logs the repairs (keeping the stored original aside) and saves
    /// what was added or repaired.
    void StoreCheckedSave();
    /// Copies the stored save, with its kind, to a key no save writes; returns that key.
    std::string KeepStoredSaveAside(PreferenceStore& store) const;
    std::vector<std::string> saveRepairs;
    bool saveChanged = false;
    void ShowTutorial();
    void EndTutorialIfDone();
    void Move(int step);
    void SetLabel();
    void FadeButton(AnimatedUIButton* button, float alpha, float seconds);
    void PlaceCamera();
    Routine GoldFlight(int indexTower, int32_t goldCollect, Vector3 towerPos);
    GameObject* TowerIcon(int indexTower) const;

    foundation::InstanceSlot<CastleScreen> slot;
    bool hasStarted = false;
    ObjectRef ownCastleRoot;  // the castles' root when this screen made it
    bool cameraTaken = false;
    Vector3 cameraBefore{};
    int flights = 0;
};

}  // namespace ps
