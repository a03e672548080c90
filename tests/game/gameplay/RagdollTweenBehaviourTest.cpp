// The decoration of two bobbing ropes: endless eased tweens of the fastenings' height and the
// lines drawn from the bands to them.

#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneRuntime.h"
#include "game/gameplay/RagdollTweenBehaviour.h"
#include "kit/tween/TweenManager.h"

namespace game {
namespace {

using engine::Vector3;

class RagdollTweenBehaviourTest : public ::testing::Test {
protected:
    RagdollTweenBehaviourTest() {
        runtime.SetService<kit::tween::TweenManager>(&tweens);
        runtime.SetActiveScene(scene);
        engine::GameObject& root = runtime.CreateGameObject("Hanging");
        behaviour = &root.AddComponent<RagdollTweenBehaviour>();
        behaviour->_lineRenderer1 = &Make("Line1").AddComponent<engine::LineRenderer>();
        behaviour->_lineRenderer2 = &Make("Line2").AddComponent<engine::LineRenderer>();
        behaviour->_ropeBand1 = &Make("Band1", {-1.0f, 2.0f, 0.0f}).GetTransform();
        behaviour->_ropeBand2 = &Make("Band2", {1.0f, 2.0f, 0.0f}).GetTransform();
        behaviour->_fastening1 = &Make("Fastening1", {-1.0f, 6.3f, 0.0f}).GetTransform();
        behaviour->_fastening2 = &Make("Fastening2", {1.0f, 6.3f, 0.0f}).GetTransform();
    }
    engine::GameObject& Make(const char* name, Vector3 position = {}) {
        engine::GameObject& object = runtime.CreateGameObject(name);
        object.GetTransform().SetPosition(position);
        return object;
    }
    void Seconds(float seconds) {
        const int frames = static_cast<int>(seconds * 50.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            runtime.Update();
            tweens.Update(0.02f);
        }
    }
    float Height(const engine::Ref<engine::Transform>& t) const { return t->Position().y; }

    kit::tween::TweenManager tweens;
    engine::SceneRuntime runtime;
    engine::Scene& scene = runtime.CreateScene("Menu");
    RagdollTweenBehaviour* behaviour = nullptr;
};

TEST_F(RagdollTweenBehaviourTest, TheFasteningsBobToTheirHeightAndBackForEver) {
    Seconds(2.0f);  // half of the first one's 4 s: an ease-out is three quarters there
    EXPECT_NEAR(Height(behaviour->_fastening1), 6.3f + 2.0f * 0.75f, 0.05f);

    Seconds(2.0f);
    EXPECT_NEAR(Height(behaviour->_fastening1), 8.3f, 1e-3f);
    Seconds(4.0f);
    EXPECT_NEAR(Height(behaviour->_fastening1), 6.3f, 1e-3f) << "back down: yoyo";
    Seconds(2.5f);  // the second one runs on its own 3.5 s
    EXPECT_NEAR(Height(behaviour->_fastening2), 6.3f + 2.0f, 0.2f);
}

TEST_F(RagdollTweenBehaviourTest, TheLinesRunFromTheBandsToTheFastenings) {
    Seconds(1.0f);
    runtime.Update();  // the lines are drawn from where the tweens left the fastenings
    EXPECT_EQ(behaviour->_lineRenderer1->GetPosition(0), behaviour->_ropeBand1->Position());
    EXPECT_EQ(behaviour->_lineRenderer1->GetPosition(1), behaviour->_fastening1->Position());
    EXPECT_EQ(behaviour->_lineRenderer2->GetPosition(1), behaviour->_fastening2->Position());
}

}  // namespace
}  // namespace game
