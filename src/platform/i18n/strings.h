#pragma once
// The game's texts in the language it speaks: every text a player sees is looked up here by key, in
// the table of the current language, else in English's (the design's own texts), else the key itself
// shows. A missing or unusable entry is logged once per language and key. Main thread only.
//
//     strings.Text("lobby.play")                                  // "PLAY"
//     strings.Text("hud.level", {i18n::Arg("level", 3)})          // "Level 3"
//     strings.Text("castle.floors", {i18n::Arg("count", 5)})      // plural form chosen by "count"
//
// Look texts up when they change, not every frame (a lookup formats a new string).
#include <filesystem>
#include <initializer_list>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/event.h"
#include "platform/i18n/language_choice.h"
#include "platform/i18n/string_table.h"
#include "platform/i18n/text_arg.h"

namespace ps::i18n {

class Strings {
  public:
    /// Reads the language list (`dir/languages.json`) and English (`dir/en.json`), then switches to
    /// `language` (see SetLanguage). Unreadable files are logged and kept in Problems().
    explicit Strings(std::filesystem::path dir, std::string_view language = kEnglish);
    /// Strings over tables in memory (tests, tools): English first; the list names each by its code.
    explicit Strings(std::vector<StringTable> tables);
    Strings(const Strings&) = delete;
    Strings& operator=(const Strings&) = delete;

    /// The code of the language shown ("de").
    const std::string& Language() const { return current_.language(); }
    /// The languages the game ships, in the picker's order.
    const std::vector<LanguageInfo>& Languages() const { return languages_; }
    /// Shows `code` (matched as MatchLanguage does) from now on and raises onLanguageChanged when it
    /// differs from the language shown. False, and nothing changes, for a code that is not shipped.
    bool SetLanguage(std::string_view code);

    /// The text of `key` with its placeholders filled from `args`.
    std::string Text(std::string_view key, std::span<const TextArg> args = {}) const;
    std::string Text(std::string_view key, std::initializer_list<TextArg> args) const {
        return Text(key, std::span<const TextArg>(args.begin(), args.size()));
    }
    /// The same text written into `out`, reusing its room (no allocation when it fits).
    void TextInto(std::string& out, std::string_view key, std::span<const TextArg> args = {}) const;
    /// Whether the current language or English has `key`.
    bool Has(std::string_view key) const;
    /// The table of the language shown.
    const StringTable& CurrentTable() const { return current_; }

    /// Raised after the language changed; texts on screen look themselves up again.
    ps::Event<> onLanguageChanged;

    /// Everything wrong found in the table files read so far.
    const std::vector<TableProblem>& Problems() const { return problems_; }

  private:
    StringTable Read(const std::string& code);
    void ReportOnce(std::string_view key, std::string_view what) const;

    std::filesystem::path dir_;
    std::vector<LanguageInfo> languages_;
    std::vector<StringTable> inMemory_;  // the tables of the in-memory form
    StringTable english_;
    StringTable current_;
    std::vector<TableProblem> problems_;
    mutable std::set<std::string, std::less<>> reported_;
};

/// Reads the language list: a JSON array of {"code", "name"}; an empty list and a problem when it
/// cannot be read.
std::vector<LanguageInfo> ReadLanguageList(const std::filesystem::path& file,
                                           std::vector<TableProblem>& problems);

}  // namespace ps::i18n
