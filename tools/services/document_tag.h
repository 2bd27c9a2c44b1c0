#pragma once
// Entity tags of the remote-configuration document: a strong tag from the SHA-256 of its bytes,
// and the If-None-Match test.
#include <string>
#include <string_view>

namespace ps::services {

/// "\"<first 32 hex digits of the SHA-256 of text>\"".
std::string DocumentTag(std::string_view text);

/// Whether an If-None-Match header value ("*", or a comma-separated list of tags, weak ones
/// included) names `tag`.
bool TagMatches(std::string_view ifNoneMatch, std::string_view tag);

}  // namespace ps::services
