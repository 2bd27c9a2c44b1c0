#pragma once
// The language picker of the settings: one button per language the game ships, in its own name, the
// one shown marked, and "System language" to follow the system again. Main thread only.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/ui/localized_text.h"

namespace ps {

class Container;
class GameObject;
class LanguageSetting;

class LanguagePanel : public ps::Component {
  public:
    void Inject(ps::Container& container);
    /// Marks the language shown.
    void OnEnable() override;
    /// Shows `code` from now on (kept as the player's choice) and closes the panel.
    void Choose(const std::string& code);
    /// Follows the system's language again and closes the panel.
    void FollowSystem();

    /// The bound language setting (null without one).
    const LanguageSetting* Setting() const { return language; }
    /// The language buttons' marks, in the order of the languages.
    std::vector<ps::ObjectRef> marks;

  private:
    LanguageSetting* language = nullptr;
};

/// The name of the language shown, as its own speakers write it ("Deutsch").
ps::ui::TextKey LanguageNameKey(const LanguageSetting& language);

/// Builds the panel under `settings` (switched off).
ps::GameObject& BuildLanguagePanel(ps::GameObject& settings);

}  // namespace ps
