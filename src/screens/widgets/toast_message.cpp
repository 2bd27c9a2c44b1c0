#include "screens/widgets/toast_message.h"

#include <string>
#include <utility>

#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/widgets/screen_panel.h"

namespace ps {

void ToastMessage::Show(ui::TextKey message) {
    if (!pill || !text) return;
    ui::Localize(*text, std::move(message));
    pill->SetActive(true);
    StopAllRoutines();
    StartRoutine(HideLater());
}

std::string_view ToastMessage::Shown() const {
    return pill && text && pill->activeInHierarchy() ? std::string_view(text->text()) : std::string_view();
}

void ToastMessage::OnDisable() {
    if (pill) pill->SetActive(false);
}

Routine ToastMessage::HideLater() {
    co_await WaitRealSeconds(kSeconds);
    if (pill) pill->SetActive(false);
}

ToastMessage& BuildToast(GameObject& parent, const ui::RectSpec& placement) {
    ToastMessage* toast = nullptr;
    parent.scene().CreateObject("Toast", &parent.transform(), [&](GameObject& o) {
        ui::EnsureRectTransform(o).SetSpec(placement);
        toast = &o.AddComponent<ToastMessage>();
    });
    const float h = placement.sizeDelta.y;
    ui::Image& pill = AddShape(toast->gameObject(), "Pill", {.anchorMin = {0, 0}, .anchorMax = {1, 1}},
                               ui::ImageShape::RoundedRect, {0.06f, 0.07f, 0.14f, 0.92f}, h * 0.5f);
    toast->pill = &pill.gameObject();
    toast->text =
        &AddCaption(pill.gameObject(), "Text",
                    {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-h * 0.6f, 0}}, {}, h * 0.44f);
    pill.gameObject().SetActive(false);
    return *toast;
}

}  // namespace ps
