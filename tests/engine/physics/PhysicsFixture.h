#pragma once
// A live scene with a physics world set as the runtime's service, and builders for the small
// scenes the physics tests use.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneRuntime.h"

namespace engine::physics_test {

class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() { runtime.SetService<PhysicsWorld>(&world); }

    GameObject& Make(const std::string& name, Vector3 position, GameObject* parent = nullptr) {
        GameObject& o =
            runtime.CreateGameObject(name, parent != nullptr ? &parent->GetTransform() : nullptr);
        o.GetTransform().SetPosition(position);
        return o;
    }
    /// A static box collider.
    BoxCollider& StaticBox(const std::string& name, Vector3 position, Vector3 size, int layer = 0) {
        GameObject& o = Make(name, position);
        o.SetLayer(layer);
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }
    /// A dynamic ball; its collider is on the same object.
    Rigidbody& Ball(const std::string& name, Vector3 position, float radius = 0.5f,
                    float mass = 1.0f, int layer = 0) {
        GameObject& o = Make(name, position);
        o.SetLayer(layer);
        auto& body = o.AddComponent<Rigidbody>();
        body.SetMass(mass);
        o.AddComponent<SphereCollider>().SetRadius(radius);
        return body;
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            world.Step(PhysicsWorld::FixedTimeStep);
        }
    }
    void Seconds(float seconds) {
        Steps(static_cast<int>(std::lround(seconds / PhysicsWorld::FixedTimeStep)));
    }

    PhysicsWorld world;  // declared first: it outlives the objects that register with it
    SceneRuntime runtime;
    Scene& scene = runtime.CreateScene("Physics");
};

}  // namespace engine::physics_test
