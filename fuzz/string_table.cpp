// A string table on any file content, looked up with any key and arguments: it reads what it can
// use and reports the rest, and a lookup never throws, whatever the patterns name.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/i18n/strings.h"
#include "platform/log/log.h"

using namespace ps;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        ps::log::SetLevel(ps::log::Level::Error);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<i18n::TableProblem> problems;
    i18n::StringTable english = i18n::StringTable::Read(
        R"({"a": "A {count}", "b": {"one": "{count} b", "other": "{count} bs"}})", "en", "en.json", problems);
    i18n::StringTable ru = i18n::StringTable::Read(text, "ru", "ru.json", problems);
    std::vector<std::string> keys = {"a", "b", "missing"};
    for (const auto& entry : ru.entries()) keys.push_back(entry.first);
    i18n::Strings strings{std::vector{std::move(english), std::move(ru)}};
    strings.SetLanguage("ru");
    const std::vector<i18n::TextArg> args = {i18n::Arg("count", int64_t{21}), i18n::Arg("name", "{count}")};
    for (const std::string& key : keys) {
        (void)strings.Text(key);
        (void)strings.Text(key, args);
    }
    return 0;
}
