// The still layer changes no pixel: a level with camera pans, fights, falling figures and changing
// numbers is played drawn at 540x960, and every frame drawn with the layer is the frame drawn whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boot/game_scene.h"
#include "checks/play/level_replay.h"
#include "model/level_solution_file.h"
#include "platform/core/engine.h"
#include "platform/core/frame_system.h"
#include "platform/core/headless_runner.h"
#include "platform/files/data_dir.h"
#include "platform/render/headless_render_backend.h"
#include "platform/render/renderer2d.h"
#include "platform/services/memory_preferences.h"
#include "platform/settings/settings.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

using namespace ps;

namespace {

// After the game's own drawing of a frame (with the layer), draws it again whole and compares.
class WholeFrameCheck final : public FrameSystem {
  public:
    explicit WholeFrameCheck(HeadlessRenderBackend& render) : render_(render) {}
    void Tick(Engine& engine, FramePhase phase) override {
        if (phase != FramePhase::Render || ++frame_ % 2 != 0) return;
        Renderer2D& renderer = render_.renderer();
        const int fromLayer = renderer.fromLayerLastFrame();
        render_.device().ReadPixels(layered_);
        renderer.SetStillLayer(false);
        renderer.Tick(engine, FramePhase::Render);
        renderer.SetStillLayer(true);
        render_.device().ReadPixels(whole_);
        ++compared;
        if (fromLayer > 0) ++layered;
        if (layered_ != whole_ && differing.size() < 5) differing.push_back(frame_);
    }
    int compared = 0, layered = 0;
    std::vector<int> differing;

  private:
    HeadlessRenderBackend& render_;
    int frame_ = 0;
    std::vector<uint8_t> layered_, whole_;
};

TEST(StillLayer, EveryFrameIsTheFrameDrawnWhole) {
    test::ScopedEnv noAdWait{"POWERSPIRE_ADS_LOAD_SECONDS", "0.1"};
    test::TempDir dir;
    HeadlessRunner runner{1234};
    Settings settings;
    MemoryPreferences preferences;
    GameScene game(runner.engine(), settings, preferences,
                   {.dirs = ps::UserDirs(dir.Path()), .assetsDir = ps::ResolveAssetsDir()});
    std::string error;
    auto render = HeadlessRenderBackend::Create(runner.engine(), {.width = 540, .height = 960}, error);
    ASSERT_TRUE(render) << error;
    WholeFrameCheck check(*render);
    runner.engine().AddSystem(FramePhase::Render, check);
    // Level 11: three towers (pans between them), a boss, enemies that fall, labels that count.
    const int level = 11;
    const auto solution = BuiltInSolution(level);
    ASSERT_TRUE(solution);
    const ReplayResult result = PlayRecordedSolution(runner, game, level, *solution);
    runner.engine().RemoveSystem(check);
    EXPECT_EQ(result.outcome, ReplayOutcome::Won) << result.message;
    EXPECT_GT(check.compared, 200);
    EXPECT_GT(check.layered, check.compared / 4) << "the layer was used in few frames";
    EXPECT_TRUE(check.differing.empty())
        << "first differing frame " << check.differing.front() << " of " << check.compared << " compared";
}

}  // namespace
