#include "screens/appearance/bind_text_color_with_skin.h"

#include "data/game_data_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/text.h"
#include "screens/appearance/appearance_library.h"

namespace ps {

void BindTextColorWithSkin::Awake() {
    if (!text) text = GetComponent<ui::Text>();
    if ((data_ = scene().FindObjectOfType<GameDataManager>(true))) {
        dataObject_ = data_->gameObject().Ref();
        skinChange_ = data_->onSelectSkin.Subscribe([this] { Apply(); });
    }
    Apply();
}

void BindTextColorWithSkin::OnEnable() {
    Apply();
}

void BindTextColorWithSkin::OnDestroy() {
    skinChange_.Reset();
}

void BindTextColorWithSkin::Apply() {
    if (!text || !dataObject_.IsAlive()) return;
    const AppearanceLibrary& lib = library ? *library : AppearanceLibrary::Default();
    text->SetColor(lib.skins ? lib.skins->GetPrimaryColor(data_->PlayerSelectedSkin()) : Color::Black());
}

}  // namespace ps
