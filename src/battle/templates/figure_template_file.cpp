/*
 * Reads and checks the template files, and turns failures into std::runtime_error texts that say
 * which file and member is wrong. The template loaders call ReadDocument first and then the Check
 * functions on the values they read, passing a member path that grows with each level.
 * LoadFigureAssets keeps its last result in static state guarded by a mutex, and reads again when
 * the stamp of either file changes. LoadAnimator keeps nothing between calls.
 */
#include "battle/templates/figure_template_file.h"

#include <cctype>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <utility>

#include "battle/templates/battle_templates.h"
#include "platform/anim/animator_controller_json.h"

namespace ps {

namespace figure_file {

ps::json::Json ReadDocument(const std::filesystem::path& path) {
    // Binary mode hands the bytes to the parser as they are, without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return ps::json::Parse(text.str());
    } catch (const ps::json::JsonReadError& e) {
        throw std::runtime_error(path.string() + ": " + e.Reason());
    }
}

void CheckColor(std::string_view text, const std::filesystem::path& path, const std::string& where) {
    try {
        // The parsed colour is dropped; the call matters for the exception it throws on bad text.
        ParseHexColor(text);
    } catch (const std::invalid_argument& e) {
        throw std::runtime_error(path.string() + ": " + where + ": " + e.what());
    }
}

void CheckPositive(float value, const std::filesystem::path& path, const std::string& where) {
    // Written as a negated comparison so that NaN is refused too; `value <= 0` would let it
    // through.
    if (!(value > 0)) throw std::runtime_error(path.string() + ": " + where + " must be positive");
}

// Extends `where` by the member name, so a caller passing heroes[0].look gets messages about
// heroes[0].look.skin. The first bad member ends the check.
void CheckLook(const FigureLook& look, const std::filesystem::path& path, const std::string& where) {
    CheckPositive(look.height, path, where + ".height");
    CheckPositive(look.bulk, path, where + ".bulk");
    CheckColor(look.skin, path, where + ".skin");
    CheckColor(look.primary, path, where + ".primary");
    CheckColor(look.secondary, path, where + ".secondary");
    CheckColor(look.accent, path, where + ".accent");
    CheckColor(look.outline, path, where + ".outline");
    CheckColor(look.weaponColor, path, where + ".weaponColor");
}

namespace {

// What identifies a file's content without reading it.
struct FileStamp {
    // Part of the stamp so that a call with another assets directory does not get the figures of
    // the previous one.
    std::filesystem::path path;
    std::filesystem::file_time_type written{};
    std::uintmax_t size = 0;
    bool operator==(const FileStamp&) const = default;
};

// The error_code overloads do not throw. A missing file gets their failure values as its stamp,
// and reporting it is left to the loading step.
FileStamp StampOf(const std::filesystem::path& path) {
    std::error_code error;
    FileStamp stamp{path};
    stamp.written = std::filesystem::last_write_time(path, error);
    stamp.size = std::filesystem::file_size(path, error);
    return stamp;
}

}  // namespace

FigureAssets LoadFigureAssets(const std::filesystem::path& assetsDir) {
    // The battle, the castle and the interface each build from these: read once while the files stay
    // as they were.
    static std::mutex mutex;
    static std::optional<std::pair<FileStamp, FileStamp>> loadedFrom;
    static FigureAssets loaded;
    const std::filesystem::path dir = assetsDir / "templates";
    // Taken before the files are read: if one is rewritten during the load, the kept stamp is the
    // older one and the next call reads again.
    auto stamps = std::make_pair(StampOf(dir / "figures.json"), StampOf(dir / "poses.json"));
    std::lock_guard lock(mutex);
    // An empty optional differs from any value, so the first call loads.
    if (loadedFrom != stamps) {
        // Cleared before loading, so that after an exception the next call tries again instead of
        // trusting stamps from an earlier load.
        loadedFrom.reset();
        loaded = {std::make_shared<const ps::FigureArt>(ps::LoadFigureArt(dir / "figures.json")),
                  ps::LoadPoseTable(dir / "poses.json")};
        loadedFrom = std::move(stamps);
    }
    // Copies the shared pointers while the lock is held. Earlier callers keep their own assets
    // alive when a later call replaces `loaded`.
    return loaded;
}

std::shared_ptr<const ps::AnimatorController> LoadAnimator(const std::filesystem::path& assetsDir,
                                                           std::string_view name) {
    // Without dots and slashes the name cannot lead out of the animators directory: "hero-2"
    // passes, "../hero" throws. The cast is needed because std::isalnum is undefined for negative
    // char values.
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-')
            throw std::runtime_error("animator controller \"" + std::string(name) +
                                     "\": not a controller name");
    const std::filesystem::path file = assetsDir / "animators" / (std::string(name) + ".json");
    ps::AnimatorControllerLoad load = ps::LoadAnimatorControllerFile(file);
    // The loader hands back a list of errors, and all of them go into one message so that they can
    // be mended in one go.
    if (!load.Ok()) {
        std::string text = file.string() + ": the controller does not load";
        for (const std::string& error : load.errors) text += "; " + error;
        throw std::runtime_error(text);
    }
    return load.controller;
}

}  // namespace figure_file

}  // namespace ps
