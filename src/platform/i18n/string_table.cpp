#include "platform/i18n/string_table.h"

#include <nlohmann/json.hpp>

#include "platform/files/regular_file.h"
#include "platform/i18n/text_pattern.h"

namespace ps::i18n {

namespace {

constexpr std::size_t kMaxTableBytes = 1 << 20;

}  // namespace

const std::string& TextEntry::PatternFor(std::string_view language, int64_t count) const {
    if (!IsPlural()) return text;
    const PluralCategory wanted = PluralCategoryOf(language, count);
    const std::string* other = nullptr;
    for (const auto& [category, pattern] : forms) {
        if (category == wanted) return pattern;
        if (category == PluralCategory::Other) other = &pattern;
    }
    return other ? *other : forms.front().second;
}

StringTable StringTable::Read(std::string_view text, std::string language, const std::string& file,
                              std::vector<TableProblem>& problems) {
    StringTable table;
    table.language_ = std::move(language);
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        problems.push_back({file, "", "is not JSON"});
        return table;
    }
    if (!doc.is_object()) {
        problems.push_back({file, "", "is not a JSON object of texts by key"});
        return table;
    }
    const auto usable = [&](const std::string& key, const nlohmann::json& value) -> const std::string* {
        if (!value.is_string()) return nullptr;
        const std::string& pattern = value.get_ref<const std::string&>();
        if (const std::string problem = CheckPattern(pattern); !problem.empty()) {
            problems.push_back({file, key, problem});
            return nullptr;
        }
        return &pattern;
    };
    for (const auto& [key, value] : doc.items()) {
        TextEntry entry;
        if (value.is_string()) {
            const std::string* pattern = usable(key, value);
            if (!pattern) continue;
            entry.text = *pattern;
        } else if (value.is_object() && !value.empty()) {
            bool good = true;
            for (const auto& [name, form] : value.items()) {
                const auto category = PluralCategoryFromName(name);
                if (!category) {
                    problems.push_back({file, key, "\"" + name + "\" is not a plural category"});
                    good = false;
                } else if (!form.is_string()) {
                    problems.push_back({file, key, "the \"" + name + "\" form is not a text"});
                    good = false;
                } else if (const std::string* pattern = usable(key, form)) {
                    entry.forms.emplace_back(*category, *pattern);
                } else {
                    good = false;
                }
            }
            if (!good) continue;
        } else {
            problems.push_back({file, key, "is neither a text nor an object of plural forms"});
            continue;
        }
        table.entries_.insert_or_assign(key, std::move(entry));
    }
    return table;
}

StringTable StringTable::Load(const std::filesystem::path& file, std::string language,
                              std::vector<TableProblem>& problems) {
    const FileText read = ReadRegularFile(file, kMaxTableBytes);
    if (!read) {
        problems.push_back({file.string(), "", read.missing ? "is missing" : read.error});
        StringTable empty;
        empty.language_ = std::move(language);
        return empty;
    }
    return Read(read.text, std::move(language), file.string(), problems);
}

const TextEntry* StringTable::Find(std::string_view key) const {
    const auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace ps::i18n
