#include "screens/widgets/bind_text_with_level.h"

#include <string>

#include "battle/session/game_manager.h"
#include "data/game_data_manager.h"
#include "platform/log/log.h"
#include "platform/ui/text.h"
#include "screens/widgets/game_session_link.h"

namespace ps {

void BindTextWithLevel::Awake() {
    levelText_ = GetComponent<ps::ui::Text>();
    if (!levelText_)
        ps::log::Warning("BindTextWithLevel on \"" + gameObject().name + "\" has no Text to write");
    if (GameDataManager* data = GameDataManager::Instance()) {
        data_ = data;
        dataObject_ = data->gameObject().Ref();
        reachNewLevel_ = data->onReachNewLevel.Add([this] { UpdateText(); });
    }
    // The level on show changes with every load, also while the label stays enabled.
    gameLoaded_ = GameManager::OnGameLoaded().Add([this] { UpdateText(); });
}

void BindTextWithLevel::OnEnable() {
    UpdateText();
}

void BindTextWithLevel::OnDestroy() {
    if (dataObject_.IsAlive() && reachNewLevel_.IsValid()) data_->onReachNewLevel.Remove(reachNewLevel_);
    GameManager::OnGameLoaded().Remove(gameLoaded_);
}

void BindTextWithLevel::UpdateText() {
    if (!levelText_) return;
    levelText_->SetText("Level " + std::to_string(static_cast<int64_t>(GameSessionLink::CurrentLevel()) + 1));
}

}  // namespace ps
