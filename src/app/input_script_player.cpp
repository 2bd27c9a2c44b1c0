#include "app/input_script_player.h"

#include "platform/core/engine.h"

namespace ps {

InputScriptPlayer::InputScriptPlayer(Engine& engine, InputScript script)
    : engine_(engine), script_(std::move(script)) {}

// The engine must outlive an attached player, which unregisters itself here.
InputScriptPlayer::~InputScriptPlayer() {
    if (attached_) engine_.RemoveSystem(*this);
}

void InputScriptPlayer::Feed(const PointerStep& step) {
    Input& input = engine_.input();
    // Each axis scales on its own: on a 1080x1920 screen the point (270, 700) becomes (540, 1400).
    const Vector2 scale{input.screenSize().x / kInputDesignSize.x, input.screenSize().y / kInputDesignSize.y};
    const Vector2 p{step.point.x * scale.x, step.point.y * scale.y};
    switch (step.action) {
        case PointerAction::Down:
            input.FeedPointerDown(p);
            break;
        case PointerAction::Move:
            input.FeedPointerMove(p);
            break;
        case PointerAction::Up:
            input.FeedPointerUp(p);
            break;
    }
}

int64_t InputScriptPlayer::Run(int64_t settleFrames, int64_t maxFrames,
                               const std::function<void()>& beforeFrame) {
    int64_t ran = 0;
    const auto frame = [&](float dt) {
        if (ran >= maxFrames) return false;
        if (beforeFrame) beforeFrame();
        if (engine_.quitRequested()) return false;
        engine_.RunFrame(dt);
        ++ran;
        return !engine_.quitRequested() && ran < maxFrames;
    };
    if (script_.HasFrames()) {
        // Recorded: the same frames, each event before the frame that followed it.
        for (; next_ < script_.lines.size(); ++next_) {
            const InputLine& line = script_.lines[next_];
            if (const auto* step = std::get_if<PointerStep>(&line)) {
                Feed(*step);
                continue;
            }
            const FrameRun& run = std::get<FrameRun>(line);
            for (int64_t i = 0; i < run.frames; ++i)
                if (!frame(run.dt)) return ran;
        }
    } else {
        constexpr float kStep = 1.0f / 60.0f;
        while (next_ < script_.lines.size()) {
            const double nextFrameTime = engine_.time().unscaledTime + kStep;
            while (next_ < script_.lines.size()) {
                const auto& step = std::get<PointerStep>(script_.lines[next_]);
                if (step.time > nextFrameTime + 1e-6) break;
                Feed(step);
                ++next_;
            }
            if (!frame(kStep)) return ran;
        }
    }
    for (int64_t i = 0; i < settleFrames; ++i)
        if (!frame(1.0f / 60.0f)) break;
    return ran;
}

void InputScriptPlayer::AttachToFrames() {
    if (attached_) return;
    attached_ = true;
    engine_.AddSystem(FramePhase::AfterLateUpdate, *this);
}

void InputScriptPlayer::Tick(Engine& engine, FramePhase) {
    // Fed now, seen by the next frame.
    const double now = engine.time().unscaledTime;
    while (next_ < script_.lines.size()) {
        const InputLine& line = script_.lines[next_];
        if (const auto* step = std::get_if<PointerStep>(&line)) {
            // The last frame's length stands in for the next one's: at 2.00 with a delta of 0.02,
            // a step at 2.01 is fed now and one at 2.03 waits.
            if (step->time > now + engine.time().unscaledDeltaTime) break;
            Feed(*step);
        }
        ++next_;
    }
}

}  // namespace ps
