/*
 * Runs `ParseUrl` over two tables: accepted URLs with the parts they must yield, and rejected
 * ones, for which it must return false and give an error that does not repeat the path.
 */
#include "platform/services/web_url.h"

#include <gtest/gtest.h>

using namespace ps;

using ps::ParsedUrl;
using ps::UrlScheme;

TEST(WebUrl, AcceptedForms) {
    struct Case {
        const char* url;
        UrlScheme scheme;
        const char* host;
        int port;
        // For HTTP this is the path plus query, with a missing `/` supplied and the fragment
        // dropped; for files it is the percent-decoded path.
        const char* target;
    };
    const Case cases[] = {
        {"http://example.com", UrlScheme::Http, "example.com", 80, "/"},
        {"HTTP://127.0.0.1:8080/dtkey=abc?x=1#frag", UrlScheme::Http, "127.0.0.1", 8080, "/dtkey=abc?x=1"},
        {"http://host?q=1", UrlScheme::Http, "host", 80, "/?q=1"},
        {"http://[::1]:9000/a", UrlScheme::Http, "::1", 9000, "/a"},
        {"https://example.com/x", UrlScheme::Https, "example.com", 443, "/x"},
        {"file:///tmp/remote%20config.json", UrlScheme::File, "", 0, "/tmp/remote config.json"},
        {"file://localhost/etc/hosts", UrlScheme::File, "", 0, "/etc/hosts"},
    };
    for (const Case& c : cases) {
        ParsedUrl url;
        std::string error;
        // Fatal, because the parts of a URL that failed to parse are not worth comparing.
        ASSERT_TRUE(ps::ParseUrl(c.url, url, error)) << c.url << ": " << error;
        EXPECT_EQ(url.scheme, c.scheme) << c.url;
        EXPECT_EQ(url.host, c.host) << c.url;
        EXPECT_EQ(url.port, c.port) << c.url;
        EXPECT_EQ(url.target, c.target) << c.url;
    }
}

TEST(WebUrl, RejectedFormsNameNoPathOrQuery) {
    // Each entry carries `secret` after the host part, so the search below catches an error
    // message that quotes the input. A new entry needs that word too, or the check proves nothing
    // for it.
    const char* cases[] = {
        "example.com/secret-token",   "ftp://host/secret-token",        "http:///secret-token",
        "http://host:0/secret-token", "http://host:99999/secret-token", "http://user:pw@host/secret-token",
        "file://remote/secret-token", "file:///tmp/%zz-secret-token",   "http://host/secret-token\r\nX: y",
        "http://host/secret token",
    };
    for (const char* text : cases) {
        ParsedUrl url;
        std::string error;
        EXPECT_FALSE(ps::ParseUrl(text, url, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(error.find("secret"), std::string::npos) << error;
    }
}
