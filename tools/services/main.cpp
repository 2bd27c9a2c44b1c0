// powerspire-services: serves the remote configuration and the conversion-data lookup on
// 127.0.0.1, on a given or a free port. The first line on standard output is the address.
#include <signal.h>

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <thread>

#include "service_files.h"
#include "services_server.h"

using namespace ps;

namespace {

constexpr const char* kTokenVariable = "POWERSPIRE_SERVICES_TOKEN";

// The token from its file (first line, surrounding blanks dropped) or the environment.
std::string ReadToken(const std::string& tokenFile, std::string& error) {
    std::string text;
    if (!tokenFile.empty()) {
        const auto whole = ps::services::ReadWholeFile(tokenFile, error);
        if (!whole) return {};
        text = whole->substr(0, whole->find('\n'));
    } else if (const char* value = std::getenv(kTokenVariable)) {
        text = value;
    }
    const auto first = text.find_first_not_of(" \t\r");
    const auto last = text.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

int Run(int argc, char** argv) {
    CLI::App app{
        "powerspire-services: the remote configuration and the conversion-data lookup on 127.0.0.1.\n"
        "The lookup's access token comes from --token-file or the environment variable " +
            std::string(kTokenVariable) + "; without one every lookup is refused.",
        "powerspire-services"};
    ps::services::ServiceFiles files;
    std::vector<std::string> documents;
    std::string tokenFile;
    int port = 0;
    ps::services::ServerSwitches switches;
    int status = 0;
    size_t cut = 0;
    app.add_option("--config", files.config, "JSON object of remote-configuration key to value")
        ->check(CLI::ExistingFile);
    app.add_option("--document", documents,
                   "KEY=FILE: serve FILE's text as the value of KEY (game_data, shop_data)");
    app.add_option("--conversions", files.conversions, "JSON object: device id to its campaign facts")
        ->check(CLI::ExistingFile);
    app.add_option("--token-file", tokenFile, "File whose first line is the lookup's access token")
        ->check(CLI::ExistingFile);
    app.add_option("--port", port, "Port on 127.0.0.1 (default 0: a free one)")->check(CLI::Range(0, 65535));
    app.add_option("--delay", switches.delaySeconds, "Seconds to wait before every answer (tests)")
        ->check(CLI::Range(0.0, 600.0));
    auto* statusOption =
        app.add_option("--status", status, "Answer every request with this HTTP status (tests)")
            ->check(CLI::Range(100, 599));
    auto* cutOption =
        app.add_option("--cut-body", cut, "Send only this many bytes of every body, then hang up (tests)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    for (const std::string& entry : documents) {
        const auto equals = entry.find('=');
        if (equals == std::string::npos || equals == 0 || equals + 1 == entry.size()) {
            std::cerr << "powerspire-services: --document needs KEY=FILE, not \"" << entry << "\"\n";
            return 2;
        }
        files.documents[entry.substr(0, equals)] = entry.substr(equals + 1);
    }
    if (statusOption->count()) switches.status = status;
    if (cutOption->count()) switches.cutBodyBytes = cut;

    std::string error;
    const std::string token = ReadToken(tokenFile, error);
    if (!error.empty()) {
        std::cerr << "powerspire-services: " << error << "\n";
        return 2;
    }
    if (!ps::services::ReadConfigDocument(files,
                                          error)) {  // refuse a broken file now, not at the first request
        std::cerr << "powerspire-services: " << error << "\n";
        return 2;
    }

    // SIGINT and SIGTERM end the server through a watcher thread; every other thread keeps them blocked.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    ps::services::ServicesServer server(std::move(files), token, switches);
    const int bound = server.Bind(port);
    if (bound <= 0) {
        std::cerr << "powerspire-services: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    std::cout << "powerspire-services listening on http://127.0.0.1:" << bound << std::endl;
    std::cout << "  remote configuration: http://127.0.0.1:" << bound << "/remote-config" << std::endl;
    std::cout << "  conversion lookup:    http://127.0.0.1:" << bound
              << (token.empty() ? " (off: no access token)" : "") << std::endl;

    std::thread watcher([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.Stop();
    });
    const bool served = server.Listen();
    // Ends the watcher when the server stopped by itself: SIGTERM is blocked in every thread, so it only
    // wakes the watcher's sigwait and terminates nothing.
    // NOLINTNEXTLINE(bugprone-bad-signal-to-kill-thread)
    pthread_kill(watcher.native_handle(), SIGTERM);
    watcher.join();
    return served ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "powerspire-services: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "powerspire-services: stopped by an unknown error\n";
    }
    return 1;
}
