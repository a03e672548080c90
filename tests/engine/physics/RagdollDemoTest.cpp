/*
 * Builds the ragdoll demo and checks that it hangs at rest, falls without coming apart when its
 * ropes are cut, and moves identically in repeated runs. The fixture notes each bone's local
 * position right after building, before any step, and later measures drift against it. The
 * determinism test uses no fixture: it runs the demo twice in separate worlds and compares a hash
 * of the whole pose frame by frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RagdollDemo.h"
#include "engine/physics/SpringJoint.h"

namespace engine::physics_test {
namespace {

class RagdollDemoTest : public PhysicsFixture {
protected:
    RagdollDemoTest() : demo(BuildRagdollDemo(runtime, scene)) {
        // Entry i belongs to Bones[i], and WorstJointGap pairs the two lists by index, so both
        // must keep the same order and length.
        for (GameObject* bone : demo.Bones) {
            builtLocal.push_back(bone->GetTransform().LocalPosition());
        }
    }

    float MaxSpeed() const {
        float most = 0.0f;
        for (GameObject* bone : demo.Bones) {
            most = std::max(most, bone->GetComponent<Rigidbody>()->Velocity().Magnitude());
        }
        return most;
    }
    float MaxSpin() const {
        float most = 0.0f;
        for (GameObject* bone : demo.Bones) {
            most = std::max(most, bone->GetComponent<Rigidbody>()->AngularVelocity().Magnitude());
        }
        return most;
    }
    // Every joint pivot sits at its bone's origin, fixed in the parent bone's frame: a bone
    // whose place in its parent drifts is coming apart.
    float WorstJointGap() const {
        float worst = 0.0f;
        // The first bone is left out: drift is measured within a parent bone, and the figure's
        // root would count its own fall as a gap.
        for (std::size_t i = 1; i < demo.Bones.size(); ++i) {
            worst = std::max(worst, Vector3::Distance(demo.Bones[i]->GetTransform().LocalPosition(),
                                                      builtLocal[i]));
        }
        return worst;
    }
    // A failed ASSERT here ends only this function, not the calling test, so the loop goes on to
    // the next step.
    void ExpectIntact(const char* when) const {
        SCOPED_TRACE(when);
        for (GameObject* bone : demo.Bones) {
            const Vector3 p = bone->GetTransform().Position();
            // This check has to come first. std::max keeps its first argument when the second is
            // NaN, so MaxSpeed and WorstJointGap would pass over a bone whose values had become
            // NaN.
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))
                << bone->Name();
            ASSERT_LT(p.Magnitude(), 30.0f) << bone->Name();
        }
        ASSERT_LT(MaxSpeed(), 30.0f);
        ASSERT_LT(WorstJointGap(), 0.06f);
    }

    RagdollDemo demo;
    std::vector<Vector3> builtLocal;
};

TEST_F(RagdollDemoTest, HangsFromItsThreeRopesAndComesToRest) {
    EXPECT_EQ(demo.Bones.size(), RagdollBones().size());
    EXPECT_EQ(demo.Ropes.size(), 3u);
    Seconds(8.0f);
    EXPECT_LT(MaxSpeed(), 0.1f);
    EXPECT_LT(MaxSpin(), 0.5f);
    EXPECT_LT(WorstJointGap(), 0.03f);
    for (GameObject* rope : demo.Ropes) {
        EXPECT_TRUE(rope->GetComponent<SpringJoint>()->IsActiveInWorld());
    }
    const float pelvis = demo.Figure->GetTransform().Position().y;
    // Together the two bounds leave a band of half a metre: lower means the ropes gave way, higher
    // means they carry no visible load.
    EXPECT_GT(pelvis, 4.5f) << "held up, close to where it was built";
    EXPECT_LT(pelvis, 5.0f) << "the ropes stretch under the weight";
}

TEST_F(RagdollDemoTest, FallsInOnePieceWhenTheRopesAreCutOneByOne) {
    Seconds(2.0f);
    for (GameObject* rope : demo.Ropes) {
        rope->SetActive(false);
        // The steps between cuts let the figure swing on the ropes that are left, so the joints
        // are also tested under lopsided load.
        for (int i = 0; i < 25; ++i) {
            Steps(1);
            ExpectIntact("while the ropes are cut");
        }
    }
    for (int i = 0; i < 300; ++i) {
        Steps(1);
        ExpectIntact("while it falls and lands");
    }
    EXPECT_LT(MaxSpeed(), 0.3f) << "it came to rest";
    EXPECT_GT(demo.Figure->GetTransform().Position().y, 0.0f) << "on the box or the ground";
}

// Folds the exact bits of each position and rotation into one number, so a difference in the last
// bit of one float changes the hash. Bone order counts, and 0.0 and -0.0 hash differently although
// they compare equal.
std::uint64_t PoseHash(const std::vector<GameObject*>& bones) {
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
    const auto mix = [&hash](float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            // Takes the four bytes lowest first by shifting, which gives the same order on
            // machines of either endianness.
            hash = (hash ^ ((bits >> (8 * i)) & 0xFFu)) * 1099511628211ull;
        }
    };
    for (const GameObject* bone : bones) {
        const Vector3 p = bone->GetTransform().Position();
        const Quaternion q = bone->GetTransform().Rotation();
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) {
            mix(v);
        }
    }
    return hash;
}

// One run of the demo in a world and scene of its own: the ropes are cut at set frames.
std::vector<std::uint64_t> RunDemo(int frames) {
    // Declared before the runtime so that it is destroyed after it, as the objects in the runtime
    // use this world.
    PhysicsWorld world;
    SceneRuntime runtime;
    runtime.SetService<PhysicsWorld>(&world);
    Scene& scene = runtime.CreateScene("Determinism");
    const RagdollDemo demo = BuildRagdollDemo(runtime, scene);
    std::vector<std::uint64_t> hashes;
    for (int frame = 0; frame < frames; ++frame) {
        if (frame == 100 || frame == 130 || frame == 160) {
            // (frame - 100) / 30 turns frames 100, 130 and 160 into ropes 0, 1 and 2.
            demo.Ropes[static_cast<std::size_t>((frame - 100) / 30)]->SetActive(false);
        }
        world.Step(PhysicsWorld::FixedTimeStep);
        world.DeliverEvents();
        hashes.push_back(PoseHash(demo.Bones));
    }
    return hashes;
}

TEST(RagdollDeterminism, TwoRunsGiveTheSamePosesFrameByFrame) {
    const std::vector<std::uint64_t> first = RunDemo(400);
    const std::vector<std::uint64_t> second = RunDemo(400);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Stops at the first difference, since frames after it would differ as well and only hide
        // where the runs parted.
        ASSERT_EQ(first[i], second[i]) << "frame " << i;
    }
    // Frame 150 falls between the second and third cut and frame 250 well after the last. Without
    // this check a hash that ignored the pose would pass the loop above.
    EXPECT_NE(first[150], first[250]) << "the figure moved, so the hashes mean something";
}

}  // namespace
}  // namespace engine::physics_test
