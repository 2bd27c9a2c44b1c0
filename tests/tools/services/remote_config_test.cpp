// The remote configuration as powerspire-services serves it: an ETag, 304 with no body for a client
// that has the document already, and a gzip-compressed body for one that accepts it.
#include <gtest/gtest.h>

#include <httplib.h>
#include <zlib.h>

#include <fstream>

#include "local_server.h"
#include "support/temp_dir.h"

namespace {

std::string Gunzip(const std::string& data) {
    z_stream z{};
    inflateInit2(&z, 15 + 16);
    std::string out;
    char chunk[16384];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - z.avail_out);
    }
    inflateEnd(&z);
    return rc == Z_STREAM_END ? out : std::string();
}

class RemoteConfigServing : public ::testing::Test {
  protected:
    RemoteConfigServing() {
        files.config = dir / "config.json";
        Write(R"({"banner_interval": 12, "store_link": "https://example.com/powerspire"})");
    }
    void Write(const std::string& text) { std::ofstream(dir / "config.json") << text; }

    ps::test::TempDir dir;
    ps::services::ServiceFiles files;
};

TEST_F(RemoteConfigServing, AClientThatHasTheDocumentGets304AndNoBodyUntilItChanges) {
    ps::test::LocalServer server(files);
    httplib::Client client("127.0.0.1", server.port);
    const auto first = client.Get("/remote-config");
    ASSERT_TRUE(first);
    ASSERT_EQ(first->status, 200);
    const std::string tag = first->get_header_value("ETag");
    ASSERT_EQ(tag.size(), 34u) << tag;

    // On the wire: the status line and headers, then nothing.
    ps::test::RawClient raw(server.port);
    ASSERT_TRUE(raw.Send(
        "GET /remote-config HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept-Encoding: gzip\r\nIf-None-Match: " + tag +
        "\r\nConnection: close\r\n\r\n"));
    const std::string answer = raw.ReceiveAll(3);
    EXPECT_EQ(answer.rfind("HTTP/1.1 304", 0), 0u) << answer;
    const auto end = answer.find("\r\n\r\n");
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(answer.size(), end + 4) << "a body after a 304: " << answer.substr(end + 4);
    EXPECT_NE(answer.find("ETag: " + tag), std::string::npos);

    const auto weak = client.Get("/remote-config", {{"If-None-Match", "\"other\", W/" + tag}});
    ASSERT_TRUE(weak);
    EXPECT_EQ(weak->status, 304);

    Write(R"({"banner_interval": 20})");
    const auto changed = client.Get("/remote-config", {{"If-None-Match", tag}});
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->status, 200);
    EXPECT_NE(changed->get_header_value("ETag"), tag);
    EXPECT_NE(changed->body.find("\"banner_interval\":20"), std::string::npos);
}

TEST_F(RemoteConfigServing, AClientThatAcceptsGzipGetsItCompressed) {
    Write(R"({"game_data": ")" + std::string(20000, 'a') + R"("})");
    ps::test::LocalServer server(files);
    ps::test::RawClient raw(server.port);
    ASSERT_TRUE(
        raw.Send("GET /remote-config HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept-Encoding: gzip\r\n"
                 "Connection: close\r\n\r\n"));
    const std::string answer = raw.ReceiveAll(3);
    const auto end = answer.find("\r\n\r\n");
    ASSERT_NE(end, std::string::npos);
    EXPECT_NE(answer.find("Content-Encoding: gzip"), std::string::npos) << answer.substr(0, end);
    const std::string body = Gunzip(answer.substr(end + 4));
    EXPECT_EQ(body.size(), 20000u + 16u);
    EXPECT_LT(answer.size() - end, 1000u);
}

// The browser build's page calls from its own origin: a preflight is answered, and every answer may
// be read there.
TEST_F(RemoteConfigServing, APageOfAnotherOriginMayAskAndReadTheAnswer) {
    ps::test::LocalServer server(files);
    httplib::Client client("127.0.0.1", server.port);
    const auto preflight =
        client.Options("/events", {{"Origin", "http://127.0.0.1:8080"},
                                   {"Access-Control-Request-Method", "POST"},
                                   {"Access-Control-Request-Headers", "content-encoding,authorization"}});
    ASSERT_TRUE(preflight);
    EXPECT_EQ(preflight->status, 204);
    EXPECT_NE(preflight->get_header_value("Access-Control-Allow-Headers").find("Authorization"),
              std::string::npos);
    const auto answer = client.Get("/remote-config", {{"Origin", "http://127.0.0.1:8080"}});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->get_header_value("Access-Control-Allow-Origin"), "*");
    EXPECT_EQ(answer->get_header_value("Access-Control-Expose-Headers"), "ETag");
}

}  // namespace
