#include "platform/services/web_request_rules.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace ps {

namespace {

bool IsTokenCharacter(char c) {
    // The cast matters because isalnum is undefined for negative values, which a plain char above
    // 127 can be.
    return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

}  // namespace

double EffectiveWebTimeout(double seconds) {
    if (!(seconds > 0.0)) return kDefaultWebTimeoutSeconds;  // also NaN
    // 12 stays 12, while 900 and infinity both become 300.
    return std::min(seconds, kMaxWebTimeoutSeconds);
}

std::string WebResponse::Header(std::string_view name) const {
    const auto same = [&](const std::string& other) {
        return other.size() == name.size() &&
               std::equal(other.begin(), other.end(), name.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) ==
                          std::tolower(static_cast<unsigned char>(b));
               });
    };
    for (const auto& [key, value] : headers)
        if (same(key)) return value;
    return {};
}

WebResponse WebFailure(std::string error, int status) {
    WebResponse response;
    response.status = status;
    response.error = std::move(error);
    return response;
}

std::string CheckWebHeaders(const WebHeaders& headers) {
    // The first bad header decides the message.
    for (const auto& [name, value] : headers) {
        if (name.empty()) return "A request header has an empty name";
        for (const char c : name)
            if (!IsTokenCharacter(c))
                return "The request header name \"" + name.substr(0, 40) + "\" is not valid";
        for (const char c : value)
            if (c == '\r' || c == '\n' || c == '\0')
                return "The request header " + name + " has a line break in its value";
    }
    return {};
}

}  // namespace ps
