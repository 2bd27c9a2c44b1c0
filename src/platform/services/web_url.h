#pragma once
// Splitting of the URLs that web requests accept: http://, https:// and file://.
#include <string>
#include <string_view>

namespace ps {

enum class UrlScheme { Http, Https, File };

struct ParsedUrl {
    UrlScheme scheme = UrlScheme::Http;
    std::string host;    // http(s): host name or address, IPv6 without brackets
    int port = 0;        // http(s): explicit port, else 80 / 443
    std::string target;  // http(s): path and query, at least "/"; file: the decoded local path
};

/// Parses `url`; on failure returns false and sets `error` to a reason that names no path or query
/// (those may carry tokens).
bool ParseUrl(std::string_view url, ParsedUrl& out, std::string& error);

}  // namespace ps
