#pragma once
// Puts a string-table text on the text of its object (a canvas text, else a world label) and looks it
// up again when its arguments or the language change. The table is the i18n::Strings bound in the
// engine's container; without one the key itself shows (and is logged once).
//
//     Localize(caption, "lobby.play");                                  // a fixed text
//     Localize(levelLabel, "common.level", {i18n::Arg("level", n)});    // again when `n` changes
#include <string>
#include <utility>
#include <vector>

#include "platform/base/event.h"
#include "platform/core/component.h"
#include "platform/i18n/text_arg.h"

namespace ps {
namespace i18n {
class Strings;
}
namespace ui {

class Text;

/// A string-table key and the arguments of its placeholders: what a localized label shows. An empty
/// key shows nothing (a label whose text the code sets, such as a number). `fallback`, when set, is
/// shown as it is where no table has the key (the name of a shop item a remote catalog added).
struct TextKey {
    std::string key;
    std::vector<i18n::TextArg> args{};
    std::string fallback{};
};

class LocalizedText : public Component {
  public:
    /// Shows `key` filled from `args` from now on.
    void Set(std::string key, std::vector<i18n::TextArg> args = {});
    void Set(TextKey text);
    /// New arguments for the same key (nothing happens when they are the ones shown).
    void SetArgs(std::vector<i18n::TextArg> args);
    const std::string& key() const { return key_; }
    /// The text last put on the label.
    const std::string& shown() const { return shown_; }

  private:
    void Show();
    i18n::Strings* StringsOf();

    std::string key_;
    std::vector<i18n::TextArg> args_;
    std::string fallback_;
    std::string shown_;
    i18n::Strings* strings_ = nullptr;
    bool lookedForStrings_ = false;
    ScopedSubscription languageChanged_;
};

/// The LocalizedText of `text`'s object (added when there is none), set to `key` and `args`.
LocalizedText& Localize(Text& text, std::string key, std::vector<i18n::TextArg> args = {});
LocalizedText& Localize(Text& text, TextKey key);

}  // namespace ui
}  // namespace ps
