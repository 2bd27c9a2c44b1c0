#include "platform/ui/debug_console_overlay.h"

#include "platform/base/debug_console.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace ps::ui {

namespace {

constexpr Color kPanel{0.04f, 0.05f, 0.10f, 0.92f};
constexpr Color kInputBox{0.13f, 0.15f, 0.24f, 1};
constexpr Color kAccent = Color::Hex(0x8bd3ff);
constexpr Color kMuted{0.70f, 0.74f, 0.82f, 1};
constexpr Color kOk = Color::Hex(0x7ee787);
constexpr Color kError = Color::Hex(0xff7b72);
constexpr float kLine = 52;

GameObject& Child(GameObject& parent, const char* name, const RectSpec& placement) {
    GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    EnsureRectTransform(o).SetSpec(placement);
    return o;
}

// Adds one row of text `top` units below the parent's upper edge, as wide as the parent less 60,
// which the centred pivot splits into 30 on each side.
Text& Line(GameObject& parent, const char* name, float top, float size, Color colour) {
    GameObject& o = Child(parent, name,
                          {.anchorMin = {0, 1},
                           .anchorMax = {1, 1},
                           .pivot = {0.5f, 1},
                           .anchoredPosition = {0, -top},
                           .sizeDelta = {-60, kLine}});
    Text& text = o.AddComponent<Text>();
    text.SetFontSize(size);
    text.SetAlignment(TextAlignment::MiddleLeft);
    text.SetColor(colour);
    text.SetRaycastTarget(false);
    return text;
}

}  // namespace

void DebugConsoleOverlay::Awake() {
    GameObject& root = gameObject();
    EnsureRectTransform(root);
    root.AddComponent<Canvas>().SetSortingOrder(kSortingOrder);

    // A full-screen catcher so the game under the console gets no press while it is open.
    panel_ = &Child(root, "ConsolePanel", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    Image& shade = panel_->AddComponent<Image>();
    shade.SetColor({0, 0, 0, 0.35f});
    GameObject& box =
        Child(*panel_, "ConsoleBox",
              {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .sizeDelta = {0, 1000}});
    Image& back = box.AddComponent<Image>();
    back.SetColor(kPanel);
    back.SetRaycastTarget(false);

    Line(box, "ConsoleTitle", 30, 44, kAccent).SetText("Debug console");
    Text& hint = Line(box, "ConsoleHint", 30, 30, kMuted);
    hint.SetAlignment(TextAlignment::MiddleRight);
    hint.SetText("Tab completes   ` or F1 closes");
    for (size_t i = 0; i < kListLines; ++i)
        list_[i] = &Line(box, "ConsoleCommand", 100 + kLine * static_cast<float>(i), 36, kMuted);

    GameObject& field = Child(box, "ConsoleInputBox",
                              {.anchorMin = {0, 1},
                               .anchorMax = {1, 1},
                               .pivot = {0.5f, 1},
                               .anchoredPosition = {0, -(110 + kLine * kListLines)},
                               .sizeDelta = {-40, 70}});
    Image& fieldBack = field.AddComponent<Image>();
    fieldBack.SetShape(ImageShape::RoundedRect);
    fieldBack.SetCornerRadius(14);
    fieldBack.SetColor(kInputBox);
    fieldBack.SetRaycastTarget(false);
    input_ = &Line(field, "ConsoleInput", 9, 42, Color::White());

    for (size_t i = 0; i < kResultLines; ++i)
        results_[i] =
            &Line(box, "ConsoleResult",
                  200 + kLine * static_cast<float>(kListLines) + kLine * static_cast<float>(i), 36, kOk);
    panel_->SetActive(false);
}

void DebugConsoleOverlay::SetOpen(bool open) {
    if (open == open_) return;
    open_ = open;
    if (panel_) panel_->SetActive(open);
    line_.clear();
    // One past the last entry, so the first Up brings the newest line.
    if (console) historyCursor_ = console->history().size();
    dirty_ = true;
}

bool DebugConsoleOverlay::TookEscape() const {
    return escapeFrame_ == engine().time().frameCount;
}

void DebugConsoleOverlay::Update() {
    const Input& input = engine().input();
    if (open_ && input.GetKeyDown(Key::Escape)) escapeFrame_ = engine().time().frameCount;
    if (input.GetKeyDown(Key::Backquote) || input.GetKeyDown(Key::F1) ||
        (open_ && input.GetKeyDown(Key::Escape))) {
        SetOpen(!open_ && !input.GetKeyDown(Key::Escape));
        if (dirty_) Refresh();
        return;
    }
    if (!open_ || !console) return;

    for (const char c : input.typedText())
        if (c != '`' && c != '\n' && c != '\r') line_ += c, dirty_ = true;
    if (input.GetKeyDown(Key::Backspace) && !line_.empty()) {
        // Remove one whole UTF-8 character.
        do line_.pop_back();
        while (!line_.empty() && (static_cast<unsigned char>(line_.back()) & 0xC0) == 0x80);
        dirty_ = true;
    }
    const auto& history = console->history();
    if (input.GetKeyDown(Key::Up) && historyCursor_ > 0) line_ = history[--historyCursor_], dirty_ = true;
    if (input.GetKeyDown(Key::Down) && historyCursor_ < history.size()) {
        ++historyCursor_;
        line_ = historyCursor_ < history.size() ? history[historyCursor_] : std::string();
        dirty_ = true;
    }
    if (input.GetKeyDown(Key::Tab)) line_ = console->Complete(line_), dirty_ = true;
    if (input.GetKeyDown(Key::Enter)) Run();
    if (dirty_) Refresh();
}

void DebugConsoleOverlay::Run() {
    if (line_.empty()) return;
    const ConsoleResult result = console->Execute(line_);
    Print(result.ok ? "> " + result.message : result.message, result.ok);
    line_.clear();
    historyCursor_ = console->history().size();
    dirty_ = true;
}

void DebugConsoleOverlay::Print(std::string message, bool ok) {
    // Shifts from the end so that no entry is overwritten before it has moved; the oldest drops
    // out and slot 0 takes the newest.
    for (size_t i = kResultLines - 1; i > 0; --i) {
        resultTexts_[i] = std::move(resultTexts_[i - 1]);
        resultOk_[i] = resultOk_[i - 1];
    }
    resultTexts_[0] = std::move(message);
    resultOk_[0] = ok;
}

void DebugConsoleOverlay::Refresh() {
    dirty_ = false;
    if (!input_) return;
    input_->SetText("> " + line_ + "_");
    const size_t shown = console ? console->commands().size() : 0;
    for (size_t i = 0; i < kListLines; ++i) {
        if (i < shown) {
            const ConsoleCommand& c = console->commands()[i];
            list_[i]->SetText(ConsoleUsage(c) + "  -  " + c.description);
        } else {
            // Rows without a command are written too, or text from an earlier Refresh would
            // remain.
            list_[i]->SetText(i == 0 ? "No commands registered" : "");
        }
    }
    for (size_t i = 0; i < kResultLines; ++i) {
        results_[i]->SetText(resultTexts_[i]);
        // Slots not yet used count as failed, which does not show on empty text.
        results_[i]->SetColor(resultOk_[i] ? kOk : kError);
    }
}

}  // namespace ps::ui
