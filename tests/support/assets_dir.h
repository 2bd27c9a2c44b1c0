#pragma once
// The assets the tests read, for test programs below the folders that know the data directory:
// $POWERSPIRE_ASSETS_DIR (ctest sets it) or else the source tree's assets.
#include <cstdlib>
#include <filesystem>

#include "build_paths.h"

namespace ps::test {

inline std::filesystem::path AssetsDir() {
    if (const char* dir = std::getenv("POWERSPIRE_ASSETS_DIR"); dir && *dir) return dir;
    return POWERSPIRE_ASSETS_DIR;
}

}  // namespace ps::test
