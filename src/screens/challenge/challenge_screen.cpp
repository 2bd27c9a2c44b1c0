#include "screens/challenge/challenge_screen.h"

#include <cmath>
#include <string>

#include "ads/ads_trigger_manager.h"
#include "analytics/tracking_manager.h"
#include "battle/controllers/enemy_controller.h"
#include "battle/session/game_manager.h"
#include "data/game_data_manager.h"
#include "model/ad_placements.h"
#include "model/level.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/text_label.h"
#include "platform/tween/tween_targets.h"
#include "platform/ui/image.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/model_view.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/appearance/character_appearance.h"
#include "screens/ui_manager.h"
#include "screens/widgets/animated_ui_button.h"

namespace ps {

namespace {

// Interactable or not, its image faded to `alpha` in `seconds`.
void SetStepButton(AnimatedUIButton* button, bool interactable, float alpha, float seconds) {
    if (!button) return;
    button->SetInteractable(interactable);
    if (ps::ui::Image* image = button->GetComponent<ps::ui::Image>())
        ps::tween::FadeTo(*image, alpha, seconds);
}

// The model's power label, if it has one.
void ShowPower(ps::GameObject& model, float power) {
    if (ps::TextLabel* label = model.GetComponentInChildren<ps::TextLabel>()) {
        label->SetText(std::to_string(static_cast<int>(std::nearbyint(power))));
        label->SetEnabled(true);
    }
}

}  // namespace

void ChallengeScreen::Awake() {
    Wire();
}

void ChallengeScreen::Wire() {
    if (wired || !buttonPlay || !buttonLeft || !buttonRight) return;
    wired = true;
    playClick = buttonPlay->onClick.Subscribe([this] { OnButtonPlayClicked(); });
    leftClick = buttonLeft->onClick.Subscribe([this] { OnButtonLeftClicked(); });
    rightClick = buttonRight->onClick.Subscribe([this] { OnButtonRightClicked(); });
}

void ChallengeScreen::OnDestroy() {
    playClick.Reset();
    leftClick.Reset();
    rightClick.Reset();
}

void ChallengeScreen::OnEnable() {
    Wire();
    if (!built) BuildPages();
    for (CharacterAppearance* look : heroLooks) look->SetSelectedEquipment();
    ReportPage();
}

void ChallengeScreen::BuildPages() {
    built = true;
    GameDataManager* data = GameDataManager::Instance();
    ps::Engine* engine = &this->engine();
    float x = 0;
    if (data && challengeModelPosition) {
        const ps::Prefab* hero = data->GetCharacterPrefab("character_2");
        for (const Data::Config::ChallengeDataItem& item : data->ChallengeData().items) {
            const Level* level = data->GetLevelData(item.level);
            if (!level || !level->boss.hasBoss) continue;  // no page without a boss
            const ps::Vector3 base = challengeModelPosition->position();
            if (hero) {
                ps::GameObject& model =
                    engine->pool().Spawn(*hero, base, ps::Quaternion::Identity(), challengeModelPosition);
                model.transform().SetLocalScale({1, 1, 1});
                model.transform().SetLocalPosition({x, 0, 0});
                ShowPower(model, level->StartPoint);
                if (auto* look = model.GetComponent<CharacterAppearance>()) heroLooks.push_back(look);
            }
            if (const ps::Prefab* boss = data->GetInteractObjPrefab(level->boss.bossObj.PrefabId)) {
                ps::GameObject& model = engine->pool().Spawn(*boss, base, ps::Quaternion::Identity());
                // A pooled boss may come back as the last level left it: thrown away, in pieces.
                if (auto* enemy = model.GetComponent<EnemyController>()) enemy->StandUp();
                model.transform().SetParent(challengeModelPosition, true);
                model.transform().SetLocalScale({1, 1, 1});
                model.transform().SetLocalPosition({x + kBossOffset, 0, 0});
                ShowPower(model, level->boss.bossObj.GamePoint.Point);
            }
            if (buildPageArt && content) buildPageArt(*content, maxIndex);
            ++maxIndex;
            maxRight += kPageStep;
            x += kModelStep;
        }
    }
    if (content) content->SetSizeDelta({maxRight, content->sizeDelta().y});
    ShowPageTexts(currentIndex);
    SetStepButton(buttonLeft, false, kDimmedAlpha, 0.01f);
    // The right button starts as built; with a single page there is nowhere to go.
    if (maxIndex <= 1) SetStepButton(buttonRight, false, kDimmedAlpha, 0.01f);
}

void ChallengeScreen::ShowPageTexts(int index) {
    GameDataManager* data = GameDataManager::Instance();
    if (!data) return;
    const auto& items = data->ChallengeData().items;
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    const Level* level = data->GetLevelData(items[static_cast<size_t>(index)].level);
    if (textReward)
        textReward->SetText(level && !level->Rewards.empty() ? std::to_string(level->Rewards.front().Amount)
                                                             : "");
    if (textLevel) ps::ui::Localize(*textLevel, "common.level", {i18n::Arg("level", index + 1)});
}

void ChallengeScreen::ReportPage() {
    if (TrackingManager* tracking = scene().FindObjectOfType<TrackingManager>())
        tracking->LogAdPromote.Invoke(AdPlacements::ChallengeViewLevel, TrackingManager::SessionText(),
                                      currentIndex);
}

void ChallengeScreen::OnButtonLeftClicked() {
    if (!buttonLeft || !buttonLeft->interactable()) return;
    --currentIndex;
    ReportPage();
    ShowPageTexts(currentIndex);
    SetStepButton(buttonRight, true, 1, 0.3f);
    if (content)
        ps::tween::AnchorPosTo(
            *content, {10 - kPageStep * static_cast<float>(currentIndex), content->anchoredPosition().y},
            0.5f);
    if (currentIndex <= 0)
        SetStepButton(buttonLeft, false, kDimmedAlpha, 0.3f);
    else
        SetStepButton(buttonLeft, true, 1, 0.3f);
}

void ChallengeScreen::OnButtonRightClicked() {
    if (!buttonRight || !buttonRight->interactable()) return;
    ++currentIndex;
    ReportPage();
    ShowPageTexts(currentIndex);
    SetStepButton(buttonLeft, true, 1, 0.3f);
    if (content)
        ps::tween::AnchorPosTo(
            *content, {-kPageStep * static_cast<float>(currentIndex) - 60, content->anchoredPosition().y},
            0.5f);
    if (currentIndex < maxIndex - 1)
        SetStepButton(buttonRight, true, 1, 0.3f);
    else
        SetStepButton(buttonRight, false, kDimmedAlpha, 0.3f);
}

void ChallengeScreen::OnButtonPlayClicked() {
    EconomyAds* ads = GameManager::AdsTriggerManager();
    if (!ads) ads = ps::Current<EconomyAds>();
    const ps::ObjectRef self = gameObject().Ref();
    auto start = [self, this] {
        if (!self.Get()) return;
        if (UIManager* ui = UIManager::Instance()) ui->StartGameWithChallenge(currentIndex);
        gameObject().SetActive(false);
    };
    if (!ads) {
        start();
        return;
    }
    ads->ShowRewardedAds(
        AdPlacements::ChallengePlay, start, [] {}, "", false);
}

void ChallengeScreen::Update() {
    if (!modelView || !content || !challengeModelPosition) return;
    // Page i lies at strip x = -753 i; its hero stands 10 i world units along, its boss 5 further.
    const ps::Vector3 base = challengeModelPosition->position();
    const float page = -content->anchoredPosition().x / kPageStep;
    modelView->worldCenter = {base.x + page * kModelStep + kBossOffset * 0.5f, modelView->worldCenter.y};
}

}  // namespace ps
