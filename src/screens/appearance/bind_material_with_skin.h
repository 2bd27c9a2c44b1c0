#pragma once
// Keeps the figure paint on this object (a FigurePaint: one drawn model) in the material of the
// player's selected skin: at every onSelectSkin and whenever enabled. Main thread only.
//
//     model.AddComponent<ps::BindMaterialWithSkin>();   // after the model's FigurePaint
#include "platform/base/event.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace ps {

class GameDataManager;

class AppearanceLibrary;
class FigurePaint;

class BindMaterialWithSkin : public Component {
  public:
    /// The skins and materials used (the game's by default).
    const AppearanceLibrary* library = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    FigurePaint* paint() const { return paint_; }

  private:
    void Apply();
    FigurePaint* paint_ = nullptr;
    GameDataManager* data_ = nullptr;
    ObjectRef dataObject_;
    ScopedSubscription skinChange_;
};

}  // namespace ps
