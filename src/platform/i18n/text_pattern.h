#pragma once
// Text patterns of the string tables: plain text with named placeholders, `{name}`, filled in by fmt.
// A pattern holds nothing else: no positions, no format options (numbers come formatted by the game),
// `{{` and `}}` for literal braces. A table is data, so a pattern is checked before it is used and
// formatting never throws.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/i18n/text_arg.h"

namespace ps::i18n {

/// What is wrong with `pattern` ("" when nothing); the placeholder names are appended to `names`.
std::string CheckPattern(std::string_view pattern, std::vector<std::string>* names = nullptr);

/// Writes `pattern` into `out` with each placeholder replaced by the text of the argument of that
/// name; arguments the pattern does not name are ignored. False (and `out` unspecified) for a pattern
/// that fails CheckPattern or names an argument not given.
bool FormatPattern(std::string_view pattern, std::span<const TextArg> args, std::string& out);

}  // namespace ps::i18n
