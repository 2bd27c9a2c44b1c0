// powerspire-i18n: the designer checks of the game's texts.
//   check [DIR]      every string table against English, and the fonts against every table's texts
//   literals [ROOT]  texts in src/ that a label shows as they are, and keys no table has
//   screens          every screen in every language: texts that overflow, shrink below a readable
//                    size or do not come from the table (--lang, --screen narrow it; --pictures DIR
//                    keeps each frame)
// Each problem is one line naming its file and key, source line or screen; exit code 1 on any.
#include <stdlib.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "checks/play/screen_stops.h"
#include "checks/play/screen_text_check.h"
#include "literal_scan.h"
#include "platform/files/data_dir.h"
#include "platform/i18n/strings.h"
#include "platform/i18n/table_check.h"
#include "platform/log/log.h"
#include "platform/render/font_coverage.h"
#include "platform/render/font_locator.h"

using namespace ps;

namespace {

// Files whose texts are testers' tools, not the player's: they speak English.
const std::set<std::string> kTestersTools = {"src/platform/ui/debug_console_overlay.cpp",
                                             "src/platform/sdk/mediation_debugger.cpp"};

int CheckTables(const std::filesystem::path& dir) {
    int problems = 0;
    for (const i18n::TableProblem& p : i18n::CheckStringTables(dir)) {
        std::printf("%s%s%s: %s\n", p.file.c_str(), p.key.empty() ? "" : " ", p.key.c_str(), p.what.c_str());
        ++problems;
    }
    std::string error;
    const auto display = FindDefaultFont(error);
    const auto fallback = FindFallbackFont();
    if (!display) {
        std::printf("fonts: %s\n", error.c_str());
        return 1;
    }
    const FontCoverage fonts(*display, fallback.value_or(""), error);
    if (!error.empty()) {
        std::printf("fonts: %s\n", error.c_str());
        return 1;
    }
    std::vector<i18n::TableProblem> unread;
    for (const i18n::LanguageInfo& language : i18n::ReadLanguageList(dir / "languages.json", unread)) {
        const std::string file = (dir / (language.code + ".json")).string();
        const i18n::StringTable table = i18n::StringTable::Load(file, language.code, unread);
        const auto report = [&](const std::string& key, std::string_view text) {
            const std::vector<char32_t> missing = fonts.Missing(text);
            if (missing.empty()) return;
            std::string names;
            for (char32_t c : missing) names += (names.empty() ? "" : ", ") + CharacterName(c);
            std::printf("%s %s: the fonts cannot draw %s\n", file.c_str(), key.c_str(), names.c_str());
            ++problems;
        };
        for (const auto& [key, entry] : table.entries()) {
            report(key, entry.text);
            for (const auto& form : entry.forms) report(key, form.second);
        }
        report("(the language's name)", language.name);
    }
    std::printf("%d problem%s in the string tables\n", problems, problems == 1 ? "" : "s");
    return problems ? 1 : 0;
}

int CheckLiterals(const std::filesystem::path& root) {
    std::vector<i18n::TableProblem> unread;
    const i18n::StringTable english =
        i18n::StringTable::Load(root / "assets" / "i18n" / "en.json", "en", unread);
    std::set<std::string, std::less<>> keys;
    for (const auto& entry : english.entries()) keys.insert(entry.first);
    int findings = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(root / "src")) {
        const std::string ext = file.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string relative = std::filesystem::relative(file.path(), root).generic_string();
        if (kTestersTools.count(relative)) continue;
        std::ifstream in(file.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        for (const i18n::LiteralFinding& f : i18n::ScanSource(text.str(), keys)) {
            std::printf("%s:%d: \"%s\" %s\n", relative.c_str(), f.line, f.text.c_str(), f.what.c_str());
            ++findings;
        }
    }
    std::printf("%d text%s outside the string tables\n", findings, findings == 1 ? "" : "s");
    return findings ? 1 : 0;
}

int CheckScreens(std::vector<std::string> languages, const std::vector<std::string>& screens,
                 const std::vector<int>& textSizes, const std::filesystem::path& pictures, bool fullSize) {
    const std::filesystem::path assets = ResolveAssetsDir();
    if (languages.empty()) {
        std::vector<i18n::TableProblem> unread;
        for (const i18n::LanguageInfo& l : i18n::ReadLanguageList(assets / "i18n" / "languages.json", unread))
            languages.push_back(l.code);
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "powerspire-i18n-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::printf("cannot make a scratch folder\n");
        return 1;
    }
    const std::filesystem::path work = pattern;
    if (!pictures.empty()) std::filesystem::create_directories(pictures);
    int problems = 0, checked = 0;
    for (const ScreenStop& stop : ScreenStops()) {
        if (!screens.empty() && std::find(screens.begin(), screens.end(), stop.name) == screens.end())
            continue;
        for (const std::string& language : languages)
            for (const int textSize : textSizes) {
                const ScreenTextReport report =
                    CheckScreenTexts(stop, language, assets, work, pictures, fullSize ? 1080 : 540,
                                     fullSize ? 1920 : 960, textSize);
                ++checked;
                const std::string where = stop.name + " " + language +
                                          (textSize == 100 ? "" : " " + std::to_string(textSize) + "%");
                if (!report.error.empty()) {
                    std::printf("%s: %s\n", where.c_str(), report.error.c_str());
                    ++problems;
                }
                for (const ui::ScreenTextProblem& p : report.problems) {
                    std::printf("%s: %s \"%s\" %s\n", where.c_str(), p.path.c_str(), p.text.c_str(),
                                p.what.c_str());
                    ++problems;
                }
            }
    }
    std::error_code ec;
    std::filesystem::remove_all(work, ec);
    std::printf("%d screens checked, %d problem%s\n", checked, problems, problems == 1 ? "" : "s");
    return problems ? 1 : 0;
}

int Run(int argc, char** argv) {
    CLI::App app{
        "Checks the game's texts: string tables, fonts, literals in the code, every screen in every language",
        "powerspire-i18n"};
    app.require_subcommand(1);
    std::filesystem::path tables = ResolveAssetsDir() / "i18n";
    CLI::App* check =
        app.add_subcommand("check", "Every string table against English; the fonts against every text");
    check->add_option("DIR", tables, "Folder of the tables (default: the built-in assets/i18n)");
    std::filesystem::path root = std::filesystem::path(ResolveAssetsDir()).parent_path();
    CLI::App* literals =
        app.add_subcommand("literals", "Texts in src/ shown as they are, and keys no table has");
    literals->add_option("ROOT", root, "The source tree (default: the one the assets are in)");
    std::vector<std::string> languages, screens;
    std::filesystem::path pictures;
    bool verbose = false, fullSize = false;
    CLI::App* shots =
        app.add_subcommand("screens", "Every screen in every language: fit and origin of each text");
    shots->add_option("--lang", languages, "Only these languages (repeatable)");
    shots->add_option("--screen", screens, "Only these screens (repeatable)");
    std::vector<int> textSizes;
    shots->add_option("--text-size", textSizes, "At these text sizes in percent (repeatable; default 100)")
        ->check(CLI::IsMember({100, 125, 150}));
    shots->add_option(
        "--pictures", pictures,
        "Keep each frame as <screen>-<language>.png in this folder (-<size> added above 100 %)");
    shots->add_flag("--full-size", fullSize,
                    "Draw at 1080x1920, the canvas's own size, rather than a phone's 540x960");
    shots->add_flag("--verbose", verbose, "Show the game's log");
    CLI11_PARSE(app, argc, argv);
    if (!verbose) log::SetLevel(log::Level::Error);
    if (*check) return CheckTables(tables);
    if (*literals) return CheckLiterals(root);
    if (textSizes.empty()) textSizes.push_back(100);
    return CheckScreens(languages, screens, textSizes, pictures, fullSize);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "powerspire-i18n: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "powerspire-i18n: stopped by an unknown error\n";
    }
    return 1;
}
