// The string table check, and the tables the game ships held to it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/i18n/table_check.h"
#include "support/assets_dir.h"
#include "support/temp_dir.h"

namespace ps::i18n {
namespace {

TEST(StringTableCheck, NamesTheFileTheKeyAndTheFault) {
    ps::test::TempDir dir;
    std::ofstream(dir / "languages.json")
        << R"([{"code": "en", "name": "English"}, {"code": "ru", "name": "Русский"}])";
    std::ofstream(dir / "en.json") << R"({"play": "PLAY", "level": "Level {level}", "gone": "Gone",
        "coins": {"one": "{count} coin", "other": "{count} coins"}, "floors": {"one": "{count} floor", "other": "{count} floors"}})";
    std::ofstream(dir / "ru.json")
        << R"({"play": {"one": "ИГРАТЬ"}, "level": "Уровень {number}", "extra": "Лишнее",
        "coins": {"one": "{count} монета", "many": "{count} монет"}, "floors": "этажи"})";
    std::vector<std::string> found;
    for (const TableProblem& p : CheckStringTables(dir.Path()))
        found.push_back(p.file.substr(p.file.rfind('/') + 1) + " " + p.key + ": " + p.what);
    const std::vector<std::string> expected = {
        "ru.json coins: has no \"few\" form",
        "ru.json floors: is plain where English has plural forms",
        "ru.json gone: is missing (English is shown)",
        "ru.json level: names {number}, which English does not (the game never fills it)",
        "ru.json play: has plural forms where English has one text",
        "ru.json extra: is not in English (it is never shown)",
    };
    EXPECT_EQ(found, expected);
}

TEST(StringTableCheck, TheShippedTablesPass) {
    for (const TableProblem& p : CheckStringTables(ps::test::AssetsDir() / "i18n"))
        ADD_FAILURE() << p.file << (p.key.empty() ? "" : " " + p.key) << ": " << p.what;
}

}  // namespace
}  // namespace ps::i18n
