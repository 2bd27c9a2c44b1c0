/*
 * Parses the layer table into a map from each folder to the folders it uses directly, and answers
 * lookups on that map. ReadLayerTable collects all rows before it checks them, because a row may
 * name a folder whose own row comes later. Its cycle check runs on Reach, so Reach has to cope
 * with tables that still contain cycles.
 */
#include "layer_table.h"

#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

namespace ps::tools {

std::optional<std::string> LayerTable::FolderOf(const std::string& path) const {
    std::optional<std::string> best;
    for (const auto& [folder, unused] : uses) {
        // The slash test matches whole path parts: folder "ui" leads "ui/a.h" but not "uikit/a.h".
        // The size test comes first and keeps path[folder.size()] in range.
        const bool leads = path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                           path[folder.size()] == '/';
        if (leads && (!best || folder.size() > best->size())) best = folder;
    }
    return best;
}

std::set<std::string> LayerTable::Reach(const std::string& folder) const {
    std::set<std::string> seen;
    std::vector<std::string> open{folder};
    while (!open.empty()) {
        const std::string next = open.back();
        open.pop_back();
        // Expanding each folder once is what ends the loop when folders use each other.
        if (!seen.insert(next).second) continue;
        if (auto it = uses.find(next); it != uses.end())
            open.insert(open.end(), it->second.begin(), it->second.end());
    }
    return seen;
}

LayerTable ReadLayerTable(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    LayerTable table;
    std::map<std::string, int> rowLine;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#' || line.find_first_not_of(" \t") == std::string::npos) continue;
        const auto colon = line.find(':');
        std::istringstream head(line.substr(0, colon == std::string::npos ? 0 : colon));
        std::string folder, library, extra;
        // Exactly two words must stand before the colon. The library name is only checked for
        // presence and not kept.
        if (colon == std::string::npos || !(head >> folder >> library) || (head >> extra))
            throw std::runtime_error(file.string() + ":" + std::to_string(number) +
                                     ": a row is '<folder> <library>: <folders>'");
        if (!rowLine.emplace(folder, number).second)
            throw std::runtime_error(file.string() + ":" + std::to_string(number) + ": " + folder +
                                     " has two rows");
        std::istringstream rest(line.substr(colon + 1));
        // Indexing creates the entry even when nothing follows the colon, so a folder without uses
        // still counts as having a row.
        auto& used = table.uses[folder];
        for (std::string name; rest >> name;) used.insert(name);
    }
    for (const auto& [folder, used] : table.uses)
        for (const auto& name : used)
            if (!table.uses.count(name))
                throw std::runtime_error(file.string() + ":" + std::to_string(rowLine[folder]) + ": " +
                                         folder + " uses " + name + ", which has no row");
    // A folder that reaches itself through its uses closes a cycle.
    for (const auto& [folder, used] : table.uses)
        for (const auto& name : used)
            if (name == folder || table.Reach(name).count(folder))
                throw std::runtime_error(file.string() + ":" + std::to_string(rowLine[folder]) + ": " +
                                         folder + " and " + name + " use each other");
    return table;
}

}  // namespace ps::tools
