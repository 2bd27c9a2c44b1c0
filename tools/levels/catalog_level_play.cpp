#include "catalog_level_play.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "boot/game_scene.h"
#include "boot/privacy_question.h"
#include "checks/play/level_fit.h"
#include "checks/play/level_readability.h"
#include "platform/core/headless_runner.h"
#include "platform/files/data_dir.h"
#include "platform/services/memory_preferences.h"
#include "platform/settings/settings.h"

namespace ps {

namespace {

// Sends the game's log (stderr) to /dev/null while it lives; the tool's own lines go to stdout.
class QuietLog {
  public:
    explicit QuietLog(bool quiet) {
        if (!quiet) return;
        std::fflush(stderr);
        saved = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        // If the redirection fails, Restore undoes it at once and the log simply stays visible.
        if (saved < 0 || null < 0 || ::dup2(null, STDERR_FILENO) < 0) Restore();
        if (null >= 0) ::close(null);
    }
    ~QuietLog() { Restore(); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

  private:
    void Restore() {
        if (saved < 0) return;
        std::fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
        // Marks the work as done, so the destructor's second call does nothing.
        saved = -1;
    }
    int saved = -1;
};

}  // namespace

ReplayResult PlayCatalogLevel(const std::filesystem::path& catalog, const std::filesystem::path& dataDir,
                              int index, const RecordedSolution& solution, std::vector<CatalogProblem>& fit,
                              bool verbose) {
    const QuietLog quiet(!verbose);
    ps::HeadlessRunner runner;
    ps::Settings settings;
    ps::MemoryPreferences preferences;
    // Each play is a first start: its privacy question is declined with a tap, so nothing is recorded.
    GameSceneOptions scene{
        .dirs = ps::UserDirs(dataDir), .assetsDir = ps::ResolveAssetsDir(), .consent = std::nullopt};
    scene.levelCatalog = catalog;
    GameScene game(runner.engine(), settings, preferences, scene);
    AnswerPrivacyQuestion(runner, ConsentAnswer::Denied);
    RecordedPlay play(runner, game, solution);
    if (!play.Start(index)) return play.Result();
    fit = CheckLoadedLevelFit(index);
    for (CatalogProblem& p : CheckLoadedLevelReadability(index)) fit.push_back(std::move(p));
    while (play.DropsLeft())
        if (!play.ReleaseNextDrop() || !play.FinishEncounter()) return play.Result();
    return play.Finish();
}

}  // namespace ps
