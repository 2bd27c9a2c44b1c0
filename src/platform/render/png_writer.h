#pragma once
// Writes RGBA pixels as a PNG file.
#include <cstdint>
#include <string>
#include <vector>

namespace ps {

/// Writes `width` x `height` RGBA pixels (rows top to bottom, 4 bytes each) to `path`.
/// False and `error` when the size does not match the pixels or the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);

}  // namespace ps
