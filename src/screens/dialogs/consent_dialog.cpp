#include "screens/dialogs/consent_dialog.h"

#include "data/privacy_consent.h"
#include "platform/core/container.h"
#include "platform/core/scene.h"
#include "platform/files/data_dir.h"
#include "platform/log/log.h"
#include "platform/sdk/house_ad_layout.h"
#include "platform/services/device.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/widgets/animated_ui_button.h"
#include "screens/widgets/privacy_page_button.h"
#include "screens/widgets/screen_panel.h"

namespace ps {

void ConsentDialog::Inject(ps::Container& container) {
    consent = container.TryResolve<PrivacyConsent>();
    device = container.TryResolve<ps::Device>();
}

void ConsentDialog::AskIfUnanswered() {
    asked = consent && !consent->Answered();
    gameObject().SetActive(asked);
    if (asked) ps::log::Info("Privacy: the question is put to the player");
}

void ConsentDialog::Accept() {
    AnswerWith(true);
}

void ConsentDialog::Decline() {
    AnswerWith(false);
}

void ConsentDialog::AnswerWith(bool granted) {
    if (consent) consent->SetAnswer(granted ? ConsentAnswer::Granted : ConsentAnswer::Denied);
    gameObject().SetActive(false);
}

ConsentDialog& BuildConsentDialog(ps::Scene& scene, ps::Transform* parent) {
    ConsentDialog* dialog = nullptr;
    scene.CreateObject("ConsentDialog", parent, [&](ps::GameObject& root) {
        ps::ui::EnsureRectTransform(root);  // before the children, so they lay out inside it
        ps::house_ad_layout::MakeCanvas(root, kConsentDialogSortingOrder);
        dialog = &root.AddComponent<ConsentDialog>();
        ps::GameObject& shade = BuildFullScreenPanel(root.transform(), "Shade", screen_look::kPanelShade);
        ps::GameObject& card = BuildCard(shade, "Card", {960, 1380});
        AddCaption(card, "Title", CardHeading(), {"consent.title"}, 80, screen_look::kGold);
        AddCaption(card, "Message", {.anchoredPosition = {0, 150}, .sizeDelta = {820, 700}},
                   {"consent.message"}, 46);
        AddPrivacyPageButton(card, {.anchoredPosition = {0, -290}, .sizeDelta = {560, 110}},
                             dialog->PageOpener());
        // The two answers look alike and weigh the same.
        AddGameButton(card, "Decline", {.anchoredPosition = {-215, -500}, .sizeDelta = {390, 150}},
                      {"consent.decline"}, screen_look::kBlue, [dialog] { dialog->Decline(); });
        AddGameButton(card, "Accept", {.anchoredPosition = {215, -500}, .sizeDelta = {390, 150}},
                      {"consent.accept"}, screen_look::kBlue, [dialog] { dialog->Accept(); });
    });
    dialog->AskIfUnanswered();
    return *dialog;
}

}  // namespace ps
