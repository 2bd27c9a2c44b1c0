#pragma once
// Shared pieces of the game's screens: full-screen panels, dialog cards and captions.
#include <functional>
#include <string>

#include "platform/base/math.h"
#include "platform/ui/image.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/rect_layout.h"

namespace ps {

class GameObject;
class Transform;
namespace ui {
class Text;
}

class AnimatedUIButton;

namespace screen_look {
inline constexpr ps::Color kPanelShade{0.05f, 0.07f, 0.16f, 0.78f};
inline constexpr ps::Color kCard{0.16f, 0.18f, 0.30f, 1};
inline constexpr ps::Color kGreen = ps::Color::Hex(0x2ec27e);
inline constexpr ps::Color kBlue = ps::Color::Hex(0x3a86ff);
inline constexpr ps::Color kOrange = ps::Color::Hex(0xff9f1c);
inline constexpr ps::Color kRed = ps::Color::Hex(0xe63946);
inline constexpr ps::Color kGrey = ps::Color::Hex(0x6c757d);
inline constexpr ps::Color kGold = ps::Color::Hex(0xffd166);
/// The ring around texts that stand on the world (sky, clouds, towers): dark enough that white and
/// gold read at far above 4.5:1 against it.
inline constexpr ps::Color kTextOutline = ps::Color::Hex(0x14182b);
}  // namespace screen_look

/// A full-screen child `name` of `parent`. With a `shade` of alpha above 0 it carries an image that
/// takes every press (a modal screen); with alpha 0 it has no image and lets presses through.
ps::GameObject& BuildFullScreenPanel(ps::Transform& parent, const std::string& name, ps::Color shade);
/// A rounded card of `size` centred in `parent` at `position` (reference pixels), with an outline,
/// a shaded bottom lip and a lighter band across the top for its heading.
ps::GameObject& BuildCard(ps::GameObject& parent, const std::string& name, ps::Vector2 size,
                          ps::Vector2 position = {});
/// A shape image (not a press target) of `colour` placed by `rectSpec`, with `corner` rounding.
ps::ui::Image& AddShape(ps::GameObject& parent, const std::string& name, const ps::ui::RectSpec& rectSpec,
                        ps::ui::ImageShape shape, ps::Color colour, float corner = 0);
/// Where a card's heading stands: across the band at its top.
ps::ui::RectSpec CardHeading();
/// A caption (not a press target) of `fontSize` placed by `rectSpec`, in `colour`, showing the
/// string-table text `text` (none for an empty key: the code sets it). A longer text than the box
/// was made for wraps at spaces and shrinks, down to 0.6 of the size.
ps::ui::Text& AddCaption(ps::GameObject& parent, const std::string& name, const ps::ui::RectSpec& rectSpec,
                         ps::ui::TextKey text, float fontSize, ps::Color colour = ps::Color::White());
/// A game button (press animation and click sound) whose click runs `onClick`.
AnimatedUIButton& AddGameButton(ps::GameObject& parent, const std::string& name,
                                const ps::ui::RectSpec& rectSpec, ps::ui::TextKey caption, ps::Color colour,
                                std::function<void()> onClick, float fontSize = 56);
/// The screens' one way back: a blue game button "Back" with a left arrow, placed by `rectSpec`.
AnimatedUIButton& AddBackButton(ps::GameObject& parent, const ps::ui::RectSpec& rectSpec,
                                std::function<void()> onClick);
/// Where a full screen's back button stands: the top left corner.
inline constexpr ps::ui::RectSpec kBackCorner{
    .anchorMin = {0, 1}, .anchorMax = {0, 1}, .anchoredPosition = {110, -110}, .sizeDelta = {150, 120}};
/// A pill `name` of `colour` placed by `rectSpec` under `parent`: a video icon and "AD" (not a press target).
ps::GameObject& AddAdMark(ps::GameObject& parent, const std::string& name, const ps::ui::RectSpec& rectSpec,
                          ps::Color colour);
/// A small "AD" badge at the top right corner of `button`, hidden on levels without ads.
ps::GameObject& AddAdBadge(AnimatedUIButton& button);
/// A modal panel with a title and a back button that switches the panel off (or runs `onBack`).
ps::GameObject& BuildPlaceholderPanel(ps::Transform& parent, const std::string& name, ps::ui::TextKey title,
                                      std::function<void()> onBack = {});

}  // namespace ps
