#include "screens/lobby/privacy_panel.h"

#include "data/game_data_manager.h"
#include "data/privacy_consent.h"
#include "platform/core/container.h"
#include "platform/core/scene.h"
#include "platform/sdk/personal_data.h"
#include "platform/services/device.h"
#include "platform/ui/text.h"
#include "screens/widgets/animated_ui_button.h"
#include "screens/widgets/privacy_page_button.h"
#include "screens/widgets/screen_panel.h"

namespace ps {

void PrivacyPanel::Inject(ps::Container& container) {
    consent = container.TryResolve<PrivacyConsent>();
    device = container.TryResolve<ps::Device>();
}

void PrivacyPanel::OnEnable() {
    share.Show(consent && consent->Granted());
}

void PrivacyPanel::Share(bool on) {
    if (consent) consent->SetAnswer(on ? ConsentAnswer::Granted : ConsentAnswer::Denied);
    share.Show(on);
}

void PrivacyPanel::AskToDelete() {
    if (ps::GameObject* dialog = deleteDialog.Get()) dialog->SetActive(true);
}

void DeleteDataDialog::Inject(ps::Container& container) {
    personal = container.TryResolve<ps::PersonalData>();
}

void DeleteDataDialog::OnEnable() {
    SetResetProgress(false);
}

void DeleteDataDialog::SetResetProgress(bool on) {
    reset = on;
    resetProgress.Show(on);
    if (ps::GameObject* line = warning.Get()) line->SetActive(on);
}

void DeleteDataDialog::Confirm() {
    if (personal) personal->Erase();
    if (reset)
        if (GameDataManager* data = GameDataManager::Instance()) data->ResetProgress();
    if (ps::GameObject* line = progressLine.Get()) line->SetActive(reset);
    if (ps::GameObject* notice = done.Get()) notice->SetActive(true);
}

namespace {

// The notice that the deletion is done, over the dialog; its button closes both.
ps::GameObject& BuildDoneNotice(ps::GameObject& dialog, DeleteDataDialog& owner) {
    ps::GameObject& root = BuildFullScreenPanel(dialog.transform(), "Deleted", screen_look::kPanelShade);
    ps::GameObject& card = BuildCard(root, "Card", {900, 760});
    AddCaption(card, "Title", CardHeading(), {"delete.done_title"}, 64, screen_look::kGold);
    AddCaption(card, "Message", {.anchoredPosition = {0, 20}, .sizeDelta = {780, 170}},
               {"delete.done_message"}, 44);
    owner.progressLine =
        AddCaption(card, "Progress", {.anchoredPosition = {0, -130}, .sizeDelta = {780, 110}},
                   {"delete.progress_reset"}, 42, screen_look::kGold)
            .gameObject()
            .Ref();
    ps::GameObject* rootObject = &root;
    ps::GameObject* dialogObject = &dialog;
    AddGameButton(card, "OK", {.anchoredPosition = {0, -280}, .sizeDelta = {360, 130}}, {"common.ok"},
                  screen_look::kBlue, [rootObject, dialogObject] {
                      rootObject->SetActive(false);
                      dialogObject->SetActive(false);
                  });
    root.SetActive(false);
    return root;
}

ps::GameObject& BuildDeleteDialog(ps::GameObject& panel) {
    ps::GameObject& root = BuildFullScreenPanel(panel.transform(), "DeleteData", screen_look::kPanelShade);
    DeleteDataDialog& dialog = root.AddComponent<DeleteDataDialog>();
    DeleteDataDialog* self = &dialog;
    ps::GameObject& card = BuildCard(root, "Card", {960, 1320});
    AddCaption(card, "Title", CardHeading(), {"delete.title"}, 72, screen_look::kGold);
    AddCaption(card, "Message", {.anchoredPosition = {0, 250}, .sizeDelta = {820, 440}}, {"delete.message"},
               44);
    dialog.resetProgress =
        AddSwitchRow(card, "ResetProgress", "delete.reset_progress",
                     {.y = -60, .labelX = -150, .labelWidth = 540, .buttonX = 310, .buttonWidth = 220},
                     [self](bool on) { self->SetResetProgress(on); });
    dialog.warning = AddCaption(card, "Warning", {.anchoredPosition = {0, -210}, .sizeDelta = {820, 140}},
                                {"delete.reset_warning"}, 42, ps::Color::Hex(0xff8a8a))
                         .gameObject()
                         .Ref();
    ps::GameObject* rootObject = &root;
    AddGameButton(card, "Cancel", {.anchoredPosition = {-215, -470}, .sizeDelta = {390, 140}},
                  {"common.cancel"}, screen_look::kGrey, [rootObject] { rootObject->SetActive(false); });
    AddGameButton(card, "Delete", {.anchoredPosition = {215, -470}, .sizeDelta = {390, 140}},
                  {"delete.confirm"}, screen_look::kRed, [self] { self->Confirm(); });
    dialog.done = BuildDoneNotice(root, dialog).Ref();
    root.SetActive(false);
    return root;
}

}  // namespace

ps::GameObject& BuildPrivacyPanel(ps::GameObject& settings) {
    ps::GameObject& root =
        BuildFullScreenPanel(settings.transform(), "PrivacyPanel", screen_look::kPanelShade);
    PrivacyPanel& panel = root.AddComponent<PrivacyPanel>();
    PrivacyPanel* self = &panel;
    ps::GameObject& card = BuildCard(root, "Card", {960, 1400});
    AddCaption(card, "Title", CardHeading(), {"privacy.title"}, 80, screen_look::kGold);
    AddCaption(card, "Explain", {.anchoredPosition = {0, 330}, .sizeDelta = {820, 330}}, {"privacy.explain"},
               42);
    panel.share =
        AddSwitchRow(card, "Share", "privacy.share",
                     {.y = 70, .labelX = -150, .labelWidth = 540, .buttonX = 310, .buttonWidth = 220},
                     [self](bool on) { self->Share(on); });
    AddPrivacyPageButton(card, {.anchoredPosition = {0, -90}, .sizeDelta = {600, 110}}, panel.PageOpener());
    AddGameButton(
        card, "DeleteMyData", {.anchoredPosition = {0, -250}, .sizeDelta = {640, 130}}, {"privacy.delete"},
        screen_look::kRed, [self] { self->AskToDelete(); }, 50);
    ps::GameObject* rootObject = &root;
    AddGameButton(card, "Back", {.anchoredPosition = {0, -500}, .sizeDelta = {400, 130}}, {"common.back"},
                  screen_look::kBlue, [rootObject] { rootObject->SetActive(false); });
    panel.deleteDialog = BuildDeleteDialog(root).Ref();
    root.SetActive(false);
    return root;
}

}  // namespace ps
