#pragma once
// gzip (RFC 1952) bodies for web requests: the event batches go out compressed.
#include <string>
#include <string_view>

namespace ps {

/// `text` as one gzip member in `out` (replacing what it held; its room is reused). False when
/// zlib cannot make it (out of memory).
bool GzipCompress(std::string_view text, std::string& out);

/// The text of a gzip body, at most `maxBytes` of it; false with `error` when it is not gzip, is
/// cut short or would be larger.
bool GzipDecompress(std::string_view data, std::size_t maxBytes, std::string& out, std::string& error);

}  // namespace ps
