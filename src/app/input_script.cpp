#include "app/input_script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/files/regular_file.h"

namespace ps {

namespace {

// The words are views into `line`, good only while the parsed text lives. '\r' counts as a blank,
// so files with Windows line ends parse the same.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word must be a number: "12x" leaves `end` short of the text's end, and "1e999" sets
// errno. strtod also accepts "inf" and "nan", which isfinite turns away.
bool Number(std::string_view word, double& value) {
    const std::string text(word);
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so a stale value would fail a good
    // number.
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && errno == 0 && std::isfinite(value);
}

}  // namespace

bool InputScript::HasFrames() const {
    for (const InputLine& line : lines)
        if (std::holds_alternative<FrameRun>(line)) return true;
    return false;
}

const char* PointerActionName(PointerAction action) {
    switch (action) {
        case PointerAction::Down:
            return "down";
        case PointerAction::Move:
            return "move";
        case PointerAction::Up:
            return "up";
    }
    return "?";
}

InputScriptResult ParseInputScript(std::string_view text) {
    InputScriptResult result;
    size_t lineNumber = 0;
    double lastTime = 0;
    while (!text.empty()) {
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the line in the file.
        ++lineNumber;
        const size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string_view> w = Words(line);
        if (w.empty()) continue;
        const auto fail = [&](const std::string& why) {
            result.error = "line " + std::to_string(lineNumber) + ": " + why;
            return result;
        };

        if (w[0] == "frames") {
            double count = 0, dt = 0;
            if (w.size() != 3 || !Number(w[1], count) || !Number(w[2], dt))
                return fail("expected \"frames COUNT SECONDS\"");
            if (count < 1 || count > 1e9 || count != std::floor(count))
                return fail("the frame count must be 1 or more");
            if (dt < 0 || dt > 1) return fail("a frame step must be from 0 to 1 second");
            // A frame run leaves `lastTime` alone, so the order of times is checked from one
            // pointer step to the next, across the runs between them.
            result.script.lines.emplace_back(FrameRun{static_cast<int64_t>(count), static_cast<float>(dt)});
            continue;
        }

        double time = 0, x = 0, y = 0;
        if (w.size() != 4) return fail("expected \"SECONDS down|move|up X Y\" or \"frames COUNT SECONDS\"");
        if (!Number(w[0], time) || time < 0)
            return fail("\"" + std::string(w[0]) + "\" is not a time in seconds");
        // Equal times pass, and such steps keep their order in the file.
        if (time < lastTime)
            return fail("times must not go back (" + std::string(w[0]) + " comes after a later time)");
        PointerAction action;
        if (w[1] == "down")
            action = PointerAction::Down;
        else if (w[1] == "move")
            action = PointerAction::Move;
        else if (w[1] == "up")
            action = PointerAction::Up;
        else
            return fail("\"" + std::string(w[1]) + "\" is not down, move or up");
        if (!Number(w[2], x) || !Number(w[3], y)) return fail("the point needs two numbers");
        if (x < 0 || y < 0 || x > kInputDesignSize.x || y > kInputDesignSize.y)
            return fail("the point lies outside the 540x960 design space");
        lastTime = time;
        result.script.lines.emplace_back(
            PointerStep{time, action, {static_cast<float>(x), static_cast<float>(y)}});
    }
    return result;
}

InputScriptResult ReadInputScript(const std::string& path) {
    const FileText text = ReadRegularFile(path, kMaxInputScriptBytes);
    if (!text) {
        InputScriptResult r;
        const std::string notRegular = NotRegularFileReason(path);
        r.error = text.missing          ? "cannot read " + path
                  : !notRegular.empty() ? path + ": " + notRegular + ", not a file of pointer events"
                                        : path + ": " + text.error;
        return r;
    }
    InputScriptResult r = ParseInputScript(text.text);
    if (!r) r.error = path + ": " + r.error;
    return r;
}

}  // namespace ps
