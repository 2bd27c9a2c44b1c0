#include "platform/services/web_requests.h"

#include "platform/services/gzip.h"

#include "platform/threads/main_thread_queue.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <thread>

using namespace ps;

using ps::WebRequests;
using ps::WebResponse;
using Clock = std::chrono::steady_clock;

namespace {

// A local HTTP server on an ephemeral port of 127.0.0.1, for the life of a test.
class LocalServer {
  public:
    LocalServer() {
        server.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("hi " + req.get_header_value("X-Player"), "text/plain");
        });
        server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            const auto until = Clock::now() + std::chrono::seconds(5);
            while (!release && Clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            res.set_content("late", "text/plain");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5000, 'x'), "text/plain");
        });
        server.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                const std::string piece(4096, 'y');
                return !release && sink.write(piece.data(), piece.size());
            });
        });
        // Compressed when asked to: the answer arrives decompressed, with its headers.
        server.Get("/compressed", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("ETag", "\"v7\"");
            if (req.get_header_value("Accept-Encoding").find("gzip") == std::string::npos) {
                res.status = 406;
                return;
            }
            std::string body;
            ps::GzipCompress(std::string(20000, 'z'), body);
            res.set_header("Content-Encoding", "gzip");
            res.set_content(body, "application/octet-stream");
        });
        server.Get("/teapot", [](const httplib::Request&, httplib::Response& res) {
            res.status = 418;
            res.set_content("short and stout", "text/plain");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // The server only takes a stop once it runs: a test over before it started listening would
        // otherwise leave it listening for ever.
        const auto until = Clock::now() + std::chrono::seconds(10);
        while (port > 0 && !server.is_running() && Clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() {
        release = true;
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // Atomic because the destructor writes it on the test's thread while handlers read it on the
    // server's threads.
    std::atomic<bool> release{false};

  private:
    httplib::Server server;
    int port = 0;
    std::thread thread;
};

// A port on 127.0.0.1 where nothing listens.
int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// A server that accepts one connection and sends its answer's headers one byte every 50 ms.
class TricklingServer {
  public:
    TricklingServer() {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        ::listen(listener, 1);
        thread = std::thread([this] {
            const int fd = ::accept(listener, nullptr, nullptr);
            const std::string head = "HTTP/1.1 200 OK\r\nX-Padding: " + std::string(1000, 'p');
            for (size_t i = 0; fd >= 0 && i < head.size() && !done; ++i) {
                if (::send(fd, &head[i], 1, MSG_NOSIGNAL) != 1) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (fd >= 0) ::close(fd);
        });
    }
    ~TricklingServer() {
        done = true;
        ::shutdown(listener, SHUT_RDWR);
        ::close(listener);
        thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

  private:
    int listener = -1;
    int port = 0;
    std::atomic<bool> done{false};
    std::thread thread;
};

class WebRequestsTest : public ::testing::Test {
  protected:
    // Drains the queue like the frame loop until `count` callbacks ran or 10 s passed.
    void DrainUntil(size_t count) {
        // `count` is the total since the test began, not the number of new answers: after slot 0
        // is filled, waiting for one more means passing 2.
        const auto until = Clock::now() + std::chrono::seconds(10);
        while (responses.size() < count && Clock::now() < until) {
            queue.Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A fatal assertion leaves only this helper, not the calling test. The test goes on, and
        // indexing a slot that was never filled creates an empty response there.
        ASSERT_GE(responses.size(), count) << "callbacks never arrived";
    }
    // Workers run in parallel, so answers may come in any order: each lands in its own slot.
    ps::WebCallback Collect(int slot) {
        return [this, slot](const WebResponse& response) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread) << "callbacks run on the draining thread";
            // Checked before the store, because a second answer would overwrite the first without
            // changing the map's size and so go unnoticed.
            EXPECT_EQ(responses.count(slot), 0u) << "one callback per request";
            responses[slot] = response;
        };
    }

    LocalServer server;
    ps::MainThreadQueue queue;
    // Declared after `server` and `queue`, so it is built after them and destroyed before them.
    // Keep that order, as it holds on to the queue and may have requests open at the server.
    WebRequests web{queue};
    std::map<int, WebResponse> responses;
    // Taken while the fixture is constructed, which happens on the same thread that runs the test
    // body and the drain.
    std::thread::id mainThread = std::this_thread::get_id();
};

}  // namespace

TEST_F(WebRequestsTest, GetAndPostReachTheServer) {
    web.Get(server.Url("/hello"), {{"X-Player", "ada"}}, 5, Collect(0));
    DrainUntil(1);
    web.Post(server.Url("/echo"), R"({"fromclient":"yes"})", "application/json", {}, 5, Collect(1));
    DrainUntil(2);
    // The explicit length of 9 keeps the bytes after the NUL; building the string from the literal
    // alone would stop at `raw`. The empty content type is expected to arrive as
    // `application/octet-stream`.
    web.Post(server.Url("/echo"), std::string("raw\0bytes", 9), "", {}, 5, Collect(2));
    DrainUntil(3);
    EXPECT_TRUE(responses[0].success);
    EXPECT_EQ(responses[0].status, 200);
    EXPECT_EQ(responses[0].text, "hi ada");
    EXPECT_EQ(responses[0].error, "");
    EXPECT_TRUE(responses[1].success);
    EXPECT_EQ(responses[1].text, R"(application/json|{"fromclient":"yes"})");
    // The length is 24 for the content type, 1 for the bar and 9 for the body.
    EXPECT_EQ(responses[2].text, std::string("application/octet-stream|raw\0bytes", 34));
}

TEST_F(WebRequestsTest, AnswersComeDecompressedWithTheirHeaders) {
    web.Get(server.Url("/compressed"), {}, 5, Collect(0), /*maxBytes=*/30000);
    web.Get(server.Url("/compressed"), {}, 5, Collect(1), /*maxBytes=*/10000);
    DrainUntil(2);
    EXPECT_TRUE(responses[0].success) << responses[0].error;
    EXPECT_EQ(responses[0].text, std::string(20000, 'z'));
    EXPECT_EQ(responses[0].Header("etag"), "\"v7\"");
    EXPECT_EQ(responses[0].Header("X-None"), "");
    EXPECT_FALSE(responses[1].success) << "the limit holds for the decompressed body";
    EXPECT_NE(responses[1].error.find("larger than"), std::string::npos) << responses[1].error;
}

TEST(Gzip, WhatIsCompressedComesBackAndBadDataIsRefused) {
    std::string packed, unpacked, error;
    const std::string text = "{\"event_id\":\"1\"}\n" + std::string(5000, 'e');
    ASSERT_TRUE(ps::GzipCompress(text, packed));
    EXPECT_LT(packed.size(), text.size() / 10);
    EXPECT_TRUE(ps::GzipDecompress(packed, 1 << 20, unpacked, error)) << error;
    EXPECT_EQ(unpacked, text);
    EXPECT_FALSE(ps::GzipDecompress(packed, 100, unpacked, error));
    EXPECT_FALSE(ps::GzipDecompress(packed.substr(0, packed.size() / 2), 1 << 20, unpacked, error));
    EXPECT_FALSE(ps::GzipDecompress("plain text", 1 << 20, unpacked, error));
    EXPECT_EQ(error, "not gzip data");
}

TEST_F(WebRequestsTest, CallbacksWaitForTheDrain) {
    web.Get(server.Url("/hello"), {}, 5, Collect(0));
    const auto until = Clock::now() + std::chrono::seconds(10);
    // A pending entry shows that the answer is ready. The short sleep that follows gives a
    // callback run on the wrong thread time to show up in `responses`.
    while (queue.PendingCount() == 0 && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(responses.empty()) << "nothing runs before the frame loop drains";
    EXPECT_EQ(queue.Drain(), 1);
    ASSERT_EQ(responses.size(), 1u);
    // No `X-Player` header was sent, so the server appends an empty value.
    EXPECT_EQ(responses[0].text, "hi ");
}

TEST_F(WebRequestsTest, FailuresAreReportedWithClearErrors) {
    const std::string refused = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/dtkey=SECRETTOKEN";
    web.Get(server.Url("/teapot"), {}, 5, Collect(0));
    web.Get(refused, {}, 5, Collect(1));
    web.Get("https://127.0.0.1:1/dtkey=SECRETTOKEN", {}, 5, Collect(2));
    web.Get("gopher://host/dtkey=SECRETTOKEN", {}, 5, Collect(3));
    web.Get(server.Url("/hello"), {{"X-Bad", "a\r\nInjected: yes"}}, 5, Collect(4));
    DrainUntil(5);
    EXPECT_FALSE(responses[0].success);
    EXPECT_EQ(responses[0].status, 418);
    EXPECT_EQ(responses[0].text, "short and stout");
    EXPECT_NE(responses[0].error.find("HTTP 418"), std::string::npos) << responses[0].error;
    for (int i = 1; i < 5; ++i) {
        EXPECT_FALSE(responses[i].success) << i;
        EXPECT_EQ(responses[i].status, 0) << i;
        EXPECT_FALSE(responses[i].error.empty()) << i;
        EXPECT_EQ(responses[i].error.find("SECRETTOKEN"), std::string::npos) << responses[i].error;
    }
    EXPECT_NE(responses[1].error.find("failed"), std::string::npos) << responses[1].error;
    EXPECT_NE(responses[2].error.find("failed"), std::string::npos) << responses[2].error;
    EXPECT_NE(responses[4].error.find("line break"), std::string::npos) << responses[4].error;
}

TEST_F(WebRequestsTest, TimeOutEndsASlowRequest) {
    const auto start = Clock::now();
    web.Get(server.Url("/slow"), {}, 0.3, Collect(0));
    DrainUntil(1);
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_FALSE(responses[0].success);
    EXPECT_NE(responses[0].error.find("Timed out"), std::string::npos) << responses[0].error;
    // The bound leaves room for a busy machine yet stays below the five seconds the handler would
    // take.
    EXPECT_LT(elapsed, 3.0);
}

TEST_F(WebRequestsTest, TheDeadlineHoldsWhileTheHeadersTrickleIn) {
    TricklingServer trickle;
    const auto start = Clock::now();
    // Within half a second only about ten bytes arrive, so the deadline has to cover the request
    // as a whole.
    web.Get(trickle.Url(), {}, 0.5, Collect(0));
    DrainUntil(1);
    EXPECT_NE(responses[0].error.find("Timed out"), std::string::npos) << responses[0].error;
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 3.0);
}

TEST_F(WebRequestsTest, AnswersAndFilesPastTheirLimitFailCleanly) {
    ps::test::TempDir dir;
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before a request reads it.
    std::ofstream(dir / "big.json") << std::string(5000, 'z');
    const std::string urls[] = {server.Url("/big"), server.Url("/endless"),
                                "file://" + (dir / "big.json").string()};
    for (int i = 0; i < 3; ++i) web.Get(urls[i], {}, 10, Collect(i), 1000);
    // This device yields bytes without end and has no useful size, so it is expected to be refused
    // for its kind and not for the limit.
    web.Get("file:///dev/zero", {}, 10, Collect(3), 1000);
    web.Get(server.Url("/big"), {}, 10, Collect(4), 5000);  // exactly at the limit
    DrainUntil(5);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(responses[i].success) << urls[i];
        EXPECT_NE(responses[i].error.find("larger than its limit of 1000 bytes"), std::string::npos)
            << responses[i].error;
        // The part received before the limit was hit is not passed on.
        EXPECT_TRUE(responses[i].text.empty());
    }
    EXPECT_NE(responses[3].error.find("character device"), std::string::npos) << responses[3].error;
    EXPECT_TRUE(responses[4].success);
    EXPECT_EQ(responses[4].text.size(), 5000u);
}

TEST_F(WebRequestsTest, FileUrlsReadLocalFiles) {
    ps::test::TempDir dir;
    std::ofstream(dir / "remote config.json") << R"({"latest_version":"1.2"})";
    // The file's name contains a space, so this succeeds only if `%20` is decoded before the file
    // is opened.
    web.Get("file://" + (dir / "remote%20config.json").string(), {}, 5, Collect(0));
    web.Get("file://" + (dir / "missing.json").string(), {}, 5, Collect(1));
    web.Get("file://" + dir.Path().string(), {}, 5, Collect(2));
    DrainUntil(3);
    EXPECT_TRUE(responses[0].success);
    EXPECT_EQ(responses[0].status, 200);
    EXPECT_EQ(responses[0].text, R"({"latest_version":"1.2"})");
    EXPECT_FALSE(responses[1].success);
    EXPECT_NE(responses[1].error.find("No such file"), std::string::npos) << responses[1].error;
    EXPECT_NE(responses[2].error.find("directory"), std::string::npos) << responses[2].error;
}

TEST_F(WebRequestsTest, ShutdownEndsInFlightAndQueuedRequestsPromptly) {
    for (int i = 0; i < 4; ++i) web.Get(server.Url("/slow"), {}, 60, Collect(i));  // 2 in flight, 2 queued
    // Gives the workers time to pick up the first requests, so that the shutdown meets both
    // running and waiting ones.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto start = Clock::now();
    web.Shutdown();
    // Well under the 60-second timeout and the handler's five seconds, so the shutdown must break
    // off open requests and not wait for them.
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 2.0);
    // A request made after the shutdown still gets its callback through the queue, so the drain
    // below waits for five answers.
    web.Get(server.Url("/hello"), {}, 5, Collect(4));
    DrainUntil(5);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(responses[i].error, "cancelled") << i;
    EXPECT_EQ(responses[4].error, "Web requests are shut down");
    web.Shutdown();  // again: nothing happens
}
