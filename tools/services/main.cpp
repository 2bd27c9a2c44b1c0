// powerspire-services: serves the remote configuration, the conversion-data lookup and the event
// collector on 127.0.0.1, on a given or a free port. The first line on standard output is the
// address. `powerspire-services report funnel` reads the collected events for designers.
#include <signal.h>

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <thread>

#include "event_store.h"
#include "funnel_command.h"
#include "platform/cli/parse_arguments.h"
#include "service_files.h"
#include "services_server.h"

using namespace ps;

namespace {

constexpr const char* kTokenVariable = "POWERSPIRE_SERVICES_TOKEN";
constexpr const char* kCollectorTokenVariable = "POWERSPIRE_COLLECTOR_TOKEN";

// A token from its file (first line, surrounding blanks dropped) or the environment variable.
std::string ReadToken(const std::string& tokenFile, const char* variable, std::string& error) {
    std::string text;
    if (!tokenFile.empty()) {
        const auto whole = ps::services::ReadWholeFile(tokenFile, error);
        if (!whole) return {};
        text = whole->substr(0, whole->find('\n'));
    } else if (const char* value = std::getenv(variable)) {
        text = value;
    }
    const auto first = text.find_first_not_of(" \t\r");
    const auto last = text.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

int Run(int argc, char** argv) {
    CLI::App app{
        "powerspire-services: the remote configuration, the conversion-data lookup and the event collector "
        "on 127.0.0.1.\n"
        "The lookup's access token comes from --token-file or the environment variable " +
            std::string(kTokenVariable) +
            "; without one every lookup is refused. The collector's token (optional) comes from "
            "--collector-token-file or " +
            kCollectorTokenVariable + ".",
        "powerspire-services"};
    ps::services::ServiceFiles files;
    std::vector<std::string> documents;
    std::string tokenFile, collectorTokenFile, eventsDb;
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
    app.add_option("--events-db", eventsDb,
                   "Collect events (POST /events) into this SQLite file, or a postgresql:// database");
    app.add_option("--collector-token-file", collectorTokenFile,
                   "File whose first line is the token every event batch must carry")
        ->check(CLI::ExistingFile);
    app.add_option("--port", port, "Port on 127.0.0.1 (default 0: a free one)")->check(CLI::Range(0, 65535));
    app.add_option("--delay", switches.delaySeconds, "Seconds to wait before every answer (tests)")
        ->check(CLI::Range(0.0, 600.0));
    auto* statusOption =
        app.add_option("--status", status, "Answer every request with this HTTP status (tests)")
            ->check(CLI::Range(100, 599));
    auto* cutOption =
        app.add_option("--cut-body", cut, "Send only this many bytes of every body, then hang up (tests)");
    ps::services::ConnectionLimits limits;
    app.add_option("--workers", limits.workers, "Connections served at once")->check(CLI::Range(1, 1024));
    app.add_option("--read-timeout", limits.readSeconds,
                   "Seconds a whole request may take to arrive; a slower client is cut off")
        ->check(CLI::Range(0.1, 600.0));
    app.add_option("--idle-timeout", limits.idleSeconds,
                   "Seconds of silence after which a connection is closed")
        ->check(CLI::Range(0.1, 600.0));
    ps::services::FunnelOptions funnel;
    CLI::App* report = app.add_subcommand("report", "Reports on the collected events");
    CLI::App* funnelCommand = report->add_subcommand(
        "funnel",
        "Per level: players who started, won, lost and skipped it, the median attempts to win, and the share "
        "who never came back after it");
    report->require_subcommand(1);
    ps::services::AddFunnelOptions(*funnelCommand, funnel);
    if (const auto exitCode = ps::ParseArguments(app, argc, argv, std::cout, std::cerr)) return *exitCode;
    if (funnelCommand->parsed()) return ps::services::RunFunnelReport(funnel);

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
    const std::string token = ReadToken(tokenFile, kTokenVariable, error);
    ps::services::CollectorOptions collector;
    if (error.empty()) collector.token = ReadToken(collectorTokenFile, kCollectorTokenVariable, error);
    if (!error.empty()) {
        std::cerr << "powerspire-services: " << error << "\n";
        return 2;
    }
    if (!ps::services::ReadConfigDocument(files,
                                          error)) {  // refuse a broken file now, not at the first request
        std::cerr << "powerspire-services: " << error << "\n";
        return 2;
    }
    if (!eventsDb.empty()) {
        collector.store = ps::services::OpenEventStore(eventsDb, error);
        if (!collector.store) {
            std::cerr << "powerspire-services: " << error << "\n";
            return 1;
        }
    }

    // SIGINT and SIGTERM end the server through a watcher thread; every other thread keeps them blocked.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const std::string storeName = collector.store ? collector.store->Describe() : std::string();
    const bool collectorToken = !collector.token.empty();
    ps::services::ServicesServer server(std::move(files), token, switches, limits, std::move(collector));
    const int bound = server.Bind(port);
    if (bound <= 0) {
        std::cerr << "powerspire-services: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    std::cout << "powerspire-services listening on http://127.0.0.1:" << bound << std::endl;
    std::cout << "  remote configuration: http://127.0.0.1:" << bound << "/remote-config" << std::endl;
    std::cout << "  conversion lookup:    http://127.0.0.1:" << bound
              << (token.empty() ? " (off: no access token)" : "") << std::endl;
    std::cout << "  event collector:      "
              << (storeName.empty() ? std::string("off (no --events-db)")
                                    : "http://127.0.0.1:" + std::to_string(bound) + "/events into " +
                                          storeName + (collectorToken ? ", token required" : ""))
              << std::endl;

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
