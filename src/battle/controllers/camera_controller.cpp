#include "battle/controllers/camera_controller.h"

#include <algorithm>
#include <utility>

#include "battle/controllers/character.h"
#include "battle/controllers/drag_character_controller.h"
#include "battle/controllers/explosion_floor.h"
#include "battle/session/battle_pool.h"
#include "battle/session/game_manager.h"
#include "battle/session/screen_flow.h"
#include "data/accessibility_options.h"
#include "data/game_data_manager.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/tween/tween_targets.h"
#include "platform/ui/event_system.h"

namespace ps {

namespace {
Character* (*heroSource)() = nullptr;

Character* Hero() {
    return heroSource ? heroSource() : GameManager::Character();
}
}  // namespace

CameraController* CameraController::Instance() {
    return foundation::InstanceSlot<CameraController>::Get();
}
void CameraController::SetHeroSource(Character* (*source)()) {
    heroSource = source;
}

void CameraController::Awake() {
    slot.Take(*this);
    asSessionCamera.Set(engine().container(), *this);
    camera = GetComponent<ps::Camera>();
    posStart = transform().position();
    levelStart = posStart;
}

void CameraController::Start() {
    // Runs once, however often it is called; a second run would record an already moved camera as
    // the start.
    if (hasStart) return;
    posStart = transform().position();
    levelStart = posStart;
    if (camera) sizeStart = camera->orthographicSize();
    hasStart = true;
}

void CameraController::OnDestroy() {
    slot.Reset();
    asSessionCamera.Reset();
}

void CameraController::SetHeroDragable(bool value) {
    if (Character* hero = Hero()) hero->SetDragable(value);
}

void CameraController::ResetTransform() {
    Start();  // a reset before the first frame still knows where the camera started
    transform().SetPosition(posStart);
    levelStart = posStart;
    // A one-tower level's zoom must not carry over into the next level.
    if (camera && sizeStart > 0) camera->SetOrthographicSize(sizeStart);
}

void CameraController::InitWhenHasOneTowerPosition() {
    Start();
    transform().SetPosition(hasOneTowerPosition);
    if (camera) camera->SetOrthographicSize(zoomScaleHasOneTower);
}

void CameraController::CameraTranslateWhenStartGame(ps::Vector3 position) {
    Start();
    SetHeroDragable(false);
    auto done = [] {
        SetHeroDragable(true);
        if (ScreenFlow* flow = ps::Current<ScreenFlow>()) flow->ShowInGameHUD();
    };
    const float seconds = PanSeconds(kPreviewSeconds);
    const float pause = ReducedMotion(engine()) ? kReducedPreviewPause : kPreviewPause;
    ps::Sequence preview = ps::tween::NewSequence(engine().tweens());
    preview.AppendInterval(kPreviewDelay)
        .Append(ps::tween::MoveX(transform(), position.x, seconds))
        .AppendInterval(pause)
        .Append(ps::tween::MoveX(transform(), levelStart.x, seconds))
        .AppendCallback(done)
        .SetTarget(gameObject());
    yielding = {preview, levelStart.x, done};
}

void CameraController::Update() {
    if (!PanYields()) return;
    const ps::Input& input = engine().input();
    if (!input.GetPointerDown() || ps::ui::PointerTakenByUI(engine())) return;
    if (Character* hero = Hero())
        if (auto* drag = hero->GetComponent<DragCharacterController>())
            drag->AcceptHeldPress(drag->HitsHero(input.pointerPosition()));
    YieldPan();
}

void CameraController::YieldPan() {
    YieldingPan pan = std::move(yielding);
    yielding = {};
    pan.tween.Kill();
    auto finish = ps::tween::MoveX(transform(), pan.endX, kYieldSeconds);
    if (pan.done) finish.OnComplete(std::move(pan.done));
}

void CameraController::FrameLevel(ps::Vector3 start, float size) {
    Start();
    transform().SetPosition(start);
    levelStart = start;
    if (camera && size > 0) camera->SetOrthographicSize(size);
}

ps::Vector3 CameraController::Position() const {
    return transform().position();
}
float CameraController::Size() const {
    return camera ? camera->orthographicSize() : 0;
}

void CameraController::CameraTranslateNextTower(ps::Vector3 position) {
    SetHeroDragable(false);
    auto done = [] { SetHeroDragable(true); };
    yielding = {ps::tween::MoveX(transform(), position.x, PanSeconds(kNextTowerSeconds)).OnComplete(done),
                position.x, done};
}

void CameraController::CameraTranslateToBossPosition(ps::Vector3 position, ps::Transform& parent,
                                                     Character& character) {
    SetHeroDragable(false);

    ps::ExplosionFloor* effect = nullptr;
    const GameDataManager* templates = GameDataManager::Instance();
    const ps::Prefab* prefab = templates ? &templates->ExplosionFloorPrefab() : nullptr;
    if (!prefab || prefab->id.empty()) {
        ps::log::Error("No floor explosion template; the boss fight goes on without the floor explosion");
    } else {
        ps::GameObject& spawned = engine().pool().Spawn(*prefab, {}, {}, nullptr);
        explosionFloor = &spawned.transform();
        explosionFloor->SetParent(&parent, true);
        explosionFloor->SetLocalPosition({});
        effect = spawned.GetComponentInChildren<ps::ExplosionFloor>();
        if (!effect) ps::log::Error("Floor explosion template \"" + prefab->id + "\" has no ExplosionFloor");
    }

    ps::tween::MoveX(transform(), position.x, PanSeconds(kBossSeconds))
        .SetEase(ps::Ease::Linear)
        .OnComplete([hero = &character, effect] { hero->ChangeSize(effect); });
}

float CameraController::PanSeconds(float designed) {
    return ReducedMotion(engine()) ? std::min(designed, kReducedPanSeconds) : designed;
}

void CameraController::CameraFollowBossFly(float space, float duration, std::function<void()> callback) {
    // The target is fixed from the position at the call, so calling this during another pan
    // measures from wherever the camera is then.
    auto pan = ps::tween::MoveX(transform(), transform().position().x + space, duration);
    if (callback) pan.OnComplete(std::move(callback));
}

}  // namespace ps
