#include "document_tag.h"

#include <openssl/evp.h>

namespace ps::services {

std::string DocumentTag(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string tag = "\"";
    for (unsigned int i = 0; i < 16 && i < length; ++i) {
        tag += kHex[digest[i] >> 4];
        tag += kHex[digest[i] & 15];
    }
    return tag + "\"";
}

bool TagMatches(std::string_view ifNoneMatch, std::string_view tag) {
    size_t start = 0;
    while (start < ifNoneMatch.size()) {
        size_t end = ifNoneMatch.find(',', start);
        if (end == std::string_view::npos) end = ifNoneMatch.size();
        std::string_view one = ifNoneMatch.substr(start, end - start);
        start = end + 1;
        while (!one.empty() && (one.front() == ' ' || one.front() == '\t')) one.remove_prefix(1);
        while (!one.empty() && (one.back() == ' ' || one.back() == '\t')) one.remove_suffix(1);
        if (one == "*") return true;
        if (one.rfind("W/", 0) == 0) one.remove_prefix(2);  // If-None-Match compares weakly
        if (one == tag) return true;
    }
    return false;
}

}  // namespace ps::services
