#pragma once
// powerspire-levels variety [CATALOG] [--from N]: prints the feature mix of the levels from N on,
// window by window of ten, and every broken variety rule (level_variety.h); exit code 1 when a rule
// is broken.
#include <filesystem>

namespace ps {

int CheckCatalogVariety(const std::filesystem::path& catalog, int from);

}  // namespace ps
