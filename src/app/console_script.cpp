#include "app/console_script.h"

#include <ostream>

#include "platform/base/debug_console.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"

namespace ps {

ConsoleScript::ConsoleScript(Engine& engine, DebugConsole& console, std::vector<std::string> lines,
                             std::ostream& out, std::ostream& err)
    : engine_(engine), console_(console), lines_(std::move(lines)), out_(out), err_(err) {
    engine_.AddSystem(FramePhase::AfterLateUpdate, *this);
}

ConsoleScript::~ConsoleScript() {
    engine_.RemoveSystem(*this);
}

void ConsoleScript::Tick(Engine& engine, FramePhase) {
    if (ran_) return;
    ran_ = true;
    engine.RemoveSystem(*this);
    for (const std::string& line : lines_) {
        const ConsoleResult result = console_.Execute(line);
        if (!result.ok) {
            err_ << "powerspire: --console \"" << line << "\": " << result.message << "\n";
            failed_ = true;
            engine.RequestQuit();
            return;
        }
        log::Info("Console: " + result.message);
        out_ << "console: " << result.message << "\n" << std::flush;  // seen as it happens, even in a pipe
    }
}

}  // namespace ps
