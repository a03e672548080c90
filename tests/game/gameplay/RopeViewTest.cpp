// The rope's view on its own: the exact segment test with its table of cases, what a cut does
// to the rope, cutting at the band, joining a band, and the band's link.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneRuntime.h"
#include "game/gameplay/RopeBandView.h"
#include "game/gameplay/RopeView.h"
#include "game/world/Components.h"
#include "game/world/GameExtensions.h"
#include "game/world/UidGenerator.h"
#include "kit/ecs/World.h"
#include "tests/game/gameplay/fixtures/LevelBuilder.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;
using kit::ecs::Entity;

// Runs a single rope view against a small scene and an entity world, with no systems stepping
// them. The fixture links the rope to an entity, and the helpers stand in for the systems: Drawn()
// writes the points a stroke is tested against, and Join() ties the rope to a band on the figure.
// TryToCut() and DetachBand() then turn the entity's rope component into a cut one, which the
// tests read back together with the joint and the lines. Join first, then set the drawn points,
// then cut.
class RopeViewTest : public ::testing::Test {
protected:
    RopeViewTest() {
        // The generator's state is static and shared by all tests in the process, so it is cleared
        // here and again in the destructor.
        UidGenerator::Clear();
        runtime.SetService<engine::PhysicsWorld>(&physics);
        runtime.SetActiveScene(scene);
        rope = build.Rope("Rope", {0.0f, 5.0f, 0.0f});
        // The figure stands at z = 0.5 while the ropes are drawn at z = 0, which lets a test tell
        // whose depth a cut point takes.
        figure = build.Figure({0.0f, 2.0f, 0.5f});
        ropeEntity = world.NewEntity();
        ropeEntity.Get<UIdComponent>().Value = UidGenerator::Next();
        GameExtensions::LinkView(ropeEntity, *rope.View);
        // Get adds the component when the entity lacks it, so this line is what makes the entity
        // an intact rope.
        ropeEntity.Get<RopeComponent>();
    }
    ~RopeViewTest() override { UidGenerator::Clear(); }

    /// The rope as the rope view system last drew it.
    void Drawn(Vector3 anchor, Vector3 band) {
        RopeComponent& points = ropeEntity.Get<RopeComponent>();
        points.Point1 = anchor;
        points.Point2 = band;
    }
    /// Joins the rope to a band at local on the figure, as the rope connect system does.
    engine::Transform& Join(Vector3 local = {0.0f, 0.0f, 0.0f}) {
        engine::Transform& band = build.Child(*figure.Object, "Band", local).GetTransform();
        rope.View->GenerateRope(*figure.Body, band);
        ropeEntity.Get<IsConnectedComponent>();
        return band;
    }

    // The runtime holds a pointer to this world, so it is declared first and destroyed last.
    engine::PhysicsWorld physics;
    engine::SceneRuntime runtime;
    engine::Scene& scene = runtime.CreateScene("Level");
    fixtures::LevelBuilder build{runtime};
    kit::ecs::World world;
    fixtures::RopeParts rope;
    fixtures::FigureParts figure;
    Entity ropeEntity;
};

// One stroke from A to B against one rope from C to D. An empty crossing means that the stroke
// must not cut.
struct CutCase {
    const char* Name;
    Vector2 A, B, C, D;
    std::optional<Vector2> Crossing;
};

// Lets a failing case print its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const CutCase& c) {
    return out << c.Name;
}

// Adds only the parameter interface, because the fixture already derives from Test and
// TestWithParam would bring in a second Test base.
class RopeIntersectionTest : public RopeViewTest, public ::testing::WithParamInterface<CutCase> {};

// The rope runs from c (anchor) to d (band); the stroke from a to b.
const CutCase IntersectionCases[] = {
    {"crossing", {-1, 1}, {1, 1}, {0, 0}, {0, 2}, Vector2{0, 1}},
    {"crossing the other way", {1, 0.5f}, {-1, 1.5f}, {0, 0}, {0, 2}, Vector2{0, 1}},
    {"oblique rope", {0, 2}, {2, 0}, {0, 0}, {2, 2}, Vector2{1, 1}},
    {"ends exactly on the rope", {-1, 1}, {0, 1}, {0, 0}, {0, 2}, Vector2{0, 1}},
    {"touches the anchor", {-1, 0}, {1, 0}, {0, 0}, {0, 2}, Vector2{0, 0}},
    {"touches the band end", {-1, 2}, {1, 2}, {0, 0}, {0, 2}, Vector2{0, 2}},
    {"starts exactly on the rope", {0, 1}, {1, 1}, {0, 0}, {0, 2}, std::nullopt},
    {"starts on the rope's line beyond it", {0, 3}, {1, 1}, {0, 0}, {0, 2}, std::nullopt},
    {"parallel beside it", {1, 0}, {1, 2}, {0, 0}, {0, 2}, std::nullopt},
    {"parallel on top of it", {0, 0.5f}, {0, 1.5f}, {0, 0}, {0, 2}, std::nullopt},
    {"stops short", {-2, 1}, {-0.5f, 1}, {0, 0}, {0, 2}, std::nullopt},
    {"passes beyond the band end", {-1, 2.001f}, {1, 2.001f}, {0, 0}, {0, 2}, std::nullopt},
    {"coincident rope points", {-1, 0}, {1, 0}, {0, 0}, {0, 0}, std::nullopt},
    {"a stroke of no length", {-1, 1}, {-1, 1}, {0, 0}, {0, 2}, std::nullopt},
};

// The rope counts with both its ends, the stroke with its end but not its start. So {-1, 1} to {0,
// 1} cuts the rope at x = 0, while {0, 1} to {1, 1} does not, and a point shared by two successive
// strokes counts once. Parallel strokes and segments of no length never cut, even when they lie on
// the rope. There is no slack at the ends: y = 2 touches the band end at {0, 2}, y = 2.001 misses
// it.
TEST_P(RopeIntersectionTest, CutsExactlyWhenTheStrokeCrossesTheDrawnRope) {
    const CutCase& c = GetParam();
    Join();
    Drawn({c.C.x, c.C.y, 0.0f}, {c.D.x, c.D.y, 0.0f});

    const bool cut = rope.View->TryToCut(c.A, c.B);

    // The return value, the stored crossing and the loss of the rope component must agree in every
    // case.
    EXPECT_EQ(cut, c.Crossing.has_value());
    EXPECT_EQ(rope.View->GetIntersectionPoint().has_value(), c.Crossing.has_value());
    EXPECT_EQ(ropeEntity.Has<RopeComponent>(), !c.Crossing.has_value());
    if (c.Crossing) {
        EXPECT_NEAR(rope.View->GetIntersectionPoint()->x, c.Crossing->x, 1e-6f);
        EXPECT_NEAR(rope.View->GetIntersectionPoint()->y, c.Crossing->y, 1e-6f);
    }
}

INSTANTIATE_TEST_SUITE_P(Strokes, RopeIntersectionTest, ::testing::ValuesIn(IntersectionCases),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "starts on the rope's line beyond it" becomes
                             // "starts_on_the_rope_s_line_beyond_it". A new case with other
                             // punctuation needs its own replacement here, and names must stay
                             // distinct after it.
                             std::string name = info.param.Name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             std::replace(name.begin(), name.end(), '\'', '_');
                             return name;
                         });

TEST_F(RopeViewTest, TheCrossingIsWhereBothSegmentsMeet) {
    Join();
    const Vector2 a{-1.3f, 0.7f}, b{2.1f, 1.9f}, c{0.4f, -0.2f}, d{0.9f, 3.1f};
    Drawn({c.x, c.y, 0.0f}, {d.x, d.y, 0.0f});

    ASSERT_TRUE(rope.View->TryToCut(a, b));

    // On both lines: the crossing is a + r·(b − a) and c + s·(d − c) for some r and s.
    const Vector2 p = *rope.View->GetIntersectionPoint();
    // The cross product is zero when both vectors are parallel, so a zero for p − a puts p on the
    // line through a and b. Here the lines meet near {0.640, 1.385}, about 0.57 of the way along
    // the stroke and 0.48 along the rope.
    const auto cross = [](Vector2 u, Vector2 v) { return u.x * v.y - u.y * v.x; };
    EXPECT_NEAR(cross(b - a, p - a), 0.0f, 1e-5f);
    EXPECT_NEAR(cross(d - c, p - c), 0.0f, 1e-5f);
}

TEST_F(RopeViewTest, AFailedTestEmptiesTheLastCrossingAndChangesNothingElse) {
    Join();
    Drawn({0, 0, 0}, {0, 2, 0});
    // Runs at a height the rope covers, but from x = 5 to 6 while the rope hangs at x = 0.
    rope.View->TryToCut({5, 1}, {6, 1});
    EXPECT_FALSE(rope.View->GetIntersectionPoint().has_value());
    EXPECT_TRUE(ropeEntity.Has<RopeComponent>());
    EXPECT_TRUE(rope.Joint->GetGameObject().ActiveSelf());
    EXPECT_FALSE(rope.Line2->IsEnabled());
}

TEST_F(RopeViewTest, ACutLetsTheBandGoAndLeavesTwoPieces) {
    engine::Transform& band = Join({0.0f, 0.0f, 0.0f});
    // Taken before the cut, as the place the band-side piece has to end at.
    const Vector3 bandAt = band.Position();
    Drawn({0.0f, 5.0f, 0.0f}, {0.0f, 2.0f, 0.0f});

    ASSERT_TRUE(rope.View->TryToCut({-1.0f, 3.0f}, {1.0f, 3.0f}));

    EXPECT_TRUE(rope.Line2->IsEnabled());
    EXPECT_FALSE(rope.Joint->GetGameObject().ActiveSelf()) << "the spring lets go";
    EXPECT_TRUE(rope.View->GetGameObject().ActiveSelf()) << "the rope and its lines stay";
    EXPECT_FALSE(ropeEntity.Has<RopeComponent>());
    // The removal leaves an event component on the same entity, which is how others can learn that
    // the rope is no longer intact.
    EXPECT_TRUE(ropeEntity.Has<EventRemoveComponent<RopeComponent>>());
    EXPECT_TRUE(ropeEntity.Has<IsConnectedComponent>()) << "still drawn as a cut rope";
    const CuttedRopeComponent& cut = ropeEntity.Get<CuttedRopeComponent>();
    EXPECT_EQ(cut.Point1, (Vector3{0.0f, 5.0f, 0.0f})) << "the anchor";
    EXPECT_EQ(cut.Point2, (Vector3{0.0f, 3.0f, bandAt.z})) << "the crossing at the band's depth";
    // Point2 is the loose end of the anchor piece and Point3 that of the band piece; both start at
    // the crossing, so no gap shows at the moment of the cut.
    EXPECT_EQ(cut.Point3, cut.Point2);
    EXPECT_EQ(cut.Point4, bandAt);
}

TEST_F(RopeViewTest, TheStrokeIsTestedAgainstTheRopeAsLastDrawn) {
    Join();
    // The band has swung to x = 3 since the rope was drawn straight down at x = 0.
    figure.Object->GetTransform().SetPosition({3.0f, 2.0f, 0.5f});
    Drawn({0.0f, 5.0f, 0.0f}, {0.0f, 2.0f, 0.0f});

    EXPECT_FALSE(rope.View->TryToCut({2.0f, 2.5f}, {2.2f, 2.3f})) << "across the band's new line";
    // At y = 3 the straight line to the moved band would pass x = 2, out of this stroke's reach,
    // so the hit can only come from the stored points.
    EXPECT_TRUE(rope.View->TryToCut({-0.5f, 3.0f}, {0.5f, 3.0f})) << "across the drawn line";
}

TEST_F(RopeViewTest, ACutRopeIsNotTestedAgain) {
    Join();
    Drawn({0, 5, 0}, {0, 2, 0});
    ASSERT_TRUE(rope.View->TryToCut({-1, 3}, {1, 3}));
    // This stroke would cross the anchor piece, which still runs from y = 5 to 3, but without the
    // rope component there is nothing left to test.
    EXPECT_FALSE(rope.View->TryToCut({-1, 4}, {1, 4}));
    EXPECT_FALSE(ropeEntity.Has<RopeComponent>());
}

TEST_F(RopeViewTest, DetachingAtTheBandLeavesAFullAnchorPieceAndAnEmptyBandPiece) {
    engine::Transform& band = Join({0.1f, 0.2f, 0.0f});
    const Vector3 bandAt = band.Position();

    // Cuts without a stroke: the crossing is the band itself, so the band piece has no length and
    // the anchor piece takes the whole rope.
    rope.View->DetachBand();

    const CuttedRopeComponent& cut = ropeEntity.Get<CuttedRopeComponent>();
    // This test never sets the drawn points; the anchor is expected at the view's own position.
    EXPECT_EQ(cut.Point1, rope.View->Transform().Position());
    EXPECT_EQ(cut.Point2, bandAt);
    EXPECT_EQ(cut.Point3, bandAt);
    EXPECT_EQ(cut.Point4, bandAt);
    EXPECT_FALSE(rope.Joint->GetGameObject().ActiveSelf());
}

TEST_F(RopeViewTest, JoiningABandTakesItsLocalPlaceOnTheLimbAndShowsIt) {
    engine::Transform& band =
        build.Child(*figure.Object, "Band", {0.2f, -0.3f, 0.0f}).GetTransform();
    // Hidden first, so that the check for an active band proves that joining shows it.
    band.GetGameObject().SetActive(false);

    rope.View->GenerateRope(*figure.Body, band);

    // The joint's anchor is in the connected body's space, which equals the band's local position
    // because the band is a direct child of that body.
    EXPECT_EQ(rope.Joint->ConnectedAnchor(), (Vector3{0.2f, -0.3f, 0.0f}));
    EXPECT_EQ(rope.Joint->ConnectedBody(), figure.Body);
    EXPECT_EQ(rope.View->GetRopeBand(), &band);
    EXPECT_TRUE(band.GetGameObject().ActiveSelf());
    EXPECT_TRUE(rope.Line1->IsEnabled());
    EXPECT_FALSE(rope.Line2->IsEnabled());
}

TEST_F(RopeViewTest, TheCollapseTimeMustBePositive) {
    // The collapse divides the elapsed time by this duration, so zero has to be refused when it is
    // set.
    EXPECT_THROW(rope.View->SetCollapseDuration(0.0f), std::invalid_argument);
    EXPECT_NO_THROW(rope.View->SetCollapseDuration(0.25f));
}

TEST_F(RopeViewTest, ABandAsksForItsOwnRopeWhenItIsLinked) {
    RopeBandView& band = build.Band(figure, "Band", {0.0f, 0.3f, 0.0f}, rope.View);
    const Entity bandEntity = world.NewEntity();
    // The uid must be there before the link, because linking records it in the rope's connection.
    bandEntity.Get<UIdComponent>().Value = UidGenerator::Next();

    GameExtensions::LinkView(bandEntity, band);

    // Asserted before the Get below, which would add a missing component and hide the failure.
    ASSERT_TRUE(ropeEntity.Has<IsConnectedComponent>());
    EXPECT_TRUE(ropeEntity.Has<EventAddComponent<IsConnectedComponent>>());
    EXPECT_EQ(ropeEntity.Get<IsConnectedComponent>().bandUid, bandEntity.Get<UIdComponent>().Value);
    EXPECT_EQ(rope.View->GetRopeBand(), &band.Transform());
}

TEST_F(RopeViewTest, ABandWithoutALinkedRopeIsASceneError) {
    RopeBandView& orphan = build.Band(figure, "Orphan", {}, nullptr);
    // Has a view but is never linked to an entity, unlike the fixture's rope, so a band on it has
    // nothing to connect to.
    fixtures::RopeParts inactive = build.Rope("InactiveRope", {3.0f, 5.0f, 0.0f});
    RopeBandView& onInactive = build.Band(figure, "OnInactive", {}, inactive.View);
    const Entity entity = world.NewEntity();
    entity.Get<UIdComponent>();

    // Both cases throw on linking: one band has no rope at all, the other has a rope without an
    // entity.
    EXPECT_THROW(orphan.Link(entity), std::logic_error);
    EXPECT_THROW(onInactive.Link(entity), std::logic_error);
}

}  // namespace
}  // namespace game
