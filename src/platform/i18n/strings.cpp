#include "platform/i18n/strings.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/files/regular_file.h"
#include "platform/i18n/text_pattern.h"
#include "platform/log/log.h"

namespace ps::i18n {

namespace {

constexpr std::size_t kMaxListBytes = std::size_t{64} * 1024;

void LogProblems(std::span<const TableProblem> problems) {
    for (const TableProblem& p : problems)
        ps::log::Warning("String table " + p.file + (p.key.empty() ? "" : " key " + p.key) + ": " + p.what);
}

}  // namespace

std::vector<LanguageInfo> ReadLanguageList(const std::filesystem::path& file,
                                           std::vector<TableProblem>& problems) {
    std::vector<LanguageInfo> out;
    const FileText read = ReadRegularFile(file, kMaxListBytes);
    if (!read) {
        problems.push_back({file.string(), "", read.missing ? "is missing" : read.error});
        return out;
    }
    const nlohmann::json doc = nlohmann::json::parse(read.text, nullptr, false);
    if (!doc.is_array()) {
        problems.push_back({file.string(), "", "is not a JSON array of languages"});
        return out;
    }
    for (const nlohmann::json& l : doc) {
        if (!l.is_object() || !l.contains("code") || !l["code"].is_string() || !l.contains("name") ||
            !l["name"].is_string()) {
            problems.push_back({file.string(), "", "a language without a \"code\" and a \"name\" text"});
            continue;
        }
        out.push_back({l["code"].get<std::string>(), l["name"].get<std::string>()});
    }
    return out;
}

Strings::Strings(std::filesystem::path dir, std::string_view language) : dir_(std::move(dir)) {
    languages_ = ReadLanguageList(dir_ / "languages.json", problems_);
    LogProblems(problems_);
    if (!MatchLanguage(languages_, kEnglish))
        languages_.insert(languages_.begin(), {std::string(kEnglish), "English"});
    english_ = Read(std::string(kEnglish));
    current_ = english_;
    if (!SetLanguage(language) && !language.empty())
        ps::log::Warning("No string table for the language " + std::string(language) + "; English is shown");
}

Strings::Strings(std::vector<StringTable> tables) : inMemory_(std::move(tables)) {
    for (const StringTable& t : inMemory_) languages_.push_back({t.language(), t.language()});
    if (!inMemory_.empty()) english_ = inMemory_.front();
    current_ = english_;
}

StringTable Strings::Read(const std::string& code) {
    if (dir_.empty()) {
        for (const StringTable& t : inMemory_)
            if (t.language() == code) return t;
        return StringTable{};
    }
    const size_t before = problems_.size();
    StringTable table = StringTable::Load(dir_ / (code + ".json"), code, problems_);
    LogProblems(std::span<const TableProblem>(problems_).subspan(before));
    return table;
}

bool Strings::SetLanguage(std::string_view code) {
    const auto matched = MatchLanguage(languages_, code);
    if (!matched) return false;
    if (*matched == current_.language()) return true;
    current_ = *matched == english_.language() ? english_ : Read(*matched);
    onLanguageChanged.Invoke();
    return true;
}

bool Strings::Has(std::string_view key) const {
    return current_.Find(key) || english_.Find(key);
}

void Strings::ReportOnce(std::string_view key, std::string_view what) const {
    std::string id = current_.language() + " " + std::string(key) + " " + std::string(what);
    if (reported_.count(id)) return;
    ps::log::Warning("Text " + std::string(key) + " " + std::string(what));
    reported_.insert(std::move(id));
}

std::string Strings::Text(std::string_view key, std::span<const TextArg> args) const {
    std::string out;
    TextInto(out, key, args);
    return out;
}

void Strings::TextInto(std::string& out, std::string_view key, std::span<const TextArg> args) const {
    // Arguments that are keys themselves take their text in this language first (rare: no per-frame
    // text has them, so the copy is no steady-state allocation).
    if (std::any_of(args.begin(), args.end(), [](const TextArg& a) { return !a.key.empty(); })) {
        std::vector<TextArg> filled(args.begin(), args.end());
        for (TextArg& a : filled) {
            if (!a.key.empty() && Has(a.key)) a.text = Text(a.key);
            a.key.clear();
        }
        TextInto(out, key, filled);
        return;
    }
    int64_t count = 0;
    for (const TextArg& a : args)
        if (a.name == "count" && a.count) count = *a.count;
    const TextEntry* own = current_.Find(key);
    if (own && FormatPattern(own->PatternFor(current_.language(), count), args, out)) return;
    if (own)
        ReportOnce(key, "of " + current_.language() +
                            " names a placeholder the game does not fill; English is shown");
    else if (current_.language() != english_.language())
        ReportOnce(key, "is missing from " + current_.language() + "; English is shown");
    const TextEntry* english = english_.Find(key);
    if (english && FormatPattern(english->PatternFor(english_.language(), count), args, out)) return;
    ReportOnce(key,
               english ? "cannot be filled in: a placeholder has no value" : "is missing from English too");
    out.assign(key);
}

}  // namespace ps::i18n
