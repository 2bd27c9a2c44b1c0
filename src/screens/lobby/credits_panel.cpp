#include "screens/lobby/credits_panel.h"

#include <cctype>
#include <cmath>
#include <exception>

#include "platform/core/scene.h"
#include "platform/files/data_dir.h"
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

constexpr float kColumnWidth = 800;
constexpr float kCreditsViewHeight = 1160;
constexpr float kBodySize = 38, kHeadingSize = 54;

}  // namespace

std::string CreditUseKey(std::string_view name) {
    std::string key = "credits.use.";
    bool gap = false;
    for (const char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            if (gap && key.back() != '.') key += '_';
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            gap = false;
        } else {
            gap = true;
        }
    }
    return key;
}

std::vector<CreditsBlock> CreditsBlocks(const Credits& credits, std::string_view build) {
    std::vector<CreditsBlock> blocks;
    // Names and copyrights stand as written; what each is for is translated where a table has it.
    const auto entry = [&](const CreditEntry& e) {
        std::vector<i18n::TextArg> args{i18n::Arg("name", e.name),
                                        i18n::KeyArg("use", CreditUseKey(e.name), e.use),
                                        i18n::Arg("copyright", e.copyright)};
        if (e.license == "public domain") {
            blocks.push_back({{"credits.entry_public_domain", std::move(args)}});
        } else {
            args.push_back(i18n::Arg("licence", e.license));
            blocks.push_back({{"credits.entry", std::move(args)}});
        }
    };
    // The name as written (no table has a key for it).
    blocks.push_back(
        {{.key = "credits." + std::to_string(blocks.size()), .fallback = credits.game.name}, true});
    if (!credits.game.use.empty())
        blocks.push_back({{.key = CreditUseKey(credits.game.name), .fallback = credits.game.use}});
    blocks.push_back(
        {{"credits.game_licence",
          {i18n::Arg("copyright", credits.game.copyright), i18n::Arg("licence", credits.game.license)}}});
    const std::vector<CreditEntry> used = CreditsOfBuild(credits, std::string(build));
    for (const std::string_view kind : {"font", "library"}) {
        blocks.push_back({{kind == "font" ? "credits.fonts" : "credits.libraries"}, true});
        for (const CreditEntry& e : used)
            if (e.kind == kind) entry(e);
    }
    blocks.push_back({{"credits.licence_texts"}});
    return blocks;
}

void CreditsPanel::OnEnable() {
    // Each block as tall as its lines at the text size in use (a little over the display font's half
    // em a glyph), so the column scrolls over all of it.
    const float scale = ps::ui::Text::TextScale();
    for (ps::ui::Text* block : blocks) {
        const float size = block->fontSize() * scale;
        // Cyrillic letters (UTF-8 lead bytes D0-D3) are a fifth wider than Latin ones on average.
        float glyphs = 0;
        for (unsigned char c : block->text())
            glyphs += (c & 0xC0) == 0x80 ? 0.0f : c >= 0xD0 && c <= 0xD3 ? 1.2f : 1.0f;
        const float lines = std::max(1.0f, std::ceil(glyphs * size * 0.5f / kColumnWidth));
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

    std::vector<CreditsBlock> blocks;
    try {
#ifdef __EMSCRIPTEN__
        blocks = CreditsBlocks(ReadCredits(ps::ResolveAssetsDir()), "browser");
#else
        blocks = CreditsBlocks(ReadCredits(ps::ResolveAssetsDir()), "desktop");
#endif
    } catch (const std::exception& e) {
        ps::log::Warning(std::string("The credits cannot be shown: ") + e.what());
    }
    int index = 0;
    for (const CreditsBlock& block : blocks) {
        ps::ui::Text& text =
            AddCaption(content, "Block" + std::to_string(index), {.sizeDelta = {kColumnWidth, 60}},
                       block.text, block.heading ? kHeadingSize : kBodySize,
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
