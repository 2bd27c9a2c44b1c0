#pragma once
// Writes a JSON document the way the authored catalogs read: two-space indents, and any array or
// object that fits in the line width on one line. Members keep their order.
#include <string>
#include <string_view>

namespace ps {

/// `compact` (any JSON text) laid out as above, ending with a newline.
std::string FormatCatalogJson(std::string_view compact, size_t width = 100);

}  // namespace ps
