#include "screens/widgets/bind_text_with_gold.h"

#include <cmath>

#include "data/game_data_manager.h"
#include "platform/core/engine.h"
#include "platform/i18n/strings.h"
#include "platform/log/log.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_targets.h"
#include "platform/ui/text.h"
#include "screens/widgets/game_session_link.h"
#include "screens/widgets/number_texts.h"

namespace ps {

void BindTextWithGold::Awake() {
    goldText_ = GetComponent<ps::ui::Text>();
    if (!goldText_)
        ps::log::Warning("BindTextWithGold on \"" + gameObject().name + "\" has no Text to write");
    if (GameDataManager* data = GameDataManager::Instance())
        goldChange_ = data->onGoldChange.Subscribe([this] { Refresh(); });
    if (i18n::Strings* strings = engine().container().TryResolve<i18n::Strings>()) {
        strings_ = strings;
        languageChanged_ = strings->onLanguageChanged.Subscribe([this] {
            if (shownValid_) ShowGold(shown_);
        });
    }
}

void BindTextWithGold::OnEnable() {
    Refresh();
}

void BindTextWithGold::OnDestroy() {
    rewardWait_.Reset();
    goldChange_.Reset();
    languageChanged_.Reset();
}

void BindTextWithGold::Refresh() {
    if (delayAtGameWon) {
        if (ps::Event<>* rewardSelected = GameSessionLink::OnGameRewardSelected()) {
            // A fresh wait each time; the earlier one (on this event or a dropped one) ends.
            rewardWait_ = rewardSelected->Subscribe([this] {
                rewardWait_.Reset();
                UpdateText();
            });
            return;
        }
    }
    UpdateText();
}

void BindTextWithGold::UpdateText() {
    GameDataManager* data = GameDataManager::Instance();
    if (!goldText_ || !data) return;
    const float target = static_cast<float>(data->PlayerGold());
    ps::TweenManager* tweens = engine().tweens();
    if (tweens) tweens->KillTarget(gameObject());
    if (countUpSeconds <= 0 || !tweens || !shownValid_ || !isActiveAndEnabled() || target <= shown_) {
        ShowGold(target);
        return;
    }
    // The counter climbs to the new balance.
    ps::tween::To<float>(
        tweens, [this] { return shown_; }, [this](float v) { ShowGold(std::round(v)); }, target,
        countUpSeconds)
        .SetEase(ps::Ease::OutQuad)
        .SetTarget(gameObject());
}

void BindTextWithGold::ShowGold(float value) {
    shown_ = value;
    shownValid_ = true;
    goldText_->SetText(MoneyText(strings_, value));
}

}  // namespace ps
