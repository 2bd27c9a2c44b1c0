// powerspire-layer-check [--table FILE] [ROOT]: holds every #include "..." under ROOT/src and
// ROOT/tests to the layer table (ROOT/cmake/layers.txt by default). Each include that leaves the
// folders its file may use is printed as "path:line: ..."; the exit code is 1 when there is one,
// 2 when the table or the tree cannot be read.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "layer_table.h"

namespace fs = std::filesystem;

namespace {

bool IsSource(const fs::path& path) {
    const auto ext = path.extension();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".inl";
}

/// The folders a file may include from: src/<F> uses F and its row; tests/<F> may use everything F
/// reaches (it links F's library). Files of the tests outside any folder (support, end to end) are
/// not checked.
struct Owner {
    std::string folder;
    std::set<std::string> allowed;
};

std::optional<Owner> OwnerOf(const ps::tools::LayerTable& table, const std::string& tree,
                             const std::string& rel, std::vector<std::string>& problems) {
    const auto folder = table.FolderOf(rel);
    if (!folder) {
        if (tree == "src") problems.push_back("src/" + rel + ":1: lies in no folder of the layer table");
        return std::nullopt;
    }
    Owner owner{*folder, {}};
    if (tree == "src") {
        owner.allowed = table.uses.at(*folder);
        owner.allowed.insert(*folder);
    } else {
        owner.allowed = table.Reach(*folder);
    }
    return owner;
}

void CheckFile(const ps::tools::LayerTable& table, const fs::path& root, const std::string& tree,
               const fs::path& file, std::vector<std::string>& problems) {
    const std::string rel = fs::relative(file, root / tree).generic_string();
    const auto owner = OwnerOf(table, tree, rel, problems);
    if (!owner) return;
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::smatch match;
        if (!std::regex_search(line, match, include)) continue;
        const std::string target = match[1];
        // Headers beside the file and outside src/ (test helpers, libraries) are not layers.
        if (fs::exists(file.parent_path() / target) || !fs::exists(root / "src" / target)) continue;
        const auto used = table.FolderOf(target);
        const std::string where = tree + "/" + rel + ":" + std::to_string(number) + ": ";
        if (!used)
            problems.push_back(where + "includes \"" + target +
                               "\", which lies in no folder of the layer table");
        else if (!owner->allowed.count(*used))
            problems.push_back(where + owner->folder + " may not include \"" + target + "\" (" + *used +
                               " is not among the folders it uses)");
    }
}

}  // namespace

int main(int argc, char** argv) {
    fs::path root = ".";
    fs::path tableFile;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--table" && i + 1 < argc) {
            tableFile = argv[++i];
        } else if (arg == "--help" || arg == "-h" || arg.rfind("--", 0) == 0) {
            std::cerr << "usage: powerspire-layer-check [--table FILE] [ROOT]\n";
            return arg.rfind("--", 0) == 0 && arg != "--help" ? 2 : 0;
        } else {
            root = arg;
        }
    }
    if (tableFile.empty()) tableFile = root / "cmake" / "layers.txt";
    try {
        const ps::tools::LayerTable table = ps::tools::ReadLayerTable(tableFile);
        if (!fs::is_directory(root / "src"))
            throw std::runtime_error((root / "src").string() + " is not a folder");
        std::vector<std::string> problems;
        int files = 0;
        for (const char* tree : {"src", "tests"}) {
            if (!fs::is_directory(root / tree)) continue;
            std::vector<fs::path> paths;
            for (const auto& entry : fs::recursive_directory_iterator(root / tree))
                if (entry.is_regular_file() && IsSource(entry.path())) paths.push_back(entry.path());
            std::sort(paths.begin(), paths.end());
            for (const auto& path : paths) {
                CheckFile(table, root, tree, path, problems);
                ++files;
            }
        }
        for (const auto& problem : problems) std::cout << problem << '\n';
        std::cout << files << " files, " << problems.size() << " includes outside the layer table\n";
        return problems.empty() ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "powerspire-layer-check: " << e.what() << '\n';
        return 2;
    }
}
