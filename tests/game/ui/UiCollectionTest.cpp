// The UI collections: creation through the scope with values, placement and showing, removal,
// pooling, resizing, keyed filing and the lists laid out in scene data.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Injection.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/DerivedComponent.h"
#include "game/ui/UiListCollection.h"
#include "game/ui/UiPooledCollection.h"
#include "game/ui/UiResizableListCollection.h"
#include "game/ui/UiStaticCollection.h"
#include "game/ui/UiUniqueCollection.h"
#include "game/ui/UiUniqueOrderedCollection.h"
#include "game/ui/UiUniqueStaticCollection.h"
#include "game/ui/UiView.h"
#include "kit/di/Container.h"

namespace game {
namespace {

/// Something only the scope can hand out, to see that views are made through it.
struct Theme {
    // RowView copies this text when it is injected, so finding "dark" in a row shows that the
    // scope took part in making it.
    std::string Name = "dark";
};

// A row that takes a dependency from the scope and two values from Create, keeping all of them in
// public fields for the tests to read.
class RowView : public engine::DerivedComponent<RowView, UiView>,
                public IParametrizedView<std::string, int> {
public:
    using InjectMethod = kit::di::Deps<Theme&>;
    // Takes the dependency named in InjectMethod. The name is copied, so the row keeps no
    // reference to the theme.
    void Construct(Theme& theme) { ThemeName = theme.Name; }

    // Runs once per Create, including a Create that reuses a parked view, so the new values
    // overwrite the old ones and the counter goes up.
    void Parametrize(std::string label, int value) override {
        Label = std::move(label);
        Value = value;
        ++Parametrized;
    }

    std::string ThemeName;
    std::string Label;
    int Value = 0;
    // Tells a reused view from a fresh one: 1 after the first Create, 2 after the same object has
    // been handed out again.
    int Parametrized = 0;
};

// A view without values or dependencies. It also serves as a template that lacks RowView.
class PlainView : public engine::DerivedComponent<PlainView, UiView> {};

// A view that reports its own key. The two Parametrize overloads let a test choose whether that
// key equals the one passed to Create or differs from it.
class KeyView : public engine::DerivedComponent<KeyView, UiView>,
                public IUniqueView<std::string>,
                public IParametrizedView<std::string>,
                public IParametrizedView<std::string, std::string> {
public:
    std::string Key() const override { return _key; }
    void Parametrize(std::string key) override { _key = std::move(key); }
    /// Files itself under renamed instead of the creation key.
    void Parametrize(std::string key, std::string renamed) override {
        // The creation key is dropped on purpose, so a collection that filed by the argument
        // instead of by Key() would be caught.
        static_cast<void>(key);
        _key = std::move(renamed);
    }
    // Gives a key to views built by hand, which never pass through Create and so are never
    // parametrized.
    void SetKey(std::string key) { _key = std::move(key); }

private:
    std::string _key;
};

class UiCollectionTest : public ::testing::Test {
protected:
    // The theme has to be bound before Make injects a collection, because rows ask the scope for
    // it. It is bound by instance, and since it is declared before the scope it also outlives it.
    UiCollectionTest() { scope.Bind<Theme>().FromInstance(theme); }

    /// A live object holding collection T with a root child and a template of TView.
    template <typename T, typename TView>
    T& Make() {
        engine::GameObject& holder = runtime.CreateGameObject("Collection");
        // The member is overwritten by each call, so after a second Make it refers to the newer
        // collection's root, and child counts read through it concern that collection.
        root = &runtime.CreateGameObject("Root", &holder.GetTransform());
        engine::GameObject& viewTemplate =
            engine::GameObject::Create(runtime.TemplateScene(), "Item");
        // TView is chosen apart from the collection's own view type, which lets a test build a
        // template that does not fit.
        viewTemplate.AddComponent<TView>();
        T& collection = holder.AddComponent<T>();
        // Template and root are both in place before injection and before the first Create, which
        // copies the one under the other.
        collection.SetViewTemplate(viewTemplate);
        collection.SetCollectionRoot(&root->GetTransform());
        engine::InjectHierarchy(holder, scope);
        return collection;
    }

    // Reads the labels in collection order, so one comparison covers both the contents and their
    // order.
    template <typename TView>
    static std::vector<std::string> Labels(const std::vector<TView*>& views) {
        std::vector<std::string> labels;
        for (TView* view : views) {
            labels.push_back(view->Label);
        }
        return labels;
    }

    // Declared before scene, whose initializer calls CreateScene on it. Swapping the two would use
    // the runtime before it is constructed.
    engine::SceneRuntime runtime;
    engine::Scene& scene = runtime.CreateScene("Ui");
    Theme theme;
    kit::di::Container scope{"ui"};
    engine::GameObject* root = nullptr;
};

TEST_F(UiCollectionTest, ListCreatesInjectedParametrizedViewsShownUnderTheRoot) {
    auto& rows = Make<UiListCollection<RowView, std::string, int>, RowView>();
    RowView& ann = rows.Create("Ann", 12);
    RowView& bob = rows.Create("Bob", 7);
    EXPECT_EQ(rows.Count(), 2);
    // Indexes follow creation order: Ann is 0 and Bob is 1.
    EXPECT_EQ(&rows[1], &bob);
    EXPECT_EQ(ann.ThemeName, "dark");
    EXPECT_EQ(ann.Label, "Ann");
    EXPECT_EQ(bob.Value, 7);
    EXPECT_TRUE(ann.IsShow());
    // Create also switches the copy on, and ActiveInHierarchy shows that no parent above it is
    // off.
    EXPECT_TRUE(ann.GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(ann.GetTransform().Parent(), &root->GetTransform());
    EXPECT_EQ(Labels(rows.Views()), (std::vector<std::string>{"Ann", "Bob"}));
}

TEST_F(UiCollectionTest, ListRemovalDestroysViewsAndRejectsWhatItDoesNotHold) {
    auto& rows = Make<UiListCollection<RowView, std::string, int>, RowView>();
    // Held as Ref rather than as plain references, because a Ref can be tested after its target
    // has been destroyed.
    engine::Ref<RowView> a = &rows.Create("A", 1);
    engine::Ref<RowView> b = &rows.Create("B", 2);
    engine::Ref<RowView> c = &rows.Create("C", 3);
    // Index 1 is B, which leaves A and C. C is then removed by reference, so both ways of removal
    // are covered and A remains.
    rows.RemoveAt(1);
    rows.Remove(*c);
    // Destruction is completed by the flush, so the references are tested after it.
    runtime.FlushDestroyed();
    EXPECT_FALSE(b);
    EXPECT_FALSE(c);
    EXPECT_EQ(Labels(rows.Views()), (std::vector<std::string>{"A"}));

    // One row is left, so index 1 is just past the end and -1 lies before the start. Both must be
    // refused instead of being clamped.
    EXPECT_THROW(rows.RemoveAt(1), std::out_of_range);
    EXPECT_THROW(rows.RemoveAt(-1), std::out_of_range);
    EXPECT_THROW(static_cast<void>(rows[3]), std::out_of_range);
    // The right type and even the right parent are not enough: this row was never created by the
    // collection, so Remove must not accept it.
    RowView& stranger = root->AddComponent<RowView>();
    EXPECT_THROW(rows.Remove(stranger), std::invalid_argument);

    // Clearing this list destroys its views, unlike clearing the static list further down.
    rows.Clear();
    runtime.FlushDestroyed();
    EXPECT_EQ(rows.Count(), 0);
    EXPECT_FALSE(a);
}

TEST_F(UiCollectionTest, ListWithoutValuesAndMisconfiguredCollectionsFailClearly) {
    // With no value types, Create takes no arguments and the view needs no Parametrize.
    auto& plain = Make<UiListCollection<PlainView>, PlainView>();
    EXPECT_TRUE(plain.Create().IsShow());

    // A template without the collection's view component.
    auto& wrong = Make<UiListCollection<RowView, std::string, int>, PlainView>();
    // Caught by hand because the text of the error is checked as well: it has to name the missing
    // view type and where it was looked for.
    try {
        wrong.Create("x", 1);
        FAIL() << "expected a missing-component error";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("RowView on its root object"), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(wrong.Count(), 0);
    // This is the root of the second collection, since Make replaced the member. No flush comes
    // before the count, so a rejected copy must already be gone from the root.
    EXPECT_EQ(root->ChildCount(), 0) << "no stray copy is left";

    // A collection nobody gave a template.
    engine::GameObject& bare = runtime.CreateGameObject("Bare");
    auto& empty = bare.AddComponent<UiListCollection<PlainView>>();
    // Injection succeeds without a template. The error is raised only when Create needs one.
    engine::InjectHierarchy(bare, scope);
    EXPECT_THROW(empty.Create(), std::logic_error);
}

TEST_F(UiCollectionTest, PooledReusesTheViewParkedLongestAndAppendsIt) {
    auto& pool = Make<UiPooledCollection<RowView, std::string, int>, RowView>();
    RowView& a = pool.Create("A", 1);
    RowView& b = pool.Create("B", 2);
    // Parking moves the view from the active list to the pool and hides it, while the object
    // itself stays alive.
    pool.Despawn(a);
    EXPECT_FALSE(a.IsShow());
    EXPECT_EQ(pool.Views(), (std::vector<RowView*>{&b}));
    EXPECT_EQ(pool.Pool(), (std::vector<RowView*>{&a}));

    // The pool holds A, so no new copy is made. The active list was {b}, and the reused view joins
    // at the end, giving {b, a} rather than its old first place.
    RowView& again = pool.Create("A2", 3);
    EXPECT_EQ(&again, &a);
    EXPECT_EQ(a.Label, "A2");
    // Once for "A" and once for "A2": reuse runs Parametrize again on the same object.
    EXPECT_EQ(a.Parametrized, 2);
    EXPECT_TRUE(a.IsShow());
    EXPECT_EQ(pool.Views(), (std::vector<RowView*>{&b, &a}));

    // Views are parked in list order, so {b, a} becomes the pool order.
    pool.Clear();
    runtime.FlushDestroyed();
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_EQ(pool.Pool(), (std::vector<RowView*>{&b, &a})) << "views are parked, never destroyed";
    // A parked view keeps its place under the collection root.
    EXPECT_EQ(a.GetTransform().Parent(), &root->GetTransform());
    EXPECT_THROW(pool.Despawn(a), std::invalid_argument) << "a parked view is not active";
}

TEST_F(UiCollectionTest, ResizableDropsTheOldestFirstAndAppendsNewViews) {
    auto& list = Make<UiResizableListCollection<PlainView>, PlainView>();
    list.Resize(3);
    // The first three views are remembered by address, so the later checks can tell survivors from
    // replacements.
    const std::vector<PlainView*> first = list.Views();
    list.Resize(3);
    EXPECT_EQ(list.Views(), first) << "the same size changes nothing";
    // Going from 3 to 1 drops first[0] and first[1] and keeps the newest, first[2].
    list.Resize(1);
    EXPECT_EQ(list.Views(), (std::vector<PlainView*>{first[2]}));
    // Two new views are added behind the survivor: {first[2], new, new}.
    list.Resize(3);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(&list[0], first[2]);
    // Compared before the flush, so that a new view cannot match merely by taking over the address
    // of a freed one.
    EXPECT_NE(&list[1], first[0]);
    runtime.FlushDestroyed();
    // A negative size is an error and is not treated as zero.
    EXPECT_THROW(list.Resize(-1), std::invalid_argument);
}

TEST_F(UiCollectionTest, StaticListClearForgetsButRemoveDestroys) {
    auto& list = Make<UiStaticCollection<PlainView>, PlainView>();
    // These views are built by hand under the root and handed over with Add, standing in for views
    // laid out in a scene.
    engine::Ref<PlainView> one =
        &runtime.CreateGameObject("One", &root->GetTransform()).AddComponent<PlainView>();
    engine::Ref<PlainView> two =
        &runtime.CreateGameObject("Two", &root->GetTransform()).AddComponent<PlainView>();
    list.Add(*one);
    list.Add(*two);
    // Removing one view destroys its object, although the list did not create it.
    list.Remove(*two);
    runtime.FlushDestroyed();
    EXPECT_FALSE(two);
    EXPECT_EQ(list.Views(), (std::vector<PlainView*>{one.Get()}));

    list.Clear();
    runtime.FlushDestroyed();
    EXPECT_EQ(list.Count(), 0);
    // An ASSERT, because the next line dereferences the reference.
    ASSERT_TRUE(one) << "cleared views stay on screen";
    EXPECT_TRUE(one->GetGameObject().ActiveInHierarchy());
}

TEST_F(UiCollectionTest, UniqueFilesViewsUnderTheirOwnKey) {
    auto& keyed = Make<UiUniqueCollection<std::string, KeyView, std::string>, KeyView>();
    // Parametrize receives both strings and keeps "own", so Key() answers "own" and the view is
    // filed there. "asked" leaves no trace.
    KeyView& renamed = keyed.Create("asked", "own");
    EXPECT_FALSE(keyed.Contains("asked"));
    EXPECT_TRUE(keyed.Contains("own"));
    EXPECT_EQ(keyed["own"], &renamed);
    // Reading an absent key throws here, whereas the ordered collection answers null.
    EXPECT_THROW(static_cast<void>(keyed["asked"]), std::out_of_range);
    EXPECT_THROW(keyed.Remove("asked"), std::out_of_range);

    // A second view under a key already filed fails, and its copy goes away.
    EXPECT_THROW(keyed.Create("other", "own"), std::invalid_argument);
    // "other" is free, yet the new view reports "own", so the clash shows only once the view has
    // its values. The first view must stay filed.
    EXPECT_EQ(keyed.Count(), 1);
    runtime.FlushDestroyed();
    // One child is left after the flush, the original view. The rejected copy is gone from the
    // root.
    EXPECT_EQ(root->ChildCount(), 1);

    keyed.Remove("own");
    runtime.FlushDestroyed();
    EXPECT_EQ(keyed.Count(), 0);
    EXPECT_EQ(root->ChildCount(), 0);
}

TEST_F(UiCollectionTest, OrderedKeepsInsertionOrderAndAnswersAbsentKeysWithNull) {
    // The keys go in as zed, amy, kim, which is not alphabetical, so insertion order and key order
    // cannot be confused.
    auto& ordered = Make<UiUniqueOrderedCollection<std::string, KeyView>, KeyView>();
    KeyView& zed = ordered.Create("zed");
    KeyView& amy = ordered.Create("amy");
    KeyView& kim = ordered.Create("kim");
    EXPECT_EQ(ordered.Views(), (std::vector<KeyView*>{&zed, &amy, &kim}));
    // An absent key is an ordinary answer when reading, but Remove below still throws for one.
    EXPECT_EQ(ordered["nobody"], nullptr);
    ordered.Remove("amy");
    // Removing from the middle closes the gap and keeps the order of the others.
    EXPECT_EQ(ordered.Views(), (std::vector<KeyView*>{&zed, &kim}));
    EXPECT_THROW(ordered.Remove("amy"), std::out_of_range);
    ordered.Clear();
    EXPECT_EQ(ordered.Count(), 0);
    EXPECT_EQ(ordered["zed"], nullptr);

    // Make builds a separate holder, root and template, so the ordered collection above does not
    // affect this one.
    auto& plainKeyed = Make<UiUniqueCollection<std::string, KeyView>, KeyView>();
    plainKeyed.Create("zed");
    plainKeyed.Create("amy");
    EXPECT_EQ(plainKeyed.Views().front()->Key(), "amy") << "the plain family walks key order";
}

TEST_F(UiCollectionTest, UniqueStaticFilesItsListedViewsWhenItWakes) {
    engine::GameObject& holder = runtime.CreateGameObject("Icons");
    // Switched off before the component is added, so the collection cannot wake until its list is
    // complete.
    holder.SetActive(false);
    auto& icons = holder.AddComponent<UiUniqueStaticCollection<std::string, KeyView>>();
    std::vector<engine::Ref<KeyView>> listed;
    for (const char* key : {"sun", "moon", "star"}) {
        KeyView& view =
            runtime.CreateGameObject(key, &holder.GetTransform()).AddComponent<KeyView>();
        // The key has to be set before the holder is switched on, because filing on waking goes by
        // what Key() returns then.
        view.SetKey(key);
        icons.Add(view);
        listed.emplace_back(&view);
    }
    // Listed views do not count until they have been filed.
    EXPECT_EQ(icons.Count(), 0);
    // Switching the holder on wakes the collection, which files the three views under their own
    // keys.
    holder.SetActive(true);
    EXPECT_EQ(icons.Count(), 3);
    // listed follows the order of the loop, so index 1 is "moon".
    EXPECT_EQ(icons["moon"], listed[1].Get());
    EXPECT_THROW(static_cast<void>(icons["comet"]), std::out_of_range);

    icons.Remove("moon");
    runtime.FlushDestroyed();
    EXPECT_FALSE(listed[1]);
    EXPECT_FALSE(icons.Contains("moon"));
    // Unlike the plain static list, clearing this one destroys the views it still holds: "sun" and
    // "star".
    icons.Clear();
    runtime.FlushDestroyed();
    EXPECT_FALSE(listed[0]);
    EXPECT_FALSE(listed[2]);
}

}  // namespace
}  // namespace game
