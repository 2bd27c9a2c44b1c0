#include "platform/services/gzip.h"

#include <zlib.h>

namespace ps {
namespace {

constexpr int kGzipWindow = 15 + 16;  // the largest window, with a gzip header and trailer

}  // namespace

bool GzipCompress(std::string_view text, std::string& out) {
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    out.resize(deflateBound(&z, static_cast<uLong>(text.size())));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return rc == Z_STREAM_END;
}

bool GzipDecompress(std::string_view data, std::size_t maxBytes, std::string& out, std::string& error) {
    out.clear();
    z_stream z{};
    if (inflateInit2(&z, kGzipWindow) != Z_OK) {
        error = "out of memory";
        return false;
    }
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    char chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        const std::size_t got = sizeof chunk - z.avail_out;
        if (out.size() + got > maxBytes) {
            inflateEnd(&z);
            error = "larger than " + std::to_string(maxBytes) + " bytes";
            return false;
        }
        out.append(chunk, got);
        if (rc == Z_BUF_ERROR && z.avail_in == 0) break;
    }
    inflateEnd(&z);
    if (rc != Z_STREAM_END) {
        error = rc == Z_DATA_ERROR ? "not gzip data" : "cut short";
        return false;
    }
    return true;
}

}  // namespace ps
