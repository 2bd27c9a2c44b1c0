#include "platform/core/engine.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/log.h"

namespace ps {

Engine::Engine() : scene_(time_, *this), pool_(scene_), container_(scene_) {
    input_.onQuitRequested.Add([this] { RequestQuit(); });
}

Engine::~Engine() {
    onApplicationQuit.Invoke();
    scene_.DestroyAll();
    container_.Clear();
}

namespace {
template <class T>
void AttachTo(T*& slot, T& manager, const char* kind) {
    if (slot && slot != &manager) log::Warning(std::string("A second ") + kind + " replaces the first one");
    slot = &manager;
}
template <class T>
void DetachFrom(T*& slot, const T& manager) {
    if (slot == &manager) slot = nullptr;
}
}  // namespace

void Engine::Attach(TweenManager& manager) {
    AttachTo(tweens_, manager, "tween manager");
}
void Engine::Attach(PhysicsWorld& manager) {
    AttachTo(physics_, manager, "physics world");
}
void Engine::Attach(Renderer2D& manager) {
    AttachTo(renderer_, manager, "renderer");
}
void Engine::Attach(ui::EventSystem& manager) {
    AttachTo(uiEvents_, manager, "UI event system");
}
void Engine::Attach(AudioBackend& manager) {
    AttachTo(audio_, manager, "audio backend");
}
void Engine::Detach(const AudioBackend& manager) {
    DetachFrom(audio_, manager);
}
void Engine::Detach(const TweenManager& manager) {
    DetachFrom(tweens_, manager);
}
void Engine::Detach(const PhysicsWorld& manager) {
    DetachFrom(physics_, manager);
}
void Engine::Detach(const Renderer2D& manager) {
    DetachFrom(renderer_, manager);
}
void Engine::Detach(const ui::EventSystem& manager) {
    DetachFrom(uiEvents_, manager);
}

void Engine::RunFrame(float unscaledDt) {
    if (inFrame_) {
        log::Error("RunFrame was called from inside a frame; the call is ignored");
        return;
    }
    inFrame_ = true;
    struct Leave {
        bool& flag;
        ~Leave() { flag = false; }
    } leave{inFrame_};
    if (!std::isfinite(unscaledDt) || unscaledDt < 0) {
        log::Error("A frame step of " + std::to_string(unscaledDt) + " s is not valid; it counts as 0");
        unscaledDt = 0;
    }
    Time& t = time_;
    ++t.frameCount;
    t.unscaledDeltaTime = unscaledDt;
    t.unscaledTime += unscaledDt;
    t.realtimeSinceStartup += unscaledDt;
    const float scale = std::isfinite(t.timeScale) ? std::max(0.0f, t.timeScale) : 0.0f;
    t.deltaTime = std::min(unscaledDt, std::max(0.0f, t.maximumDeltaTime)) * scale;
    t.time += t.deltaTime;

    mainThread_.Drain();
    input_.BeginFrame();
    TickSystems(FramePhase::BeforeUpdate);
    scene_.RunUpdate();
    scene_.routines().Tick();
    TickSystems(FramePhase::Tweens);
    TickSystems(FramePhase::Physics);
    scene_.RunLateUpdate();
    TickSystems(FramePhase::AfterLateUpdate);
    scene_.routines().TickEndOfFrame();
    scene_.FlushDestroyed();
    TickSystems(FramePhase::Render);
}

void Engine::AddSystem(FramePhase phase, FrameSystem& system) {
    auto& list = systems_[static_cast<size_t>(phase)];
    if (std::find(list.begin(), list.end(), &system) != list.end()) return;
    list.push_back(&system);
}

void Engine::RemoveSystem(FramePhase phase, FrameSystem& system) {
    auto& list = systems_[static_cast<size_t>(phase)];
    auto it = std::find(list.begin(), list.end(), &system);
    if (it == list.end()) return;
    // Erasing now would shift the entries and make the running loop skip a system.
    if (tickingSystems_ > 0) {
        *it = nullptr;
        systemHoles_ = true;
    } else {
        list.erase(it);
    }
}

void Engine::RemoveSystem(FrameSystem& system) {
    for (int p = 0; p < kFramePhaseCount; ++p) RemoveSystem(static_cast<FramePhase>(p), system);
}

void Engine::TickSystems(FramePhase phase) {
    auto& list = systems_[static_cast<size_t>(phase)];
    if (list.empty()) return;
    ++tickingSystems_;
    struct Done {
        Engine* e;
        ~Done() {
            if (--e->tickingSystems_ == 0 && e->systemHoles_) {
                for (auto& l : e->systems_) std::erase(l, nullptr);
                e->systemHoles_ = false;
            }
        }
    } done{this};
    // The count is fixed up front, so a system added to this phase meanwhile waits for its next
    // tick. Indexing stays valid if the vector reallocates.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i)
        if (FrameSystem* s = list[i]) s->Tick(*this, phase);
}

}  // namespace ps
