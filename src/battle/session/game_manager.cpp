#include "battle/session/game_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/controllers/camera_framing.h"
#include "battle/controllers/character.h"
#include "battle/controllers/character_position.h"
#include "battle/controllers/floor_controller.h"
#include "battle/controllers/level_controller.h"
#include "battle/controllers/tower_controller.h"
#include "battle/session/battle_pool.h"
#include "battle/session/game_manager_links.h"
#include "battle/session/game_manager_weapons.h"
#include "battle/session/level_teardown.h"
#include "battle/session/screen_flow.h"
#include "battle/session/session_camera.h"
#include "data/economy_ads.h"
#include "data/game_data_manager.h"
#include "platform/base/random.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/services/device.h"
#include "platform/services/preference_store.h"

namespace ps {

namespace {

ScreenFlow* Screens() {
    return ps::Current<ScreenFlow>();
}

/// World position of a tower marker; the tower's own position when the template lacks the marker.
ps::Vector3 MarkerPosition(ps::Transform* marker, const TowerController& tower, const char* name) {
    if (marker) return marker->position();
    ps::log::Warning(std::string("Tower \"") + tower.Id() + "\" has no " + name + " marker");
    return tower.transform().position();
}

}  // namespace

// Static properties: read from the running instance, never creating one.

GameManager* GameManager::Running() {
    return running;
}

Level* GameManager::LoadedLevel() {
    GameManager* self = Running();
    return self ? self->loadedLevel : nullptr;
}

ps::Character* GameManager::Character() {
    GameManager* self = Running();
    return self ? self->character : nullptr;
}

// The policy set on the running instance wins; the registered one also serves when no manager is
// running.
EconomyAds* GameManager::AdsTriggerManager() {
    GameManager* self = Running();
    if (self && self->adsTriggerManager) return self->adsTriggerManager;
    return ps::Current<EconomyAds>();
}

const std::string& GameManager::CharacterId() {
    // A function static, so the returned reference stays valid when there is no instance.
    static const std::string none;
    GameManager* self = Running();
    return self ? self->characterId : none;
}

std::optional<bool> GameManager::GameWin() {
    GameManager* self = Running();
    return self ? self->gameWin : std::nullopt;
}

bool GameManager::IsNoAdsLevel() {
    if (isChallenge) return false;
    GameDataManager* data = GameDataManager::Instance();
    GameManager* self = Running();
    if (!data || !self) return false;
    const int32_t level = data->GetLevel();
    // WaitForGameWin moves the player's level on before the victory choice is answered, while
    // currentLevelIndex keeps the number just played. A win of level 1 that brings the player to 2
    // therefore still counts as free of ads.
    return level < 2 || (level == 2 && self->currentLevelIndex < 2);
}

int32_t GameManager::CurrentLevel() {
    GameManager* self = Running();
    if (!self) return 0;
    // The challenge index comes first because in a challenge currentLevelIndex holds the number of
    // the entry's level, not its place in the list.
    if (isChallenge) return self->challengeLevelIndex;
    if (self->loadedLevel) return self->currentLevelIndex;
    GameDataManager* data = GameDataManager::Instance();
    return data ? data->GetLevel() : self->currentLevelIndex;
}

int32_t GameManager::PlayedLevel() {
    GameManager* self = Running();
    if (!self) return 0;
    return isChallenge ? self->challengeLevelIndex : self->currentLevelIndex;
}

// A start of 10 gives 2 at 12.5 and 4 at 13.5, since both halves go to the even number.
int32_t GameManager::MissionSeconds(std::optional<float> start, float now) {
    if (!start) return 0;
    // nearbyint keeps the default rounding mode: halves go to the even neighbour.
    return static_cast<int32_t>(std::nearbyint(static_cast<double>(now) - static_cast<double>(*start)));
}

int32_t GameManager::CatalogIndexFor(int32_t levelIndex, int32_t levelCount, ps::Random& random) {
    if (levelIndex < levelCount) return levelIndex;
    if (levelCount <= 0) return -1;
    if (levelCount == 1) return 0;
    // The last level of the catalog is never replayed this way.
    const int32_t from = std::min(kRandomLevelFrom, levelCount - 2);
    // Range leaves out its upper bound. A catalog of 40 draws from 29 to 38; a catalog of 10 has
    // from = 8 and can only give 8.
    return random.Range(from, levelCount - 1);
}

// Lifecycle.

GameManager::GameManager() = default;
GameManager::~GameManager() {
    EndRun();
}

// The running instance going ends the session's static state with it.
void GameManager::EndRun() {
    if (running != this) return;
    running = nullptr;
    isChallenge = false;
    DropRewardSelected();
}

void GameManager::Inject(ps::Container& container) {
    preferences = container.TryResolve<ps::PreferenceStore>();
    device = container.TryResolve<ps::Device>();
}

void GameManager::Init() {
    running = this;
    if (preferences && preferences->HasKey(CharacterIdKey))
        characterId = preferences->GetString(CharacterIdKey);
    links = std::make_unique<GameManagerLinks>(*this);
}

void GameManager::Start() {
    // A level loaded before the first frame (started straight from the command line) keeps its number.
    if (loadedLevel) return;
    if (GameDataManager* data = GameDataManager::Instance()) currentLevelIndex = data->GetLevel();
}

void GameManager::OnDestroy() {
    EndRun();
    links.reset();
    MonoSingleton<GameManager>::OnDestroy();
}

// Loading.

void GameManager::LoadLevel(int32_t levelIndex, bool challenge) {
    if (loadedLevel) UnloadLevel(false);
    StopEndRoutine();
    GameDataManager* data = GameDataManager::Instance();
    if (!data) return;

    int32_t levelNumber = levelIndex;
    int32_t catalogIndex = 0;
    if (challenge) {
        const auto& items = data->ChallengeData().items;
        if (levelIndex < 0 || levelIndex >= static_cast<int32_t>(items.size())) {
            ps::log::Error("No challenge " + std::to_string(levelIndex) + " in a list of " +
                           std::to_string(items.size()));
            return;
        }
        levelNumber = items[static_cast<size_t>(levelIndex)].level;
        catalogIndex = levelNumber;
    } else {
        catalogIndex = CatalogIndexFor(levelIndex, data->GetAllLevel(), ps::Random::Shared());
    }
    Level* level = data->GetLevelData(catalogIndex);
    if (!level) {
        ps::log::Error("No level " + std::to_string(catalogIndex) + " in a catalog of " +
                       std::to_string(data->GetAllLevel()));
        return;
    }
    const ps::Prefab* levelPrefab = data->GetLevelPrefab(level->PrefabId);
    if (!levelPrefab) {
        ps::log::Error("No level template \"" + level->PrefabId + "\"");
        return;
    }
    if (!data->GetCharacterPrefab(characterId)) {
        ps::log::Error("No hero template \"" + characterId + "\"");
        return;
    }
    if (level->Towers.empty() || level->Towers.front().Floors.empty()) {
        ps::log::Error("Level " + std::to_string(catalogIndex) + " has no first floor for the hero");
        return;
    }

    ++play;
    isChallenge = challenge;
    if (challenge) challengeLevelIndex = levelIndex;
    gameStartTime = time().realtimeSinceStartup;
    gameWin.reset();
    rewardChoiceOpen = false;
    currentLevelIndex = levelNumber;
    loadedLevel = level;

    ps::GameObject& levelObject = engine().pool().Spawn(*levelPrefab, {}, ps::Quaternion::Identity());
    auto* levelController = levelObject.GetComponent<LevelController>();
    if (!levelController) {
        ps::log::Error("Level template \"" + level->PrefabId + "\" has no LevelController");
        ReturnToPool(levelObject);
        loadedLevel = nullptr;
        gameStartTime.reset();
        return;
    }
    loadedLevel->GO = levelController;
    levelController->Init(loadedLevel);

    if (!SpawnCharacter()) {
        UnloadLevel(false);
        return;
    }
    if (SessionCamera* camera = CameraOf(engine())) {
        if (loadedLevel->Towers.size() == 1) camera->InitWhenHasOneTowerPosition();
        FrameCamera(*camera);
    }

    ReportMissionStart();
    onGameLoaded.Invoke();
    if (!loadedLevel) return;  // a listener left the level

    const Data::Config::GameMoney cost = loadedLevel->UnlockCost;
    if (cost.Type != Data::Config::GameCurrencyType::Free && !data->IsLevelUnlocked(loadedLevel->Index)) {
        const uint64_t thisPlay = play;
        if (ScreenFlow* flow = Screens())
            flow->ShowUnlockLevel(
                cost, [this, thisPlay](bool decideUnlock) { OnUnlockLevelDecide(decideUnlock, thisPlay); });
        else
            ps::log::Warning("Level " + std::to_string(currentLevelIndex) +
                             " is locked and there is no unlock dialog");
    } else {
        CheckStartWeapon();
    }
    if (character && loadedLevel) character->gameObject().SetActive(true);
}

bool GameManager::SpawnCharacter() {
    const ps::Prefab* prefab = GameDataManager::Instance()->GetCharacterPrefab(characterId);
    Floor& firstFloor = loadedLevel->Towers.front().Floors.front();
    FloorController* floor = ControllerOf(firstFloor);
    if (!floor) {
        ps::log::Error("The first floor of level " + std::to_string(currentLevelIndex) + " was not built");
        return false;
    }
    ps::Vector3 position = floor->transform().position();
    if (CharacterPosition* slots = floor->Slots(); slots && slots->Slot(2))
        position = slots->Slot(2)->position();
    else
        ps::log::Warning("Floor \"" + floor->Id() + "\" has no slot 2 for the hero");

    ps::GameObject& hero = engine().pool().Spawn(*prefab, position, ps::Quaternion::Identity());
    character = hero.GetComponent<ps::Character>();
    if (!character) {
        ps::log::Error("Hero template \"" + characterId + "\" has no Character");
        ReturnToPool(hero);
        return false;
    }
    hero.SetActive(false);
    character->Init(loadedLevel->StartPoint);
    hero.transform().SetParent(&floor->transform(), true);
    return true;
}

void GameManager::OnUnlockLevelDecide(bool decideUnlock, uint64_t thisPlay) {
    if (thisPlay != play || !loadedLevel) return;
    GameDataManager* data = GameDataManager::Instance();
    if (decideUnlock) {
        data->UnlockLevel(loadedLevel->Index, [this, thisPlay] {
            if (thisPlay != play || !loadedLevel) return;
            if (ScreenFlow* flow = Screens()) flow->HideUnlockLevel();
            CheckStartWeapon();
        });
        return;
    }
    ReportMissionSkip();
    if (ScreenFlow* flow = Screens()) flow->HideUnlockLevel();
    data->ReachNextLevel();
    if (ScreenFlow* flow = Screens()) flow->StartGame();
}

void GameManager::CheckStartWeapon() {
    if (!loadedLevel->HasStartWeapon) {
        StartGame();
        return;
    }
    const auto& weapons = GameDataManager::Instance()->AllWeapons();
    ScreenFlow* flow = Screens();
    if (weapons.empty() || !flow) {
        if (weapons.empty()) ps::log::Warning("No weapon templates for the start-weapon choice");
        StartGame();
        return;
    }
    ps::Random& random = ps::Random::Shared();
    const int count = static_cast<int>(weapons.size());
    // Two independent draws: both may name the same template.
    const ps::Prefab* first = weapons[static_cast<size_t>(random.Range(0, count))];
    const ps::Prefab* second = weapons[static_cast<size_t>(random.Range(0, count))];
    const StartWeaponTemplate weapon1 =
        ReadStartWeaponTemplate(engine().pool(), *first).value_or(StartWeaponTemplate{});
    const StartWeaponTemplate weapon2 =
        ReadStartWeaponTemplate(engine().pool(), *second).value_or(StartWeaponTemplate{});
    const uint64_t thisPlay = play;
    flow->ShowStartWeapon(StartWeaponChoice{weapon1.icon, loadedLevel->StartWeapon1Point},
                          StartWeaponChoice{weapon2.icon, loadedLevel->StartWeapon2Point},
                          [this, thisPlay, weapon1, weapon2](int index) {
                              if (thisPlay != play || !loadedLevel) return;
                              OnWeaponSelect(index, weapon1, weapon2);
                          });
}

// An index other than 0 or 1, or a missing hero, gives no weapon but still closes the dialog and
// starts the game.
void GameManager::OnWeaponSelect(int index, const StartWeaponTemplate& weapon1,
                                 const StartWeaponTemplate& weapon2) {
    if ((index == 0 || index == 1) && character) {
        const StartWeaponTemplate& weapon = index == 0 ? weapon1 : weapon2;
        const ps::GamePoint& point =
            index == 0 ? loadedLevel->StartWeapon1Point : loadedLevel->StartWeapon2Point;
        character->CollectWeapon(weapon.weaponType, weapon.weaponId, weapon.maxAttack);
        // Works from the hero's points as they stand after CollectWeapon.
        character->SetPoint(point.Calculate(character->Point()));
    }
    if (ScreenFlow* flow = Screens()) flow->HideStartWeapon();
    StartGame();
}

void GameManager::FrameCamera(SessionCamera& camera) {
    const ps::CameraFrame base{camera.Position(), camera.Size()};
    const std::vector<ps::CameraStop> stops = ps::LevelCameraStops(*loadedLevel, base.start.x);
    std::vector<ps::WorldRect> contents, foundations;
    contents.reserve(stops.size());
    foundations.reserve(stops.size());
    for (const ps::CameraStop& stop : stops) {
        contents.push_back(ps::StopContent(*loadedLevel, stop));
        foundations.push_back(ps::StopFoundations(*loadedLevel, stop));
    }
    const ps::CameraFrame frame = ps::FrameStops(stops, contents, base, ps::kHudFreeBand, foundations);
    if (frame.size != base.size || !(frame.start == base.start)) camera.FrameLevel(frame.start, frame.size);
    // The camera only pans sideways: the clouds stay under the title and objective at every stop.
    if (LevelController* level = ControllerOf(*loadedLevel))
        level->KeepCloudsBelow(frame.start.y + frame.size * (1 - 2 * ps::kHudTextDepth));
}

void GameManager::StartGame() {
    const bool preview = loadedLevel->Towers.size() > 2 || loadedLevel->boss.hasBoss;
    SessionCamera* camera = CameraOf(engine());
    TowerController* lastTower = ControllerOf(loadedLevel->Towers.back());
    if (!preview || !camera || !lastTower) {
        if (ScreenFlow* flow = Screens()) flow->ShowInGameHUD();
        return;
    }
    // The camera shows the HUD when the preview ends.
    camera->CameraTranslateWhenStartGame(
        loadedLevel->boss.hasBoss
            ? MarkerPosition(lastTower->cameraHasBossPosition, *lastTower, "cameraHasBossPosition")
            : MarkerPosition(lastTower->cameraPointStart, *lastTower, "cameraPointStart"));
}

// Unloading.

void GameManager::UnloadLevel(bool isGameEnd) {
    if (!loadedLevel) return;
    if (!isGameEnd) StopEndRoutine();
    gameStartTime.reset();

    SessionCamera* camera = CameraOf(engine());
    if (ps::Transform* explosion = camera ? camera->ExplosionFloor() : nullptr) {
        if (engine().pool().IsSpawned(explosion->gameObject())) ReturnToPool(explosion->gameObject());
        camera->ClearExplosionFloor();
    }
    // Out of the floor first, so the hero does not travel into the pool with it.
    if (character) character->transform().SetParent(nullptr, true);
    ReturnLevelToPool(*loadedLevel);
    if (character && engine().pool().IsSpawned(character->gameObject()))
        ReturnToPool(character->gameObject());
    character = nullptr;
    if (camera) camera->ResetTransform();

    loadedLevel->GO = nullptr;
    loadedLevel = nullptr;
    if (!isGameEnd) isChallenge = false;
}

void GameManager::StopEndRoutine() {
    if (endRoutine) StopRoutine(endRoutine);
    // Emptied so that a later call does not stop the same routine again.
    endRoutine = {};
}

}  // namespace ps
