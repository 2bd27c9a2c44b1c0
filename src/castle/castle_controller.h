#pragma once
// One castle on the castle screen: pairs its floors with their configuration and saved state, puts
// the saved figures back, keeps the waiting area stocked, and while it is the castle on screen runs
// the gold tick, the departures and arrivals of collector figures and the castle interstitial.
// Main thread only.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "castle/castle_floor_data.h"
#include "model/castle_config.h"
#include "platform/core/component.h"

namespace ps {

class CastleFloor;
class DragCharacterDanceController;
class GameObject;
struct Prefab;

class CastleController : public Component {
  public:
    static constexpr float kBlackManComebackSeconds = 10;
    static constexpr float kSoundVolume = 0.7f;

    std::vector<CastleFloorData>* castleFloorDatas = nullptr;
    // Set by the template.
    std::vector<CastleFloor*> castleFloors;
    int maxFemaleInCastle = 5;
    int maxFemaleInFloor = 4;
    int maxBlackManInCastle = 5;
    int maxBlackManInFloor = 2;
    int currentFemaleInDefault = 0;
    std::vector<Transform*> posFemaleDefault;
    std::vector<Transform*> posBlackManDefault;
    Transform* posCharDefault = nullptr;
    std::vector<DragCharacterDanceController*> femaleInDefaults;
    Transform* goldSpawnTower1 = nullptr;
    Transform* goldSpawnTower2 = nullptr;
    Transform* goldSpawnTower3 = nullptr;
    Transform* endPoint = nullptr;
    static constexpr std::array<int, 3> floorIndexInTower1{3, 6, 9};
    static constexpr std::array<int, 5> floorIndexInTower2{0, 2, 5, 8, 10};
    static constexpr std::array<int, 3> floorIndexInTower3{1, 4, 7};
    std::vector<int> detectTowerCollectGold;
    int castleIndex = 0;
    float timerCollectGold = 0;
    float timerBlackManLeave = 0;
    float timerBlackManComeback = 0;
    float timerIntertitialsAds = 0;
    int32_t goldCollect = 0;
    const Data::Config::CastleData* config = nullptr;
    int femaleInFloor = 0;
    DragCharacterDanceController* characterModel = nullptr;

    /// Pairs floor i with `floors`[i] and the configuration's floor i, as far as all three reach;
    /// floors of the template without a pair are hidden. Then puts the saved figures back.
    void Initialized(std::vector<CastleFloorData>* floors, const Data::Config::CastleData* castleConfig);
    void SpawnModelInCastle();
    void SpawnModelInDefault();
    void DisableFemaleInDefault();
    void SumFemaleInFloor();
    void FemaleLeaveDefault(DragCharacterDanceController* female);
    void RemoveFemaleDefault();
    void DetectTowerHasGold(int index);
    void AddGold(int32_t gold) { goldCollect += gold; }

    void OnEnable() override;
    /// The four timers, while this castle is the one on screen.
    void Update() override;

    /// How many floors are paired (the shorter of the save, the configuration and the template).
    size_t PairedFloors() const { return paired; }
    /// What Initialized had to repair in the saved floors ("floor \"3\": value -5 became 0").
    const std::vector<std::string>& SaveRepairs() const { return saveRepairs; }
    /// The first spot of `spots` with no active figure below it, or nullptr.
    static Transform* FreeSpot(const std::vector<Transform*>& spots);

  private:
    DragCharacterDanceController* Spawn(const Prefab& prefab, Transform& spot, CastleFloor* floor);
    void GoldTick();
    void BlackManLeave();
    void BlackManComeback();
    Transform* GoldSpawn(int tower) const;

    size_t paired = 0;
    std::vector<std::string> saveRepairs;
};

}  // namespace ps
