#pragma once
// Reading the figure templates: one JSON file per list, every mistake named by file and member.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "battle/looks/figure_art.h"
#include "battle/looks/figure_look.h"
#include "battle/looks/pose_table.h"
#include "platform/anim/animator_controller.h"
#include "platform/json/json_record.h"

namespace ps {

namespace figure_file {

/// The parsed document of `path`; throws std::runtime_error naming the file.
ps::json::Json ReadDocument(const std::filesystem::path& path);

/// Member `member` of `doc` read into a T; throws std::runtime_error naming the file and the path.
template <class T>
T ReadMember(const ps::json::Json& doc, const char* member, const std::filesystem::path& path) {
    if (!doc.is_object() || !doc.contains(member))
        throw std::runtime_error(path.string() + ": the member \"" + member + "\" is missing");
    T value{};
    try {
        ps::json::FromJson(doc.at(member), value);
    } catch (const ps::json::JsonReadError& e) {
        throw std::runtime_error(path.string() + ": " + member + e.Path() + ": " + e.Reason());
    }
    return value;
}

/// Throws std::runtime_error naming `where` when `text` is not a colour.
void CheckColor(std::string_view text, const std::filesystem::path& path, const std::string& where);
/// Throws when `value` is not positive.
void CheckPositive(float value, const std::filesystem::path& path, const std::string& where);
/// Checks the colours and sizes of `look`.
void CheckLook(const FigureLook& look, const std::filesystem::path& path, const std::string& where);

/// How the figures are drawn and posed, shared by every prefab built from the templates.
struct FigureAssets {
    std::shared_ptr<const ps::FigureArt> art;
    std::shared_ptr<const ps::PoseTable> poses;
};

/// figures.json and poses.json of `assetsDir`/templates; throws std::runtime_error naming the file.
FigureAssets LoadFigureAssets(const std::filesystem::path& assetsDir);

/// The controller `name` of `assetsDir`/animators; throws std::runtime_error with its errors.
std::shared_ptr<const ps::AnimatorController> LoadAnimator(const std::filesystem::path& assetsDir,
                                                           std::string_view name);

}  // namespace figure_file

}  // namespace ps
