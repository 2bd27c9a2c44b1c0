// https:// requests check the server's certificate against the system's store (here: a certificate
// authority made for the test, named by SSL_CERT_FILE as OpenSSL's default paths allow) and the
// server's name against the certificate.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <thread>

#include "platform/services/web_requests.h"
#include "platform/threads/main_thread_queue.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

// Makes a certificate authority and a server certificate signed by it with the openssl command.
class TestAuthority {
  public:
    explicit TestAuthority(const std::filesystem::path& dir_) : dir(dir_) {
        Run("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj "
            "'/CN=Test CA' "
            "-keyout '" +
            Path("ca.key") + "' -out '" + Path("ca.pem") + "'");
    }
    /// A server certificate and key for the names in `altNames` ("IP:127.0.0.1,DNS:localhost").
    void Issue(const std::string& name, const std::string& altNames) {
        std::ofstream(dir / (name + ".ext")) << "subjectAltName=" << altNames << "\n";
        Run("openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj '/CN=" + name +
            "' -keyout '" + Path(name + ".key") + "' -out '" + Path(name + ".csr") + "'");
        Run("openssl x509 -req -days 2 -in '" + Path(name + ".csr") + "' -CA '" + Path("ca.pem") +
            "' -CAkey '" + Path("ca.key") + "' -CAcreateserial -extfile '" + Path(name + ".ext") +
            "' -out '" + Path(name + ".pem") + "'");
    }
    std::string Path(const std::string& file) const { return (dir / file).string(); }

  private:
    static void Run(const std::string& command) {
        ASSERT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0) << command;
    }
    std::filesystem::path dir;
};

class HttpsRequests : public ::testing::Test {
  protected:
    void Serve(const std::string& name) {
        server = std::make_unique<httplib::SSLServer>(authority.Path(name + ".pem").c_str(),
                                                      authority.Path(name + ".key").c_str());
        server->Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello over TLS", "text/plain");
        });
        port = server->bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server->listen_after_bind(); });
    }
    void TearDown() override {
        if (server) server->stop();
        if (thread.joinable()) thread.join();
    }
    ps::WebResponse Get(const std::string& host) {
        std::optional<ps::WebResponse> answer;
        web.Get("https://" + host + ":" + std::to_string(port) + "/hello", {}, 5,
                [&](const ps::WebResponse& r) { answer = r; });
        const auto until = Clock::now() + std::chrono::seconds(10);
        while (!answer && Clock::now() < until) {
            queue.Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return answer.value_or(ps::WebResponse{});
    }

    ps::test::TempDir dir;
    TestAuthority authority{dir.Path()};
    ps::test::ScopedEnv store{"SSL_CERT_FILE", authority.Path("ca.pem")};
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;
    ps::MainThreadQueue queue;
    ps::WebRequests web{queue};
};

TEST_F(HttpsRequests, AServerTheStoreVouchesForIsAnswered) {
    authority.Issue("server", "IP:127.0.0.1,DNS:localhost");
    Serve("server");
    const ps::WebResponse answer = Get("127.0.0.1");
    EXPECT_TRUE(answer.success) << answer.error;
    EXPECT_EQ(answer.text, "hello over TLS");
    EXPECT_TRUE(Get("localhost").success);
}

TEST_F(HttpsRequests, ACertificateForAnotherNameIsRefused) {
    authority.Issue("elsewhere", "DNS:example.org");
    Serve("elsewhere");
    const ps::WebResponse answer = Get("127.0.0.1");
    EXPECT_FALSE(answer.success);
    EXPECT_EQ(answer.status, 0);
    EXPECT_NE(answer.error.find("certificate is not vouched for"), std::string::npos) << answer.error;
}

TEST_F(HttpsRequests, ACertificateNoTrustedAuthoritySignedIsRefused) {
    authority.Issue("server", "IP:127.0.0.1");
    Serve("server");
    ps::test::TempDir other;
    TestAuthority stranger(other.Path());
    ps::test::ScopedEnv otherStore{"SSL_CERT_FILE", stranger.Path("ca.pem")};
    const ps::WebResponse answer = Get("127.0.0.1");
    EXPECT_FALSE(answer.success);
    EXPECT_NE(answer.error.find("certificate is not vouched for"), std::string::npos) << answer.error;
}

}  // namespace
