#include "screens/appearance/bind_material_with_skin.h"

#include "battle/looks/figure_paint.h"
#include "data/game_data_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "screens/appearance/appearance_library.h"

namespace ps {

void BindMaterialWithSkin::Awake() {
    paint_ = GetComponent<FigurePaint>();
    if ((data_ = scene().FindObjectOfType<GameDataManager>(true))) {
        dataObject_ = data_->gameObject().Ref();
        skinChange_ = data_->onSelectSkin.Subscribe([this] { Apply(); });
    }
}

void BindMaterialWithSkin::OnEnable() {
    Apply();
}

void BindMaterialWithSkin::OnDestroy() {
    skinChange_.Reset();
}

void BindMaterialWithSkin::Apply() {
    if (!paint_ || !dataObject_.IsAlive()) return;
    const AppearanceLibrary& lib = library ? *library : AppearanceLibrary::Default();
    const std::string* name = lib.skins ? lib.skins->GetSkinMaterial(data_->PlayerSelectedSkin()) : nullptr;
    paint_->Apply(name ? lib.Material(*name) : nullptr);
}

}  // namespace ps
