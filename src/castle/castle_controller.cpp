#include "castle/castle_controller.h"

#include <algorithm>
#include <cmath>

#include "audio/audio_manager.h"
#include "battle/session/battle_pool.h"
#include "castle/castle_floor.h"
#include "castle/castle_save.h"
#include "castle/castle_screen.h"
#include "castle/drag_character_dance_controller.h"
#include "data/economy_ads.h"
#include "data/game_data_manager.h"
#include "platform/anim/animator.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/log/log.h"
#include "platform/tween/tween_targets.h"

namespace ps {

namespace {
template <size_t N>
bool Contains(const std::array<int, N>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

void CastleController::Initialized(std::vector<CastleFloorData>* floors,
                                   const Data::Config::CastleData* castleConfig) {
    castleFloorDatas = floors;
    config = castleConfig;
    const size_t saved = floors ? floors->size() : 0;
    const size_t configured = config ? config->floorData.size() : 0;
    paired = std::min({saved, configured, castleFloors.size()});
    if (saved != configured || saved > castleFloors.size())
        log::Warning("Castle \"" + std::string(config ? config->Id : "") + "\": " + std::to_string(saved) +
                     " saved floors, " + std::to_string(configured) + " configured, " +
                     std::to_string(castleFloors.size()) + " built; " + std::to_string(paired) +
                     " are played and every saved floor is kept");
    for (size_t i = 0; i < paired; ++i) {
        const CastleFloor& floor = *castleFloors[i];
        for (const std::string& repair :
             RepairFloorSave((*floors)[i], config->floorData[i], floor.femalePosition.size(),
                             floor.blackManPosition.size()))
            saveRepairs.push_back("floor \"" + (*floors)[i].id + "\": " + repair);
    }
    for (size_t i = 0; i < castleFloors.size(); ++i) {
        if (i < paired)
            castleFloors[i]->Initialized(this, &config->floorData[i], &(*floors)[i]);
        else
            castleFloors[i]->gameObject().SetActive(false);
    }
    SpawnModelInCastle();
}

DragCharacterDanceController* CastleController::Spawn(const Prefab& prefab, Transform& spot,
                                                      CastleFloor* floor) {
    GameObject& figure = engine().pool().Spawn(prefab, {0, 0, 0}, Quaternion::Identity(), &spot);
    figure.transform().SetParent(&spot, false);
    figure.transform().SetLocalPosition({0, 0, 0});
    DragCharacterDanceController* drag = figure.GetComponent<DragCharacterDanceController>();
    if (drag) drag->floorParent = floor;
    return drag;
}

void CastleController::SpawnModelInCastle() {
    GameDataManager* data = GameDataManager::Instance();
    if (!data || !castleFloorDatas) return;
    for (size_t b = 0; b < paired; ++b) {
        CastleFloor& floor = *castleFloors[b];
        const CastleFloorData& saved = (*castleFloorDatas)[b];
        for (int32_t s : saved.femalePos) {
            // Saved slot numbers are checked against this floor's own slots; one the template
            // lacks is skipped and leaves both counters unchanged.
            if (s < 0 || s >= static_cast<int32_t>(floor.femalePosition.size())) continue;
            if (DragCharacterDanceController* ally =
                    Spawn(data->AllyInCastlePrefab(), *floor.femalePosition[s], &floor)) {
                ally->index = s;
                ally->Dancing();
            }
            ++femaleInFloor;
            --CastleScreen::femaleSavedNumber;
        }
        for (int32_t s : saved.blackManPos) {
            if (s < 0 || s >= static_cast<int32_t>(floor.blackManPosition.size())) continue;
            if (DragCharacterDanceController* man =
                    Spawn(data->CharacterBlackMan(), *floor.blackManPosition[s], &floor)) {
                man->index = s;
                man->Dancing();
            }
        }
    }
}

// Goes through the list in order, so earlier spots fill first. Null entries are passed over, and a
// spot becomes free as soon as its figure is moved to another parent.
Transform* CastleController::FreeSpot(const std::vector<Transform*>& spots) {
    for (Transform* spot : spots)
        if (spot && !spot->gameObject().GetComponentInChildren<DragCharacterDanceController>()) return spot;
    return nullptr;
}

void CastleController::SpawnModelInDefault() {
    GameDataManager* data = GameDataManager::Instance();
    if (!data) return;
    if (currentFemaleInDefault < maxFemaleInCastle) {
        const int times = maxFemaleInCastle - currentFemaleInDefault;
        for (int i = 0; i < times; ++i) {
            if (currentFemaleInDefault < CastleScreen::femaleSavedNumber) {
                if (Transform* spot = FreeSpot(posFemaleDefault))
                    if (DragCharacterDanceController* ally =
                            Spawn(data->AllyInCastlePrefab(), *spot, nullptr))
                        femaleInDefaults.push_back(ally);
                ++currentFemaleInDefault;
            }
        }
    }
    const int k = Random::Shared().Range(1, 3);
    for (int i = 0; i < k; ++i)
        if (Transform* spot = FreeSpot(posBlackManDefault)) Spawn(data->CharacterBlackMan(), *spot, nullptr);
    if (!posCharDefault) return;
    if (!characterModel) {
        GameObject& hero =
            engine().pool().Spawn(data->CharacterDance(), {0, 0, 0}, Quaternion::Identity(), posCharDefault);
        characterModel = hero.GetComponent<DragCharacterDanceController>();
    }
    if (characterModel) {
        characterModel->transform().SetParent(posCharDefault, false);
        characterModel->transform().SetLocalPosition({0, 0, 0});
        characterModel->floorParent = nullptr;
    }
}

// Searches the spots rather than femaleInDefaults, then clears the list so that it keeps no
// pointers to pooled figures. currentFemaleInDefault stays as it is; OnEnable resets it.
void CastleController::DisableFemaleInDefault() {
    for (Transform* spot : posFemaleDefault)
        if (spot)
            if (auto* figure = spot->gameObject().GetComponentInChildren<DragCharacterDanceController>())
                ReturnToPool(figure->gameObject());
    femaleInDefaults.clear();
}

// Replaces the running total with a fresh count over active floors, which leaves out those
// Initialized has hidden. The comparison keeps femaleSavedNumber from going below zero.
void CastleController::SumFemaleInFloor() {
    femaleInFloor = 0;
    for (CastleFloor* floor : castleFloors)
        if (floor->gameObject().activeSelf()) femaleInFloor += floor->CollectFemale();
    if (CastleScreen::femaleSavedNumber >= femaleInFloor) CastleScreen::femaleSavedNumber -= femaleInFloor;
}

// Forgets the figure without returning it to the pool, as it lives on elsewhere. A figure not in
// the list is ignored.
void CastleController::FemaleLeaveDefault(DragCharacterDanceController* female) {
    auto it = std::find(femaleInDefaults.begin(), femaleInDefaults.end(), female);
    if (it != femaleInDefaults.end()) femaleInDefaults.erase(it);
}

void CastleController::RemoveFemaleDefault() {
    if (femaleInDefaults.empty()) return;
    DragCharacterDanceController* first = femaleInDefaults.front();
    femaleInDefaults.erase(femaleInDefaults.begin());
    if (first) ReturnToPool(first->gameObject());
}

// Floor 8 marks tower 1. A tower is listed once however many of its floors pay, and a number in
// none of the lists, such as the -1 of an unreadable floor Id, marks nothing.
void CastleController::DetectTowerHasGold(int index) {
    auto mark = [this](int tower) {
        if (std::find(detectTowerCollectGold.begin(), detectTowerCollectGold.end(), tower) ==
            detectTowerCollectGold.end())
            detectTowerCollectGold.push_back(tower);
    };
    if (Contains(floorIndexInTower1, index)) mark(0);
    if (Contains(floorIndexInTower2, index)) mark(1);
    if (Contains(floorIndexInTower3, index)) mark(2);
}

void CastleController::OnEnable() {
    currentFemaleInDefault = 0;
}

Transform* CastleController::GoldSpawn(int tower) const {
    return tower == 0 ? goldSpawnTower1 : tower == 1 ? goldSpawnTower2 : goldSpawnTower3;
}

void CastleController::Update() {
    CastleScreen* screen = CastleScreen::Instance();
    // The timers stand still while another castle is shown and go on from the same values
    // afterwards.
    if (!screen || castleIndex != screen->currentIndex) return;
    const float dt = time().deltaTime;
    timerCollectGold += dt;
    timerBlackManLeave += dt;
    timerBlackManComeback += dt;
    timerIntertitialsAds += dt;

    if (timerCollectGold > CastleScreen::timerCollectGold) GoldTick();
    if (config && timerBlackManLeave > static_cast<float>(config->timeBlackManCollectGold)) BlackManLeave();
    if (timerBlackManComeback > kBlackManComebackSeconds) BlackManComeback();
    if (config && timerIntertitialsAds > static_cast<float>(config->timeInterstitial)) {
        if (EconomyAds* ads = ps::Current<EconomyAds>())
            ads->ShowInterstitialAds(
                "CastleIntertital", [] {}, true, "CastleIntertital");
        // Reset even without an ad service, so the next attempt waits a full interval.
        timerIntertitialsAds = 0;
    }
}

// Both results are cleared first because the floors add to them. The animations start after all
// floors have reported, so goldCollect is the castle's total: floors with 2 and 1 collectors give
// 3.
void CastleController::GoldTick() {
    goldCollect = 0;
    detectTowerCollectGold.clear();
    for (size_t i = 0; i < paired; ++i) castleFloors[i]->CheckConditionsToCollectGold();
    if (CastleScreen* screen = CastleScreen::Instance())
        for (int tower : detectTowerCollectGold)
            if (Transform* spawn = GoldSpawn(tower))
                screen->ShowGoldAnimation(tower, goldCollect, spawn->position());
    timerCollectGold = 0;
}

// Draws from CollectBlackMan, so a collector on a floor without an ally is not picked. The timer
// restarts even when nobody can leave.
void CastleController::BlackManLeave() {
    timerBlackManLeave = 0;
    std::vector<DragCharacterDanceController*> standing;
    for (size_t i = 0; i < paired; ++i) {
        const auto some = castleFloors[i]->CollectBlackMan();
        standing.insert(standing.end(), some.begin(), some.end());
    }
    if (standing.empty()) return;
    DragCharacterDanceController* leaving =
        standing[Random::Shared().Range(0, static_cast<int>(standing.size()))];
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX("CharDropOut", kSoundVolume);
    leaving->FallDown();
}

// Sends a new collector running from endPoint to a free waiting spot. With no free spot the timer
// has still been reset, so the next try comes a full interval later.
void CastleController::BlackManComeback() {
    timerBlackManComeback = 0;
    GameDataManager* data = GameDataManager::Instance();
    Transform* spot = FreeSpot(posBlackManDefault);
    if (!spot || !data || !endPoint) return;
    DragCharacterDanceController* man = Spawn(data->CharacterBlackMan(), *spot, nullptr);
    if (!man) return;
    // Spawn has already made the figure a child of the spot, so moving it to endPoint in world
    // space and then tweening its local position to zero walks it back to the spot.
    man->transform().SetPosition(endPoint->position());
    // Stays set during the run, as CollectBlackMan leaves out figures with this flag; the
    // completion callback clears it and undoes the turn.
    man->isFalling = true;
    man->TurnModel(-90);
    if (Animator* animator = man->Animator()) animator->SetBool("Run", true);
    // Half a second per unit of horizontal distance between castle and endPoint: 6 units take 3
    // seconds.
    const float duration = std::fabs(transform().position().x - endPoint->position().x) * 0.5f;
    tween::LocalMoveTo(man->transform(), {0, 0, 0}, duration)
        .SetEase(Ease::Linear)
        .SetTarget(man->gameObject())
        .OnComplete([man] {
            if (Animator* animator = man->Animator()) animator->SetBool("Run", false);
            man->TurnModel(90);
            man->isFalling = false;
        });
}

}  // namespace ps
