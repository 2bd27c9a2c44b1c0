#include "platform/render/font_locator.h"
#include "platform/files/data_dir.h"

#include <cstdlib>
#include <fstream>
#include <vector>

namespace ps {

namespace {

// Tests only that the file opens; its contents are not checked to be a font.
bool Readable(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return f.good();
}

}  // namespace

std::optional<std::string> FindDefaultFont(std::string& error) {
    if (const char* env = std::getenv("POWERSPIRE_FONT"); env && *env) {
        if (Readable(env)) return std::string(env);
        error = std::string("font file not readable: ") + env + " (from POWERSPIRE_FONT)";
        return std::nullopt;
    }
    std::vector<std::string> candidates;
    const std::string assetFonts = (ResolveAssetsDir() / "fonts").string() + "/";
    for (const char* file : {kDisplayFontFile, kDefaultFontFile}) candidates.push_back(assetFonts + file);
    for (const char* dir : {"/usr/share/fonts/truetype/lato/", "/usr/share/fonts/lato/",
                            "/usr/share/fonts/TTF/", "/usr/local/share/fonts/"})
        candidates.push_back(std::string(dir) + kDisplayFontFile);
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/",
                            "/usr/share/fonts/TTF/", "/usr/local/share/fonts/"})
        candidates.push_back(std::string(dir) + kDefaultFontFile);
    for (const std::string& path : candidates)
        if (Readable(path)) return path;
    error = std::string("font ") + kDisplayFontFile + " or " + kDefaultFontFile + " not found; looked in";
    for (const std::string& path : candidates) error += " " + path;
    error += "; install the package fonts-lato or fonts-dejavu-core, or set POWERSPIRE_FONT to a .ttf file";
    return std::nullopt;
}

std::optional<std::string> FindFallbackFont() {
    std::vector<std::string> candidates;
    candidates.push_back((ResolveAssetsDir() / "fonts" / kDefaultFontFile).string());
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/",
                            "/usr/share/fonts/TTF/", "/usr/local/share/fonts/"})
        candidates.push_back(std::string(dir) + kDefaultFontFile);
    for (const std::string& path : candidates)
        if (Readable(path)) return path;
    return std::nullopt;
}

}  // namespace ps
