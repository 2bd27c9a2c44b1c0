/*
 * Lays out JSON by recursion: each value is first dumped compactly, and only a non-empty container
 * too long for the width is opened up, its members going through the same test two spaces deeper.
 * Order survives because the JSON type is the ordered one.
 */
#include "catalog_writer.h"

#include <nlohmann/json.hpp>

namespace ps {

namespace {

using Json = nlohmann::ordered_json;

void Write(const Json& value, size_t indent, size_t width, std::string& out) {
    const std::string flat = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (!value.is_structured() || value.empty() || indent + flat.size() <= width) {
        // One line, with a space after each separator like the authored files.
        std::string spaced;
        // Separators inside strings must stay as they are, so the scan tracks quotes and skips
        // escaped ones: {"a:b":[1,2]} becomes {"a:b": [1, 2]}.
        bool inString = false, escaped = false;
        for (const char c : flat) {
            spaced += c;
            if (inString) {
                if (escaped)
                    escaped = false;
                else if (c == '\\')
                    escaped = true;
                else if (c == '"')
                    inString = false;
                continue;
            }
            if (c == '"')
                inString = true;
            else if (c == ',' || c == ':')
                spaced += ' ';
        }
        out += spaced;
        return;
    }
    const bool object = value.is_object();
    out += object ? "{\n" : "[\n";
    size_t n = 0;
    for (auto it = value.begin(); it != value.end(); ++it, ++n) {
        out.append(indent + 2, ' ');
        // Dumping the key as JSON restores its quotes and escapes.
        if (object) out += Json(it.key()).dump() + ": ";
        Write(*it, indent + 2, width, out);
        out += n + 1 < value.size() ? ",\n" : "\n";
    }
    out.append(indent, ' ');
    out += object ? "}" : "]";
}

}  // namespace

// Throws the parser's exception when the text is not valid JSON.
std::string FormatCatalogJson(std::string_view compact, size_t width) {
    std::string out;
    Write(Json::parse(compact), 0, width, out);
    out += '\n';
    return out;
}

}  // namespace ps
