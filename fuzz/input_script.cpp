// The --input script reader on any text: it reads or names the first bad line, and what it reads
// holds only what the player can do (points inside the design space, times that never go back).
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "app/input_script.h"

using namespace ps;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const InputScriptResult read =
        ParseInputScript(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read) {
        if (read.error.rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    double last = 0;
    for (const InputLine& line : read.script.lines) {
        if (const auto* step = std::get_if<PointerStep>(&line)) {
            if (!(step->time >= last) || step->point.x < 0 || step->point.y < 0 ||
                step->point.x > kInputDesignSize.x || step->point.y > kInputDesignSize.y)
                std::abort();
            last = step->time;
        } else {
            const FrameRun& run = std::get<FrameRun>(line);
            if (run.frames < 1 || !(run.dt >= 0 && run.dt <= 1)) std::abort();
        }
    }
    return 0;
}
