/*
 * Splits a URL into scheme, host, port and target by text alone, without touching network or disk.
 * ParseUrl checks the whole string for unwanted bytes, then branches on the lower-cased scheme:
 * http and https share one parser and differ only in default port, while a file URL yields a
 * percent-decoded local path. The result is filled in along the way, so it is meaningful only
 * after a true return.
 */
#include "platform/services/web_url.h"

#include <cctype>
#include <charconv>

namespace ps {
namespace {

// The cast to unsigned char matters: std::tolower is undefined for negative values, which bytes
// above 0x7f can be as plain char.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool HasControlCharacters(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    return false;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool PercentDecode(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // An escape cut off by the end of the text counts as a bad digit, so "a%2" fails. "%41"
        // gives 4 * 16 + 1 = 65, the letter A. Decoding is a single pass: "%2541" becomes "%41"
        // and stays so.
        const int high = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
        if (high < 0 || low < 0) return false;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

bool ParseFile(std::string_view rest, ParsedUrl& out, std::string& error) {
    // file:///abs/path or file://localhost/abs/path
    if (rest.rfind("localhost/", 0) == 0) rest.remove_prefix(9);
    if (rest.empty() || rest.front() != '/') {
        error = "A file URL needs an absolute path (file:///path/to/file)";
        return false;
    }
    // Query and fragment are cut before decoding, so an escaped %3F or %23 survives as a literal ?
    // or # in the path.
    if (const auto cut = rest.find_first_of("?#"); cut != std::string_view::npos) rest = rest.substr(0, cut);
    // A decoded %00 is refused too, since C file functions would end the path there.
    if (!PercentDecode(rest, out.target) || out.target.find('\0') != std::string::npos) {
        error = "A file URL has a broken %-escape";
        return false;
    }
    out.scheme = UrlScheme::File;
    return true;
}

bool ParseHttp(std::string_view rest, UrlScheme scheme, ParsedUrl& out, std::string& error) {
    // With "[::1]:8080/a?b#c" the authority is "[::1]:8080" and the target "/a?b"; the fragment is
    // dropped because it is never sent to a server.
    const auto slash = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, slash);
    std::string_view target = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    if (const auto hash = target.find('#'); hash != std::string_view::npos) target = target.substr(0, hash);
    if (authority.find('@') != std::string_view::npos) {
        error = "A URL with user credentials is not supported";
        return false;
    }
    std::string_view host = authority, port;
    if (!authority.empty() && authority.front() == '[') {  // [IPv6]:port
        const auto close = authority.find(']');
        if (close == std::string_view::npos) {
            error = "A URL has an unclosed [ in its host";
            return false;
        }
        host = authority.substr(1, close - 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') {
                error = "A URL has text after its [host]";
                return false;
            }
            port = after.substr(1);
        }
    } else if (const auto colon = authority.rfind(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (host.empty()) {
        error = "A URL has no host";
        return false;
    }
    out.port = scheme == UrlScheme::Https ? 443 : 80;
    // An empty port, as in "host:", keeps the scheme's default.
    if (!port.empty()) {
        int value = 0;
        const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
        // Comparing end with the end of the text rejects "80x", which from_chars alone would read
        // as 80.
        if (ec != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535) {
            error = "A URL has an invalid port";
            return false;
        }
        out.port = value;
    }
    out.scheme = scheme;
    out.host = std::string(host);
    out.target = target.empty() ? "/" : std::string(target);
    // "host?q=1" has a query but no path; its target becomes "/?q=1".
    if (out.target.front() != '/') out.target.insert(0, "/");
    return true;
}

}  // namespace

bool ParseUrl(std::string_view url, ParsedUrl& out, std::string& error) {
    out = ParsedUrl{};
    if (HasControlCharacters(url) || url.find(' ') != std::string_view::npos) {
        error = "A URL contains spaces or control characters";
        return false;
    }
    const auto sep = url.find("://");
    if (sep == std::string_view::npos) {
        error = "Not an absolute URL (expected http://, https:// or file://)";
        return false;
    }
    const std::string scheme = Lower(url.substr(0, sep));
    const std::string_view rest = url.substr(sep + 3);
    if (scheme == "http") return ParseHttp(rest, UrlScheme::Http, out, error);
    if (scheme == "https") return ParseHttp(rest, UrlScheme::Https, out, error);
    if (scheme == "file") return ParseFile(rest, out, error);
    error = "Unsupported URL scheme \"" + scheme.substr(0, 16) + "\" (expected http://, https:// or file://)";
    return false;
}

}  // namespace ps
