/*
 * Loads scenes from JSON text and checks that physics components come out with the fields the text
 * gave them, or that loading fails with a useful message. The fixture registers the component
 * types, and Load runs a scene reader over the text and moves the result into the live scene. The
 * good scene is checked field by field, then stepped once to see that its joints really enter the
 * physics world. The bad scenes hold one wrong value each, and the message must name both the
 * problem and the object.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "PhysicsFixture.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/SpringJoint.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneFile.h"

namespace engine::physics_test {
namespace {

// The reader needs a prefab source, but these scenes use none. Throwing turns an unexpected prefab
// reference into a failure that shows the name.
class NoPrefabs : public IPrefabSource {
public:
    const GameObject& LoadPrefab(std::string_view name) override {
        throw SceneFileError("this test has no prefabs, not even " + std::string(name));
    }
};

class PhysicsComponentsTest : public PhysicsFixture {
protected:
    // Runs before any test body, so the component type names are known by the time a scene is
    // read.
    PhysicsComponentsTest() { RegisterPhysicsComponents(registry); }

    // Reading and moving are separate steps: objects are built from the text first and then handed
    // to the fixture's scene, where FindByPath can reach them. An error in either step leaves
    // through this call as an exception.
    std::vector<GameObject*> Load(std::string_view json) {
        SceneFile reader(runtime, registry, prefabs);
        return reader.ReadSceneText(json, "scenes/Physics.json").MoveInto(scene);
    }

    ComponentRegistry registry;
    NoPrefabs prefabs;
};

TEST_F(PhysicsComponentsTest, SceneFilesNameTheComponentsAndSetTheirFields) {
    for (const char* name : {"Rigidbody", "SpringJoint", "BoxCollider", "SphereCollider",
                             "CapsuleCollider", "CharacterJoint", "HingeJoint", "FixedJoint"}) {
        EXPECT_NE(registry.Find(name), nullptr) << name;
    }
    // Rope names "Figure/Arm" as its connected body although Figure comes later in the text, so
    // such references can only be resolved once all objects exist. Most values are chosen at
    // random-looking sizes and differ from each other, so that a field read into the wrong member
    // shows up.
    Load(R"json({"objects": [
        {"name": "Rope", "transform": {"position": [0, 5, 0]}, "components": [
            {"type": "Rigidbody", "isKinematic": true},
            {"type": "SpringJoint", "connectedBody": "Figure/Arm", "anchor": [0, -0.1, 0],
             "connectedAnchor": [0.3, 0, 0], "spring": 80, "damper": 4, "minDistance": 0.5,
             "maxDistance": 1.5}]},
        {"name": "Figure", "layer": "Ragdoll", "components": [
            {"type": "Rigidbody", "mass": 3, "drag": 0.1, "angularDrag": 0.4, "useGravity": false,
             "constraints": 126, "maxAngularVelocity": 20},
            {"type": "BoxCollider", "isTrigger": true, "center": [0, 1, 0], "size": [1, 2, 3]}],
         "children": [
            {"name": "Arm", "layer": "Ragdoll", "components": [
                {"type": "Rigidbody", "velocity": [1, 0, 0], "angularVelocity": [0, 0, 2]},
                {"type": "CapsuleCollider", "radius": 0.1, "height": 0.6, "direction": 0},
                {"type": "HingeJoint", "connectedBody": "Figure", "axis": [0, 0, 1],
                 "enableCollision": true, "useLimits": true, "limits": {"min": -10, "max": 90}}]},
            {"name": "Leg", "components": [
                {"type": "Rigidbody"},
                {"type": "SphereCollider", "radius": 0.2},
                {"type": "CharacterJoint", "connectedBody": "Figure", "swingAxis": [0, 0, 1],
                 "lowTwistLimit": -5, "highTwistLimit": 15, "swing1Limit": 25,
                 "swing2Limit": 35}]},
            {"name": "Hat", "components": [{"type": "Rigidbody"}, {"type": "FixedJoint"}]}]}
    ]})json");

    GameObject& rope = *scene.FindByPath("Rope");
    GameObject& figure = *scene.FindByPath("Figure");
    GameObject& arm = *scene.FindByPath("Figure/Arm");
    const auto& spring = *rope.GetComponent<SpringJoint>();
    // The path from the text has become a pointer to the very Rigidbody on Arm.
    EXPECT_EQ(spring.ConnectedBody(), arm.GetComponent<Rigidbody>());
    EXPECT_EQ(spring.Anchor(), Vector3(0, -0.1f, 0));
    EXPECT_EQ(spring.ConnectedAnchor(), Vector3(0.3f, 0, 0));
    EXPECT_FLOAT_EQ(spring.Spring(), 80.0f);
    EXPECT_FLOAT_EQ(spring.Damper(), 4.0f);
    EXPECT_FLOAT_EQ(spring.MinDistance(), 0.5f);
    EXPECT_FLOAT_EQ(spring.MaxDistance(), 1.5f);
    EXPECT_TRUE(rope.GetComponent<Rigidbody>()->IsKinematic());

    const auto& body = *figure.GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(body.Mass(), 3.0f);
    EXPECT_FLOAT_EQ(body.Drag(), 0.1f);
    EXPECT_FLOAT_EQ(body.AngularDrag(), 0.4f);
    EXPECT_FALSE(body.UseGravity());
    // The text gives the constraints as a plain number, 126, which has to equal the enum's
    // combined value.
    EXPECT_EQ(body.Constraints(), ERigidbodyConstraints::FreezeAll);
    EXPECT_FLOAT_EQ(body.MaxAngularVelocity(), 20.0f);
    const auto& box = *figure.GetComponent<BoxCollider>();
    EXPECT_TRUE(box.IsTrigger());
    EXPECT_EQ(box.Center(), Vector3(0, 1, 0));
    EXPECT_EQ(box.Size(), Vector3(1, 2, 3));

    const auto& armBody = *arm.GetComponent<Rigidbody>();
    EXPECT_EQ(armBody.Velocity(), Vector3(1, 0, 0));
    EXPECT_EQ(armBody.AngularVelocity(), Vector3(0, 0, 2));
    const auto& capsule = *arm.GetComponent<CapsuleCollider>();
    EXPECT_FLOAT_EQ(capsule.Radius(), 0.1f);
    EXPECT_FLOAT_EQ(capsule.Height(), 0.6f);
    // The text stores the direction as a number, where 0 stands for X.
    EXPECT_EQ(capsule.Direction(), ECapsuleDirection::X);
    // Arm has a body of its own, so its capsule belongs to that one and not to the body on its
    // parent Figure.
    EXPECT_EQ(capsule.AttachedRigidbody(), &armBody);
    const auto& hinge = *arm.GetComponent<HingeJoint>();
    EXPECT_EQ(hinge.ConnectedBody(), &body);
    EXPECT_EQ(hinge.Axis(), Vector3(0, 0, 1));
    EXPECT_TRUE(hinge.EnableCollision());
    EXPECT_TRUE(hinge.UseLimits());
    EXPECT_FLOAT_EQ(hinge.Limits().Min, -10.0f);
    EXPECT_FLOAT_EQ(hinge.Limits().Max, 90.0f);

    const auto& leg = *scene.FindByPath("Figure/Leg")->GetComponent<CharacterJoint>();
    EXPECT_EQ(leg.SwingAxis(), Vector3(0, 0, 1));
    EXPECT_FLOAT_EQ(leg.LowTwistLimit(), -5.0f);
    EXPECT_FLOAT_EQ(leg.HighTwistLimit(), 15.0f);
    EXPECT_FLOAT_EQ(leg.Swing1Limit(), 25.0f);
    EXPECT_FLOAT_EQ(leg.Swing2Limit(), 35.0f);

    // Joint activity is asked for only after a step, by which time the world must have taken the
    // joints in. Hat is the sparse case: its body has no collider and its joint names no connected
    // body, yet the joint must be active too.
    Steps(1);  // live and simulated
    EXPECT_TRUE(spring.IsActiveInWorld());
    EXPECT_TRUE(hinge.IsActiveInWorld());
    EXPECT_TRUE(leg.IsActiveInWorld());
    EXPECT_TRUE(scene.FindByPath("Figure/Hat")->GetComponent<FixedJoint>()->IsActiveInWorld());
}

TEST_F(PhysicsComponentsTest, BadValuesInFilesFailWhenTheObjectGoesLiveNamingIt) {
    struct Case {
        const char* Component;
        const char* Expected;
    };
    // The expected texts are fragments of the message, so the wording around them may change
    // without breaking the test.
    const Case cases[] = {
        {R"({"type": "Rigidbody", "mass": 0})", "mass must be a positive number"},
        {R"({"type": "Rigidbody", "drag": -1})", "drag must be a finite number, 0 or more"},
        {R"({"type": "BoxCollider", "size": [1, -2, 1]})", "size is negative"},
        {R"({"type": "CapsuleCollider", "direction": 5})", "direction is 0 (X), 1 (Y) or 2 (Z)"},
        {R"({"type": "SpringJoint", "spring": -3})", "spring must be a finite number"},
        {R"({"type": "HingeJoint", "useLimits": true, "limits": {"min": 50, "max": 10}})",
         "min <= max"},
        {R"({"type": "CharacterJoint", "axis": [0, 0, 0]})", "the axis needs a finite, non-zero"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Component);
        // Numbered names, "Bad1" to "Bad7", tie each message to its own case: one that named an
        // object from an earlier case would not match.
        const std::string name = "Bad" + std::to_string(++index);
        const std::string json =
            R"({"objects": [{"name": ")" + name + R"(", "components": [)" + c.Component + "]}]}";
        try {
            Load(json);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "loading should have failed";
        } catch (const std::invalid_argument& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.Expected), std::string::npos) << message;
            // The quotes are part of the search, so the name has to appear whole and quoted.
            EXPECT_NE(message.find("\"" + name + "\""), std::string::npos) << message;
        }
    }
}

}  // namespace
}  // namespace engine::physics_test
