#pragma once
// The layer table (cmake/layers.txt): each folder of src/, its library, and the folders its code
// may include. Rows are "<folder> <library>: <folder>..."; '#' starts a comment line.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ps::tools {

struct LayerTable {
    /// Folder -> the folders it may include directly.
    std::map<std::string, std::set<std::string>> uses;

    /// The folder of the table that holds `path` (relative to src/): the longest folder that is
    /// a leading part of it, if any.
    std::optional<std::string> FolderOf(const std::string& path) const;
    /// Every folder `folder` reaches through its uses, itself included.
    std::set<std::string> Reach(const std::string& folder) const;
};

/// Reads the table; throws std::runtime_error naming the line for a bad row, a use of a folder
/// with no row, or a cycle.
LayerTable ReadLayerTable(const std::filesystem::path& file);

}  // namespace ps::tools
