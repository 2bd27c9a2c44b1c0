#include "screens/widgets/bind_text_with_level.h"

#include <string>

#include "data/game_data_manager.h"
#include "platform/base/log.h"
#include "platform/ui/text.h"
#include "screens/widgets/game_session_link.h"

namespace ps {

void BindTextWithLevel::Awake() {
    levelText_ = GetComponent<ps::ui::Text>();
    if (!levelText_) ps::log::Warning("BindTextWithLevel on \"" + gameObject().name + "\" has no Text to write");
    if (GameDataManager* data = GameDataManager::Instance()) {
        data_ = data;
        dataObject_ = data->gameObject().Ref();
        reachNewLevel_ = data->onReachNewLevel.Add([this] { UpdateText(); });
    }
}

void BindTextWithLevel::OnEnable() { UpdateText(); }

void BindTextWithLevel::OnDestroy() {
    if (dataObject_.IsAlive() && reachNewLevel_.IsValid()) data_->onReachNewLevel.Remove(reachNewLevel_);
}

void BindTextWithLevel::UpdateText() {
    if (!levelText_) return;
    levelText_->SetText("Level " + std::to_string(static_cast<int64_t>(GameSessionLink::CurrentLevel()) + 1));
}

}  // namespace ps
