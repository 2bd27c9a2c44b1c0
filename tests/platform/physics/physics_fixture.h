/*
 * Gives each test its own engine and physics world, so no object placed in one test is left for
 * the next. Box and Ball both build on Object, which sets the position and layer before a body or
 * collider is added.
 */
#pragma once
// A headless engine with a physics world and helpers to place colliders.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/headless_runner.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"

namespace ps {

class PhysicsFixture : public ::testing::Test {
  protected:
    HeadlessRunner runner;
    // Declared after runner because it is built from runner.engine(); members are destroyed in
    // reverse order, so the world goes before the engine.
    PhysicsWorld world{runner.engine()};

    GameObject& Object(const std::string& name, Vector3 position, int layer = 0,
                       Transform* parent = nullptr) {
        GameObject& o = runner.scene().CreateObject(name, parent);
        o.transform().SetPosition(position);
        o.SetLayer(layer);
        return o;
    }
    BoxCollider& Box(const std::string& name, Vector3 position, Vector2 size, int layer = 0,
                     const ColliderDef& def = {}) {
        return Object(name, position, layer).AddComponent<BoxCollider>(size, def);
    }
    Rigidbody& Ball(const std::string& name, Vector3 position, float radius = 0.5f, int layer = 0,
                    const BodyDef& def = {}) {
        GameObject& o = Object(name, position, layer);
        Rigidbody& rb = o.AddComponent<Rigidbody>(def);
        o.AddComponent<CircleCollider>(radius);
        return rb;
    }
};

}  // namespace ps
