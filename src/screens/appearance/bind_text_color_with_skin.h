#pragma once
// Keeps a text in the primary colour of the player's selected skin (opaque black for a skin the
// dictionary does not hold): at once, at every onSelectSkin and whenever enabled. Takes the Text on
// its object unless `text` is set first. Main thread only.
#include "platform/base/event.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace ps {

class GameDataManager;

class AppearanceLibrary;
namespace ui {
class Text;
}

class BindTextColorWithSkin : public Component {
  public:
    ui::Text* text = nullptr;
    /// The skin dictionary used (the game's by default).
    const AppearanceLibrary* library = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void Apply();
    GameDataManager* data_ = nullptr;
    ObjectRef dataObject_;
    ScopedSubscription skinChange_;
};

}  // namespace ps
