#include "screens/widgets/bind_text_with_level.h"

#include <string>

#include "battle/session/game_manager.h"
#include "data/game_data_manager.h"
#include "platform/log/log.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/text.h"
#include "screens/widgets/game_session_link.h"

namespace ps {

void BindTextWithLevel::Awake() {
    levelText_ = GetComponent<ps::ui::Text>();
    if (!levelText_)
        ps::log::Warning("BindTextWithLevel on \"" + gameObject().name + "\" has no Text to write");
    if (GameDataManager* data = GameDataManager::Instance())
        reachNewLevel_ = data->onReachNewLevel.Subscribe([this] { UpdateText(); });
    // The level on show changes with every load, also while the label stays enabled.
    gameLoaded_ = GameManager::OnGameLoaded().Subscribe([this] { UpdateText(); });
}

void BindTextWithLevel::OnEnable() {
    UpdateText();
}

void BindTextWithLevel::OnDestroy() {
    reachNewLevel_.Reset();
    gameLoaded_.Reset();
}

void BindTextWithLevel::UpdateText() {
    if (!levelText_) return;
    const int32_t level = playedLevel ? GameSessionLink::PlayedLevel() : GameSessionLink::CurrentLevel();
    ps::ui::Localize(*levelText_, "common.level", {i18n::Arg("level", static_cast<int64_t>(level) + 1)});
}

}  // namespace ps
