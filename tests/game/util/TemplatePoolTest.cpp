/*
 * Exercises TemplatePool inside a SceneRuntime: the pool copies the template's object, hands
 * copies out switched on and takes them back by switching them off. Whether a copy counts as
 * active follows the state of its game object, so the tests also switch or destroy objects
 * directly, behind the pool's back. The fixture supplies the runtime, a parent and a template, and
 * each test builds its own pool on them.
 */
#include "game/util/TemplatePool.h"

#include <gtest/gtest.h>

#include <ranges>
#include <stdexcept>
#include <vector>

#include "engine/scene/SceneRuntime.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// A pooled part; Id tells the template's components apart in its copies.
class Piece : public engine::ComponentT<Piece> {
public:
    // The default id allows AddComponent without arguments where the id does not matter.
    explicit Piece(int id = 0) : Id(id) {}
    int Id;
};

using Pool = TemplatePool<Piece>;
// Checks at compile time that the result of GetActiveTemplates is a standard input range, which
// guarantees at least a single pass over it.
static_assert(std::ranges::input_range<Pool::ActiveTemplates>);

class TemplatePoolTest : public testing::Test {
protected:
    // The order of these members matters, because they are initialised from top to bottom:
    // MakeTemplate uses runtime, and piece is read from templateObject.
    engine::SceneRuntime runtime;
    engine::Scene& scene = runtime.CreateScene("Test");
    GameObject& holder = runtime.CreateGameObject("Holder");
    GameObject& templateObject = MakeTemplate();
    Piece& piece = *templateObject.GetComponent<Piece>();

    // Id, position and scale all differ from their defaults, so a copy that lost one of them would
    // be noticed.
    GameObject& MakeTemplate() {
        GameObject& object = runtime.CreateGameObject("Piece");
        object.AddComponent<Piece>(7);
        object.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
        object.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
        return object;
    }
    // Lists the copies whether they are switched on or off, in the order in which they were made.
    static std::vector<Piece*> Copies(const Pool& pool) {
        std::vector<Piece*> out;
        for (const auto& ref : pool.InstantiatedTemplates()) {
            out.push_back(ref.Get());
        }
        return out;
    }
    static std::vector<Piece*> Active(const Pool& pool) {
        std::vector<Piece*> out;
        for (Piece* p : pool.GetActiveTemplates()) {
            out.push_back(p);
        }
        return out;
    }
};

TEST_F(TemplatePoolTest, MakesSwitchedOffCopiesUnderTheParentKeepingTheLocalPlacement) {
    Pool pool(piece, &holder.GetTransform(), 3, runtime);
    // Building the pool switches the template itself off as well, so the original does not show
    // beside its copies.
    EXPECT_FALSE(templateObject.ActiveSelf());
    const std::vector<Piece*> copies = Copies(pool);
    ASSERT_EQ(copies.size(), 3u);
    for (Piece* copy : copies) {
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, &piece);
        EXPECT_EQ(copy->Id, 7);
        EXPECT_FALSE(copy->GetGameObject().ActiveSelf());
        EXPECT_EQ(copy->GetTransform().Parent(), &holder.GetTransform());
        EXPECT_EQ(copy->GetTransform().LocalPosition(), Vector3(1.0f, 2.0f, 3.0f));
    }
    EXPECT_TRUE(Active(pool).empty());

    // A pool may start empty and without a parent; only a negative count is refused.
    EXPECT_NO_THROW(Pool(piece, nullptr, 0, runtime));
    EXPECT_THROW(Pool(piece, nullptr, -1, runtime), std::invalid_argument);
}

TEST_F(TemplatePoolTest, HandsOutCopiesInCreationOrderAndGrowsWhenAllAreTaken) {
    Pool pool(piece, &holder.GetTransform(), 2, runtime);
    const std::vector<Piece*> made = Copies(pool);
    Piece& first = pool.GetFirstAvailable();
    Piece& second = pool.GetFirstAvailable();
    EXPECT_EQ(&first, made[0]);
    EXPECT_EQ(&second, made[1]);
    EXPECT_TRUE(first.GetGameObject().ActiveSelf());
    EXPECT_TRUE(second.GetGameObject().ActiveSelf());

    // Both prepared copies are taken, so the pool makes a third under the same parent and appends
    // it, growing from 2 to 3.
    Piece& third = pool.GetFirstAvailable();
    EXPECT_NE(&third, &first);
    EXPECT_NE(&third, &second);
    EXPECT_TRUE(third.GetGameObject().ActiveSelf());
    EXPECT_EQ(third.GetTransform().Parent(), &holder.GetTransform());
    EXPECT_EQ(Copies(pool), (std::vector<Piece*>{&first, &second, &third}));
}

TEST_F(TemplatePoolTest, ReleasedCopiesAreReusedAndForeignComponentsAreLeftAlone) {
    Pool pool(piece, &holder.GetTransform(), 2, runtime);
    Piece& first = pool.GetFirstAvailable();
    Piece& second = pool.GetFirstAvailable();
    pool.Release(first);
    EXPECT_FALSE(first.GetGameObject().ActiveSelf());
    // Only the first copy is free here, so it is handed out again, and the size of 2 shows that no
    // new copy was made.
    EXPECT_EQ(&pool.GetFirstAvailable(), &first);
    EXPECT_EQ(Copies(pool).size(), 2u);

    // This Piece was not made by the pool, so Release must leave its object switched on.
    Piece& stranger = runtime.CreateGameObject("Stranger").AddComponent<Piece>();
    pool.Release(stranger);
    EXPECT_TRUE(stranger.GetGameObject().ActiveSelf());

    pool.ReleaseAll();
    EXPECT_FALSE(first.GetGameObject().ActiveSelf());
    EXPECT_FALSE(second.GetGameObject().ActiveSelf());
    EXPECT_TRUE(Active(pool).empty());
}

TEST_F(TemplatePoolTest, SetAllToScaleOneTouchesOnlyTheCopies) {
    Pool pool(piece, &holder.GetTransform(), 2, runtime);
    // One copy is now switched on and the other is still off, so the check below covers both
    // states.
    pool.GetFirstAvailable();
    pool.SetAllToScaleOne();
    for (Piece* copy : Copies(pool)) {
        EXPECT_EQ(copy->GetTransform().LocalScale(), Vector3::One());
    }
    EXPECT_EQ(piece.GetTransform().LocalScale(), Vector3(2.0f, 2.0f, 2.0f));
}

TEST_F(TemplatePoolTest, ActiveTemplatesAreTestedWhenTheWalkReachesThem) {
    Pool pool(piece, &holder.GetTransform(), 3, runtime);
    const std::vector<Piece*> copies = Copies(pool);
    auto active = pool.GetActiveTemplates();  // made before anything is taken
    pool.GetFirstAvailable();
    pool.GetFirstAvailable();
    pool.GetFirstAvailable();
    pool.Release(*copies[1]);

    // Copies 0 and 2 are on when the walk starts. The first step yields copy 0 and its body
    // switches copy 2 off; copy 1 was released earlier, so the walk ends after one element. A list
    // collected in advance would still have yielded copy 2.
    std::vector<Piece*> walked;
    for (Piece* p : active) {
        walked.push_back(p);
        copies[2]->GetGameObject().SetActive(false);  // switched off before the walk gets there
    }
    EXPECT_EQ(walked, (std::vector<Piece*>{copies[0]}));
    EXPECT_EQ(Active(pool), (std::vector<Piece*>{copies[0]}));
}

TEST_F(TemplatePoolTest, DestroyedCopiesAreSkippedAndALostTemplateIsReported) {
    Pool pool(piece, &holder.GetTransform(), 2, runtime);
    const std::vector<Piece*> copies = Copies(pool);
    // The pointer copies[0] dangles after this call and must not be used again. The pool has to
    // step over its own entry for it and hand out the next copy.
    runtime.DestroyImmediate(copies[0]->GetGameObject());
    EXPECT_EQ(&pool.GetFirstAvailable(), copies[1]);
    // The object still exists until the end of the frame, but a copy waiting for destruction no
    // longer counts as active.
    runtime.Destroy(copies[1]->GetGameObject());  // asked for, carried out at the frame's end
    EXPECT_TRUE(Active(pool).empty());

    // With one copy destroyed and the other on its way out, the next request has to make a new
    // copy. The template it would be made from is gone, hence std::logic_error.
    runtime.DestroyImmediate(templateObject);
    EXPECT_THROW(pool.GetFirstAvailable(), std::logic_error);
}

TEST_F(TemplatePoolTest, CopiesHandOutTheSameComponentAsTheTemplate) {
    // The template is the second Piece of its object: GetComponent<Piece> would find the first.
    GameObject& twin = runtime.CreateGameObject("Twin");
    twin.AddComponent<Piece>(1);
    Piece& chosen = twin.AddComponent<Piece>(2);
    Pool pool(chosen, nullptr, 1, runtime);
    EXPECT_EQ(Copies(pool).front()->Id, 2);
    EXPECT_EQ(pool.GetFirstAvailable().Id, 2);
    // The pool was built with one copy, so this second request makes it grow. Both the prepared
    // copy and the later one must hand out the component with id 2.
    EXPECT_EQ(pool.GetFirstAvailable().Id, 2);
}

}  // namespace
}  // namespace game
