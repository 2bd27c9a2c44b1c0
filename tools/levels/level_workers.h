#pragma once
// Checks the levels of a catalog on several worker processes at once (each boots its own headless
// games, so nothing is shared between them), and hands the reports back in level order.
#include <functional>
#include <string>

namespace ps {

/// What checking one level found: the lines to print, and whether it was a problem or a win.
struct LevelReport {
    std::string text;
    bool problem = false;
    bool won = false;
};

/// Processors this process may run on (its affinity mask), at least 1.
int UsableProcessors();

/// Runs check(i) for every i in [0, count) on up to `jobs` forked workers (in this process when
/// jobs <= 1 or count <= 1) and calls report(i, ...) in order of i, each as soon as it and every report
/// before it are in. A worker that dies reports a problem for each level it had not finished.
/// The workers end with _exit: check must leave nothing that only a destructor would finish.
void RunLevelChecks(int count, int jobs, const std::function<LevelReport(int index, int worker)>& check,
                    const std::function<void(int index, const LevelReport&)>& report);

}  // namespace ps
