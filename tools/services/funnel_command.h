#pragma once
// powerspire-services report funnel --events-db WHERE [--png FILE]: the level funnel as a table on
// standard output, and as a chart.
#include <string>

namespace CLI {
class App;
}

namespace ps::services {

struct FunnelOptions {
    std::string eventsDb;
    std::string png;
};

void AddFunnelOptions(CLI::App& command, FunnelOptions& options);
/// Prints the table (and writes the chart); 0, or 1 when the store cannot be read or the chart
/// cannot be written.
int RunFunnelReport(const FunnelOptions& options);

}  // namespace ps::services
