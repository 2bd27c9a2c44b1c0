#pragma once
// JSON text appended straight to a caller's buffer, byte for byte as the compact dump of the same
// nlohmann value (no white space, UTF-8 kept, invalid UTF-8 replaced), without building the value.
// A buffer kept and cleared between uses then writes without allocating.
#include <cstdint>
#include <string>
#include <string_view>

namespace ps::json {

/// A quoted string: `"` and `\` escaped, control characters as \b \f \n \r \t or \u00XX.
void AppendString(std::string& out, std::string_view text);
void AppendInteger(std::string& out, int64_t value);
void AppendUnsigned(std::string& out, uint64_t value);
/// The shortest form that reads back exactly ("1.0", "0.1", "1e+20"); null when not finite.
void AppendDouble(std::string& out, double value);
void AppendBool(std::string& out, bool value);

}  // namespace ps::json
