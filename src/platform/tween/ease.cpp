/*
 * Maps eases to their data names and back by scanning one shared table, so both directions agree.
 * An Ease added to the enum needs a row here, or EaseName reports it as "Linear".
 */
#include "platform/tween/ease.h"

#include <array>
#include <utility>

namespace ps {

namespace {
constexpr std::array<std::pair<Ease, std::string_view>, 17> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
}};
}  // namespace

std::string_view EaseName(Ease e) noexcept {
    for (const auto& [ease, name] : kNames)
        if (ease == e) return name;
    return "Linear";
}

// The comparison is case-sensitive: "inquad" yields nothing, leaving the choice of a fallback to
// the caller.
std::optional<Ease> EaseFromName(std::string_view name) noexcept {
    for (const auto& [ease, n] : kNames)
        if (n == name) return ease;
    return std::nullopt;
}

}  // namespace ps
