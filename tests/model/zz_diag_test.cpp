#include <gtest/gtest.h>
#include <fstream>
#include <sstream>
#include <cstdio>
#include <cstdlib>
#include "model/level_generator.h"
#include "model/level_draft.h"
#include "model/documents.h"
#include "support/assets_dir.h"
using namespace ps;
TEST(ZzDiag, Plan) {
    std::ifstream in(ps::test::AssetsDir() / "templates" / "generator.json");
    std::stringstream text; text << in.rdbuf();
    const GeneratorKit kit = ReadGeneratorKit(text.str());
    const char* which = std::getenv("DIAG_LEVELS");
    int a = 46, b = 299; if (which) std::sscanf(which, "%d-%d", &a, &b);
    int failed = 0; double sum = 0; int n = 0;
    for (const LevelPlan& plan : PlanLevels(46, 299, 6.0f, 9.6f, kit, 2026)) {
        if (plan.index < a || plan.index > b) continue;
        std::map<std::string, int> why;
        GenerateOptions o; o.seed = 2026; o.rejections = &why;
        auto made = GenerateLevel(plan, kit, o);
        std::string mech; for (int m = 0; m < kMechanicCount; ++m) if (plan.mechanics.test(m)) mech += std::string(MechanicName((Mechanic)m)) + " ";
        std::string towers; for (auto k : plan.towers) towers += std::to_string((int)k);
        if (!made) { ++failed; std::printf("%d FAILED wanted %.1f towers %s [%s]%s\n", plan.index, plan.rating, towers.c_str(), mech.c_str(), plan.teach ? " teach" : "");
          for (auto& [w, c] : why) { std::printf("    %d x %s\n", c, w.c_str()); } continue; }
        sum += made->difficulty.rating - plan.rating; ++n;
        std::printf("%d rating %.1f wanted %.1f drops %zu att %d towers %s [%s]%s\n", plan.index, made->difficulty.rating, plan.rating, made->solution.drops.size(), made->attempts, towers.c_str(), mech.c_str(), plan.teach ? " teach" : "");
    }
    std::printf("failed %d, mean diff %.2f\n", failed, n ? sum / n : 0);
}
