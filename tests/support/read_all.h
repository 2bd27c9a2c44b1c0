#pragma once
// The whole content of a file, byte for byte; empty when it cannot be opened.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ps::test {

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace ps::test
