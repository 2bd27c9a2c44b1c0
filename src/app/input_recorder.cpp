/*
 * Writes pointer events and runs of equal frame steps to a text file, one line each. Tick runs
 * before each update and counts frames into the current run, which is written out when an event
 * occurs or the step changes, and by the destructor at the end.
 */
#include "app/input_recorder.h"

#include <cerrno>
#include <cstring>

#include "app/input_script.h"
#include "platform/core/engine.h"

namespace ps {

InputRecorder::InputRecorder(Engine& engine, const std::string& path) : engine_(engine) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error_ = "cannot write " + path + ": " + std::strerror(errno);
        return;
    }
    std::fputs(
        "# powerspire input: \"SECONDS down|move|up X Y\" (540x960 design space), "
        "\"frames COUNT SECONDS\" (frame steps)\n",
        file_);
    engine_.AddSystem(FramePhase::BeforeUpdate, *this);
}

InputRecorder::~InputRecorder() {
    // Without a file the constructor did not register the system, so there is nothing to undo.
    if (!file_) return;
    engine_.RemoveSystem(*this);
    FlushRun();
    std::fclose(file_);
}

void InputRecorder::FlushRun() {
    if (runFrames_ == 0) return;
    std::fprintf(file_, "frames %lld %.9g\n", static_cast<long long>(runFrames_),
                 static_cast<double>(runDt_));
    runFrames_ = 0;
}

void InputRecorder::WriteStep(double time, const char* action, Vector2 screen, Vector2 screenSize) {
    // A pointer at x 540 in a window 1080 wide is written as 270; a size of zero writes 0 instead
    // of dividing.
    const double x = screenSize.x > 0 ? screen.x * kInputDesignSize.x / screenSize.x : 0;
    const double y = screenSize.y > 0 ? screen.y * kInputDesignSize.y / screenSize.y : 0;
    std::fprintf(file_, "%.4f %s %.3f %.3f\n", time, action, x, y);
}

void InputRecorder::Tick(Engine& engine, FramePhase) {
    const Input& input = engine.input();
    const float dt = engine.time().unscaledDeltaTime;
    const bool down = input.GetPointerDown();
    const bool up = input.GetPointerUp();
    const Vector2 p = input.pointerPosition();
    const bool moved = input.GetPointer() && !down && (p.x != last_.x || p.y != last_.y);
    if (down || up || moved) {
        // The events of this frame were fed before it: write them after the frames before it.
        FlushRun();
        // The time is that of the previous frame, the last moment before this one began.
        const double time = static_cast<double>(engine.time().unscaledTime) - dt;
        const double at = time > 0 ? time : 0;
        if (down) WriteStep(at, "down", p, input.screenSize());
        if (moved) WriteStep(at, "move", p, input.screenSize());
        if (up) WriteStep(at, "up", p, input.screenSize());
    }
    last_ = p;
    // The current frame is not yet counted here: three frames at 1/60, then a press on the fourth,
    // give "frames 3 0.0166666675", the press, and a new run.
    if (runFrames_ > 0 && dt != runDt_) FlushRun();
    runDt_ = dt;
    ++runFrames_;
}

}  // namespace ps
