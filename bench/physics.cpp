// One fixed physics step with 300 bodies: falling boxes and balls over a ground, a few kinematic
// bodies that follow moved transforms, and a trigger.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "platform/core/headless_runner.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"

namespace {

using namespace ps;

void BM_PhysicsStep300Bodies(benchmark::State& state) {
    HeadlessRunner runner;
    PhysicsWorld world(runner.engine());
    Scene& scene = runner.scene();
    GameObject& ground = scene.CreateObject("Ground");
    ground.AddComponent<BoxCollider>(Vector2{200, 1});
    GameObject& zone = scene.CreateObject("Zone");
    zone.transform().SetPosition({0, 5, 0});
    zone.AddComponent<BoxCollider>(Vector2{20, 2}, ColliderDef{.isTrigger = true});
    std::vector<Transform*> kinematic;
    for (int i = 0; i < 300; ++i) {
        GameObject& o = scene.CreateObject("Body " + std::to_string(i));
        const int row = i / 30, column = i % 30;  // 30 bodies a row
        o.transform().SetPosition(
            {static_cast<float>(column) * 1.5f - 22, 2.0f + static_cast<float>(row) * 1.5f, 0});
        const bool moved = i % 25 == 0;
        o.AddComponent<Rigidbody>(BodyDef{.type = moved ? BodyType::Kinematic : BodyType::Dynamic});
        if (i % 2)
            o.AddComponent<BoxCollider>(Vector2{0.8f, 0.8f});
        else
            o.AddComponent<CircleCollider>(0.4f);
        if (moved) kinematic.push_back(&o.transform());
    }
    for (int i = 0; i < 50; ++i) world.Step(0.02f);  // let the pile settle in
    float t = 0;
    for (auto _ : state) {
        t += 0.02f;
        for (Transform* k : kinematic) k->Translate({0.01f * std::sin(t), 0, 0});
        world.Step(0.02f);
    }
    state.counters["bodies"] = 300;
}
BENCHMARK(BM_PhysicsStep300Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
