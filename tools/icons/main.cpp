// powerspire-icons DIR: writes every icon file of the game into DIR as the game draws it (the desktop
// sizes and the web page's files). With --check it writes nothing and exits 1 when a file there is
// missing or differs from the drawing, naming it.
#include <CLI/CLI.hpp>
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "boot/game_icon.h"
#include "platform/cli/parse_arguments.h"
#include "platform/render/png_writer.h"

namespace {

namespace fs = std::filesystem;

// Why `file` is not the drawing (a channel may be off by 2, for compilers that round differently).
std::string Difference(const fs::path& file, int size, const std::vector<uint8_t>& drawn) {
    int width = 0, height = 0, channels = 0;
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> read(
        stbi_load(file.c_str(), &width, &height, &channels, 4), &stbi_image_free);
    if (!read) return "cannot be read as a PNG";
    if (width != size || height != size)
        return std::to_string(width) + "x" + std::to_string(height) + ", not " + std::to_string(size) + "x" +
               std::to_string(size);
    for (size_t i = 0; i < drawn.size(); ++i)
        if (std::abs(int(read.get()[i]) - int(drawn[i])) > 2)
            return "differs from the drawing at pixel " + std::to_string(i / 4 % size) + "," +
                   std::to_string(i / 4 / size);
    return {};
}

int Run(int argc, char** argv) {
    CLI::App app{"Writes the game's icon files into DIR as the game draws them.", "powerspire-icons"};
    fs::path dir;
    bool check = false;
    app.add_option("DIR", dir, "where the icon files go (the project keeps them in packaging/icons)")
        ->required();
    app.add_flag("--check", check, "write nothing; exit 1 when a file in DIR is missing or not the drawing");
    if (const auto exitCode = ps::ParseArguments(app, argc, argv, std::cout, std::cerr)) return *exitCode;
    int stale = 0;
    for (const ps::GameIconFile& icon : ps::GameIconFiles()) {
        const std::vector<uint8_t> drawn = ps::DrawGameIcon(icon.size, icon.shape, icon.contentScale);
        const fs::path file = dir / icon.name;
        if (check) {
            if (const std::string why = Difference(file, icon.size, drawn); !why.empty()) {
                std::cerr << file.string() << ": " << why << "\n";
                ++stale;
            }
            continue;
        }
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        std::string error;
        if (!ps::WritePng(file.string(), icon.size, icon.size, drawn, error)) {
            std::cerr << "powerspire-icons: " << error << "\n";
            return 1;
        }
    }
    if (stale > 0) {
        std::cerr << stale << " icon files are not what the game draws; run powerspire-icons " << dir.string()
                  << " to draw them again\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "powerspire-icons: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "powerspire-icons: stopped by an unknown error\n";
    }
    return 1;
}
