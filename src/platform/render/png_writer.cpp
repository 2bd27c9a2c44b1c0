/*
 * Checks the pixel buffer and the target folder, encodes the image with stb into a temporary file
 * and then moves it into place.
 */
#include "platform/render/png_writer.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace ps {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
    if (path.empty()) {
        error = "no file name given for the PNG";
        return false;
    }
    // The casts come before the multiplication, so large sides do not overflow int.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = "PNG " + path + ": " + std::to_string(width) + "x" + std::to_string(height) +
                " does not match " + std::to_string(rgba.size()) + " bytes of pixels";
        return false;
    }
    const std::filesystem::path target(path);
    std::error_code ec;
    if (target.has_parent_path() && !std::filesystem::is_directory(target.parent_path(), ec)) {
        error = "cannot write PNG " + path + ": folder " + target.parent_path().string() + " does not exist";
        return false;
    }
    // Write next to the target and rename, so a failed write never leaves half a file under the real name.
    const std::string temp = path + ".part";
    // Cleared so that the message below cannot report an error left over from an earlier call.
    errno = 0;
    if (!stbi_write_png(temp.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error =
            "cannot write PNG " + path + (errno ? std::string(": ") + std::strerror(errno) : std::string());
        std::filesystem::remove(temp, ec);
        return false;
    }
    // Takes the place of an existing file of that name; temporary file and target share a folder,
    // so no data is copied between file systems.
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        // The message is taken before remove, which overwrites ec.
        error = "cannot write PNG " + path + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace ps
