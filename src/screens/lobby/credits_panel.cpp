#include "screens/lobby/credits_panel.h"

#include <cmath>

#include "platform/core/scene.h"
#include "platform/files/data_dir.h"
#include "platform/files/regular_file.h"
#include "platform/log/log.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "screens/widgets/animated_ui_button.h"
#include "screens/widgets/screen_panel.h"

namespace ps {

namespace {

constexpr std::size_t kMaxCreditsBytes = 256 * 1024;
constexpr float kColumnWidth = 800;
constexpr float kCreditsViewHeight = 1160;
constexpr float kBodySize = 38, kHeadingSize = 54;

}  // namespace

std::filesystem::path CreditsFile() {
    return ps::ResolveAssetsDir() / "credits" / "credits.txt";
}

std::vector<CreditsBlock> ReadCredits(std::string_view text) {
    std::vector<CreditsBlock> blocks;
    std::string paragraph;
    const auto end = [&] {
        if (!paragraph.empty()) blocks.push_back({paragraph, false});
        paragraph.clear();
    };
    size_t at = 0;
    while (at <= text.size()) {
        size_t next = text.find('\n', at);
        if (next == std::string_view::npos) next = text.size();
        std::string_view line = text.substr(at, next - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.rfind("# ", 0) == 0) {
            end();
            blocks.push_back({std::string(line.substr(2)), true});
        } else if (line.find_first_not_of(" \t") == std::string_view::npos) {
            end();
        } else {
            if (!paragraph.empty()) paragraph += ' ';
            paragraph += line;
        }
        at = next + 1;
    }
    end();
    return blocks;
}

void CreditsPanel::OnEnable() {
    // Each block as tall as its lines at the text size in use (a little over the display font's half
    // em a glyph), so the column scrolls over all of it.
    const float scale = ps::ui::Text::TextScale();
    for (ps::ui::Text* block : blocks) {
        const float size = block->fontSize() * scale;
        int glyphs = 0;
        for (unsigned char c : block->text()) glyphs += (c & 0xC0) != 0x80;
        const float lines =
            std::max(1.0f, std::ceil(static_cast<float>(glyphs) * size * 0.5f / kColumnWidth));
        auto& rect = ps::ui::EnsureRectTransform(block->gameObject());
        rect.SetSizeDelta({kColumnWidth, size * (1.15f * lines + 0.35f)});
    }
    if (column) column->Arrange();
    if (scroll) {
        scroll->StopMovement();
        scroll->SetNormalizedPosition({0, 1});
    }
}

ps::GameObject& BuildCreditsPanel(ps::GameObject& settings) {
    ps::GameObject& root =
        BuildFullScreenPanel(settings.transform(), "CreditsPanel", screen_look::kPanelShade);
    CreditsPanel& panel = root.AddComponent<CreditsPanel>();
    ps::GameObject& card = BuildCard(root, "Card", {960, 1680}, {0, 40});  // clear of the banner
    AddCaption(card, "Title", CardHeading(), {"settings.credits"}, 72, screen_look::kGold);
    ps::GameObject& viewport =
        root.scene().CreateObject("Viewport", &card.transform(), [](ps::GameObject& o) {
            ps::ui::EnsureRectTransform(o).SetSpec(
                {.anchoredPosition = {0, 30}, .sizeDelta = {kColumnWidth + 40, kCreditsViewHeight}});
            o.AddComponent<ps::ui::Image>().SetColor({0, 0, 0, 0});  // takes the drag
            o.AddComponent<ps::ui::RectMask2D>();
        });
    ps::GameObject& content =
        root.scene().CreateObject("Content", &viewport.transform(), [&](ps::GameObject& o) {
            ps::ui::EnsureRectTransform(o).SetSpec({.anchorMin = {0.5f, 1},
                                                    .anchorMax = {0.5f, 1},
                                                    .pivot = {0.5f, 1},
                                                    .sizeDelta = {kColumnWidth, 100}});
            auto& layout = o.AddComponent<ps::ui::LayoutGroup>();
            layout.direction = ps::ui::LayoutDirection::Vertical;
            layout.spacing = {0, 18};
            layout.padding = {.top = 10, .bottom = 30};
            layout.fitToContent = true;
            panel.column = &layout;
        });
    auto& scroll = viewport.AddComponent<ps::ui::ScrollRect>();
    scroll.horizontal = false;
    scroll.vertical = true;
    scroll.SetContent(&ps::ui::EnsureRectTransform(content));
    panel.scroll = &scroll;

    const ps::FileText file = ps::ReadRegularFile(CreditsFile(), kMaxCreditsBytes);
    if (!file)
        ps::log::Warning("The credits cannot be read from " + CreditsFile().string() + ": " + file.error);
    int index = 0;
    for (const CreditsBlock& block : ReadCredits(file ? std::string_view(file.text) : std::string_view())) {
        // The credits are the file's own words, in the language they were written in.
        ps::ui::Text& text =
            AddCaption(content, "Block" + std::to_string(index), {.sizeDelta = {kColumnWidth, 60}},
                       {.key = "credits." + std::to_string(index), .fallback = block.text},
                       block.heading ? kHeadingSize : kBodySize,
                       block.heading ? screen_look::kGold : ps::Color::White());
        text.SetAlignment(block.heading ? ps::ui::TextAlignment::MiddleLeft
                                        : ps::ui::TextAlignment::UpperLeft);
        panel.blocks.push_back(&text);
        ++index;
    }
    ps::GameObject* rootObject = &root;
    AddGameButton(card, "Back", {.anchoredPosition = {0, -700}, .sizeDelta = {400, 130}}, {"common.back"},
                  screen_look::kBlue, [rootObject] { rootObject->SetActive(false); });
    root.SetActive(false);
    return root;
}

}  // namespace ps
