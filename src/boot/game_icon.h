#pragma once
// The game's icon, drawn by the game's own rasterizer: a tower with a red roof and a yellow flag on a
// green hill under the lobby's blue sky. The window shows it; the desktop and the web page get it as
// PNG files (packaging/icons, written by powerspire-icons).
#include <cstdint>
#include <span>
#include <vector>

namespace ps {

enum class IconShape {
    Rounded,    ///< a rounded square with clear corners (desktops, browser tabs, "any" in a manifest)
    FullBleed,  ///< the whole square, for platforms that cut their own shape (maskable, Apple)
};

/// `size` x `size` RGBA pixels (rows top to bottom). `contentScale` shrinks the picture about the
/// centre inside the sky, for masks that cut into the edges.
std::vector<uint8_t> DrawGameIcon(int size, IconShape shape, float contentScale = 0.92f);

/// One icon file: its name and how it is drawn.
struct GameIconFile {
    const char* name;
    int size;
    IconShape shape;
    float contentScale;
};

/// Every icon file the desktop and the web page use: "powerspire-<size>.png" at the usual desktop sizes
/// (16 to 512), and "web/..." for the page and its manifest.
std::span<const GameIconFile> GameIconFiles();

}  // namespace ps
