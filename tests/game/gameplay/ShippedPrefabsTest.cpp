// The shipped templates of the rope gameplay read with their views wired: what a level scene
// relies on when it places them.

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Layers.h"
#include "game/gameplay/CameraView.h"
#include "game/gameplay/ClueView.h"
#include "game/gameplay/CutterView.h"
#include "game/gameplay/DeathZoneView.h"
#include "game/gameplay/LinkedView.h"
#include "game/gameplay/RagdollView.h"
#include "game/gameplay/RopeBandView.h"
#include "game/gameplay/RopeView.h"
#include "game/gameplay/TowerView.h"
#include "tests/game/gameplay/fixtures/GameplayHarness.h"
#include "tests/game/gameplay/fixtures/SmallLevel.h"

namespace game {
namespace {

// Checks the shipped templates mostly as loaded, without placing them in a scene: each test
// fetches a template by name and reads its views, layers and starting states. Only the camera and
// cutter test builds and runs a level, because it goes from their entities through the link
// component to the views. Several of the states checked are ones that the rope code builds on,
// such as the hidden bands and the spring's separate object.
class ShippedPrefabsTest : public ::testing::Test {
protected:
    // Hands out the template itself and not a copy in the scene, const so that no test can alter
    // it for others.
    const engine::GameObject& Template(const char* name) { return harness.Assets.LoadPrefab(name); }

    fixtures::GameplayHarness harness;
};

TEST_F(ShippedPrefabsTest, TheCameraAndTheCutterSpawnWithTheirViews) {
    fixtures::SmallLevel level(harness);
    harness.Start();
    harness.Frame();

    const CameraView& camera = LinkedView<CameraView>(harness.Camera().Get<LinkComponent>());
    // The camera component must sit on the same object as its view.
    EXPECT_EQ(&camera.GetCamera().GetGameObject(), &camera.GetGameObject());
    const CutterView& cutter = LinkedView<CutterView>(harness.Cutter().Get<LinkComponent>());
    ASSERT_NE(cutter.GetTrailRenderer(), nullptr);
    EXPECT_FALSE(cutter.GetTrailRenderer()->Emitting()) << "no stroke before the first cut";
}

TEST_F(ShippedPrefabsTest, TheFigureIsElevenBodiesOnTheRagdollLayerWithHiddenBands) {
    const engine::GameObject& figure = Template("Ragdoll");
    const RagdollView* view = figure.GetComponent<RagdollView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetMainRigidbody(), figure.GetComponent<engine::Rigidbody>());
    EXPECT_FALSE(view->GetAnimator()->IsEnabled()) << "the pose waits for a win";
    // Only reading these without an exception is checked, not where they lie.
    EXPECT_NO_THROW(view->GetOffset());
    EXPECT_NO_THROW(view->GetEye1());
    EXPECT_NO_THROW(view->GetEye2());

    // The flag takes in inactive objects as well; the bands are inactive, so the search for them
    // below would miss them without it.
    const auto bodies = figure.GetComponentsInChildren<engine::Rigidbody>(true);
    EXPECT_EQ(bodies.size(), 11U);
    for (const engine::Collider* collider :
         figure.GetComponentsInChildren<engine::Collider>(true)) {
        EXPECT_EQ(collider->GetGameObject().Layer(), engine::Layers::Ragdoll)
            << collider->GetGameObject().Path();
    }
    const auto bands = figure.GetComponentsInChildren<RopeBandView>(true);
    ASSERT_EQ(bands.size(), 3U);
    for (const RopeBandView* band : bands) {
        EXPECT_FALSE(band->GetGameObject().ActiveSelf());
        ASSERT_NE(band->GetRigidbody(), nullptr);
        // Joining a rope uses the band's local position as the joint's anchor on the body, which
        // is right only while no other object lies between the two.
        EXPECT_EQ(&band->GetRigidbody()->GetGameObject(), band->GetGameObject().Parent())
            << "a band sits directly under its limb's body";
    }
}

TEST_F(ShippedPrefabsTest, TheRopeKeepsItsSpringOnAnObjectOfItsOwnAndStartsUndrawn) {
    const RopeView* rope = Template("Rope").GetComponent<RopeView>();
    ASSERT_NE(rope, nullptr);
    ASSERT_NE(rope->GetSpringJoint(), nullptr);
    // A cut switches the joint's object off to release the figure. If the joint shared the rope's
    // object, the lines of the two pieces would vanish with it.
    EXPECT_NE(&rope->GetSpringJoint()->GetGameObject(), &rope->GetGameObject());
    EXPECT_FALSE(rope->GetLineRenderer1()->IsEnabled());
    EXPECT_FALSE(rope->GetLineRenderer2()->IsEnabled());
    // The collapse divides by this value.
    EXPECT_GT(rope->GetCollapseDuration(), 0.0f);
}

TEST_F(ShippedPrefabsTest, TheTowerHasATriggerOnTopAndHiddenCelebration) {
    const TowerView* tower = Template("Tower").GetComponent<TowerView>();
    ASSERT_NE(tower, nullptr);
    EXPECT_TRUE(tower->GetCollider().IsTrigger());
    EXPECT_NO_THROW(tower->GetCameraZoomOffset());
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(tower->GetRain().empty());
    for (const auto& piece : tower->GetRain()) {
        EXPECT_FALSE(piece->ActiveSelf());
    }
}

TEST_F(ShippedPrefabsTest, TheDeathZoneCluesAndCuttingPlaneAreWired) {
    const DeathZoneView* zone = Template("DeathZone").GetComponent<DeathZoneView>();
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(zone->GetCollider().IsTrigger());
    EXPECT_NE(Template("Clue").GetComponent<ClueView>(), nullptr);
    const engine::GameObject& plane = Template("CuttingPlane");
    // The plane has a layer of its own, apart from the figure's, so that a query by layer can tell
    // the two apart.
    EXPECT_EQ(plane.Layer(), engine::Layers::RopeRaycastPlane);
    ASSERT_NE(plane.GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_TRUE(plane.GetComponent<engine::BoxCollider>()->IsTrigger())
        << "the figure passes through it";
}

}  // namespace
}  // namespace game
