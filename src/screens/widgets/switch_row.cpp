#include "screens/widgets/switch_row.h"

#include <utility>

#include "platform/core/game_object.h"
#include "screens/widgets/animated_ui_button.h"
#include "screens/widgets/screen_panel.h"

namespace ps {

void SwitchButtons::Show(bool isOn) const {
    if (ps::GameObject* o = on.Get()) o->SetActive(isOn);
    if (ps::GameObject* o = off.Get()) o->SetActive(!isOn);
}

SwitchButtons AddSwitchRow(ps::GameObject& card, const std::string& name, const char* labelKey,
                           const SwitchRowPlace& place, std::function<void(bool)> set) {
    AddCaption(card, name,
               {.anchoredPosition = {place.labelX, place.y}, .sizeDelta = {place.labelWidth, 110}},
               {labelKey}, 56);
    const ps::ui::RectSpec button{.anchoredPosition = {place.buttonX, place.y},
                                  .sizeDelta = {place.buttonWidth, 110}};
    SwitchButtons buttons;
    buttons.on =
        AddGameButton(card, name + "On", button, {"common.on"}, screen_look::kGreen, [set] { set(false); })
            .gameObject()
            .Ref();
    buttons.off = AddGameButton(card, name + "Off", button, {"common.off"}, screen_look::kGrey,
                                [set = std::move(set)] { set(true); })
                      .gameObject()
                      .Ref();
    return buttons;
}

}  // namespace ps
