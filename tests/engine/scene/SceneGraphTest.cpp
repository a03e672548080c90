/*
 * Builds small object trees in a SceneRuntime and checks their placement, lookup, activation,
 * destruction and copying. Probe components write their life-cycle calls into a shared journal, so
 * comparing one list of strings shows both which calls ran and in what order. Frame() updates and
 * then flushes destroyed objects; tests that must look between the two steps call them separately.
 * Objects are used through plain references while they live, and through Ref handles once they may
 * be gone, because a Ref can be asked whether its object still exists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneRuntime.h"

namespace engine {
namespace {

// Records its life-cycle calls into a shared journal as "<object>.<call>".
class Probe : public ComponentT<Probe> {
public:
    // A null journal makes the probe silent, which suits tests that only count updates. Start does
    // not depend on wantsUpdate: the destruction test expects "Child.Start" from a probe that left
    // it false.
    explicit Probe(std::vector<std::string>* journal = nullptr, bool wantsUpdate = false)
        : _journal(journal) {
        SetWantsUpdate(wantsUpdate);
    }
    Ref<Transform> Target;
    Ref<Probe> Peer;
    int Updates = 0;

    // The two references are described so that copying can find and repoint them. The journal
    // pointer is not described, yet a copied probe still writes to the same journal, as the
    // template test relies on.
    static void Describe(TypeBuilder<Probe>& t) {
        t.Field("Target", &Probe::Target);
        t.Field("Peer", &Probe::Peer);
    }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    // Counted instead of journalled, so a frame adds no journal entry of its own and the last
    // entry stays the last life-cycle call.
    void Update() override { ++Updates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) {
        if (_journal != nullptr) {
            _journal->push_back(GetGameObject().Name() + "." + what);
        }
    }
    std::vector<std::string>* _journal;
};

// Has no behaviour, so the find test depends on nothing but the component's type and its place in
// the tree.
class Marker : public ComponentT<Marker> {};

class SceneGraphTest : public testing::Test {
protected:
    std::vector<std::string> journal;  // outlives the runtime, whose teardown still writes to it
    SceneRuntime runtime;
    // Must stay below runtime: members are initialised in declaration order, and this initialiser
    // already calls into it.
    Scene& scene = runtime.CreateScene("Test");

    GameObject& Make(const std::string& name, GameObject* parent = nullptr) {
        return runtime.CreateGameObject(name, parent != nullptr ? &parent->GetTransform() : nullptr);
    }
    // One frame of the loop's scene work.
    void Frame() {
        // The order matters: an object marked for destruction still gets this frame's update
        // before the flush removes it.
        runtime.Update();
        runtime.FlushDestroyed();
    }
};

TEST_F(SceneGraphTest, WorldPlacementFollowsParentsAndReparentingKeepsWhatWasAsked) {
    GameObject& parent = Make("Parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& child = Make("Child", &parent);
    child.GetTransform().SetLocalPosition({0, 0, 1});

    // Scaled by 2, turned so that local forward is world right, moved by 10 on x.
    EXPECT_TRUE(Vector3::Approximately(child.GetTransform().Position(), {12, 0, 0}));
    EXPECT_TRUE(Vector3::Approximately(child.GetTransform().Forward(), Vector3::Right()));
    // Undoes the placement in reverse order: 12 - 10 = 2 on x, turned back to 2 on z, halved to 1.
    EXPECT_TRUE(Vector3::Approximately(parent.GetTransform().InverseTransformPoint({12, 0, 0}), {0, 0, 1}));

    GameObject& other = Make("Other");
    other.GetTransform().SetLocalPosition({0, 5, 0});
    child.GetTransform().SetParent(&other.GetTransform(), true);  // world placement stays
    EXPECT_TRUE(Vector3::Approximately(child.GetTransform().Position(), {12, 0, 0}));
    // Other has no turn or scale, so the new local position is world minus its position: 0 - 5 =
    // -5 on y. The scale of 2 that came from Parent now has to sit in the child's own local scale.
    EXPECT_TRUE(Vector3::Approximately(child.GetTransform().LocalPosition(), {12, -5, 0}));
    EXPECT_TRUE(Vector3::Approximately(child.GetTransform().LossyScale(), {2, 2, 2}));

    // The same local numbers now mean another world place. (12, -5, 0) is doubled to (24, -10, 0),
    // turned to (0, -10, -24) and moved to (10, -10, -24).
    child.GetTransform().SetParent(&parent.GetTransform(), false);  // local placement stays
    EXPECT_TRUE(Vector3::Approximately(child.GetTransform().LocalPosition(), {12, -5, 0}));
    EXPECT_EQ(child.Path(), "Parent/Child");

    // Child is under Parent here, so this request would close a loop in the hierarchy. It has to
    // be refused with an exception.
    EXPECT_THROW(parent.GetTransform().SetParent(&child.GetTransform()), std::logic_error);
}

TEST_F(SceneGraphTest, SiblingOrderAndFindByPath) {
    GameObject& root = Make("Root");
    Make("A", &root);
    GameObject& b = Make("B", &root);
    GameObject& c = Make("C", &root);
    Make("Deep", &b);
    // Moving C to the front shifts the others up: A, B, C becomes C, A, B, which puts B at index
    // 2.
    c.GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(root.Child(0).Name(), "C");
    EXPECT_EQ(b.GetTransform().GetSiblingIndex(), 2);
    c.GetTransform().SetAsLastSibling();
    EXPECT_EQ(root.Child(2).Name(), "C");
    // Find starts below the object it is called on, so its path leaves out "Root". The scene's
    // FindByPath starts at the roots and needs that name. Both return null for a missing part.
    EXPECT_EQ(root.GetTransform().Find("B/Deep")->GetGameObject().Path(), "Root/B/Deep");
    EXPECT_EQ(root.GetTransform().Find("B/Missing"), nullptr);
    EXPECT_EQ(scene.FindByPath("Root/B/Deep"), &root.GetTransform().Find("B/Deep")->GetGameObject());
    EXPECT_EQ(scene.FindByPath("Root/Nope"), nullptr);
}

TEST_F(SceneGraphTest, LifeCycleRunsInOrderAcrossAFrame) {
    GameObject& o = Make("O");
    // The object is active, so Awake and OnEnable run inside AddComponent itself. Start waits for
    // the next Update.
    o.AddComponent<Probe>(&journal, true);
    EXPECT_EQ(journal, (std::vector<std::string>{"O.Awake", "O.OnEnable"}));
    Frame();
    Frame();
    EXPECT_EQ(journal.back(), "O.Start");
    // Two frames give two updates, so the frame that runs Start also runs the first Update.
    EXPECT_EQ(o.GetComponent<Probe>()->Updates, 2);
}

TEST_F(SceneGraphTest, ActivationPropagatesDownTheHierarchy) {
    GameObject& root = Make("Root");
    GameObject& child = Make("Child", &root);
    GameObject& grandchild = Make("Grand", &child);
    grandchild.AddComponent<Probe>(&journal);
    // Drops the Awake and OnEnable entries that AddComponent just caused.
    journal.clear();

    root.SetActive(false);
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
    EXPECT_TRUE(grandchild.ActiveSelf());
    EXPECT_EQ(journal, std::vector<std::string>{"Grand.OnDisable"});

    // The grandchild is already inactive through Root, so switching off Child must not send a
    // second OnDisable. The journal size of 1 below covers both this call and the next one.
    child.SetActive(false);
    root.SetActive(true);  // child still off: nothing under it wakes
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
    EXPECT_EQ(journal.size(), 1u);

    child.SetActive(true);
    EXPECT_EQ(journal.back(), "Grand.OnEnable");

    // A disabled component stays quiet while its object toggles.
    grandchild.GetComponent<Probe>()->SetEnabled(false);
    EXPECT_EQ(journal.back(), "Grand.OnDisable");
    journal.clear();
    root.SetActive(false);
    root.SetActive(true);
    EXPECT_TRUE(journal.empty());
}

TEST_F(SceneGraphTest, AwakeWaitsForTheFirstActivation) {
    GameObject& o = Make("Sleeper");
    o.SetActive(false);
    // On an inactive object nothing runs yet, not even Awake. The frame that follows must not
    // start or update the probe either.
    Probe& p = o.AddComponent<Probe>(&journal, true);
    Frame();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(p.Updates, 0);
    // Activation delivers the postponed calls at once, without waiting for a frame.
    o.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"Sleeper.Awake", "Sleeper.OnEnable"}));
}

TEST_F(SceneGraphTest, DestructionIsDeferredToTheEndOfTheFrameAndHandlesGoMissing) {
    GameObject& root = Make("Root");
    GameObject& child = Make("Child", &root);
    Probe& probe = child.AddComponent<Probe>(&journal);
    Ref<GameObject> rootRef = &root;
    Ref<Probe> probeRef = &probe;
    Ref<Transform> childTransform = &child.GetTransform();
    journal.clear();

    runtime.Destroy(root);
    runtime.Destroy(root);  // twice is fine
    EXPECT_TRUE(rootRef);   // still there until the frame ends
    EXPECT_TRUE(root.IsDestroyRequested());
    // The object is doomed but still takes part in this frame, which is why "Child.Start" shows up
    // in the journal below.
    runtime.Update();
    EXPECT_TRUE(probeRef);
    // Destroying the root takes its child along: the probe and the child's transform go missing
    // too, although neither was named in a Destroy call.
    runtime.FlushDestroyed();
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(childTransform.Get(), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"Child.Start", "Child.OnDisable", "Child.OnDestroy"}));
    EXPECT_EQ(scene.RootCount(), 0);
}

TEST_F(SceneGraphTest, ComponentsCanBeRemovedButNotTheTransform) {
    GameObject& o = Make("O");
    Probe& p = o.AddComponent<Probe>(&journal);
    Ref<Probe> ref = &p;
    runtime.Destroy(p);
    // Components follow the same deferral as objects: still found after the request, gone after
    // the flush.
    EXPECT_NE(o.GetComponent<Probe>(), nullptr);
    runtime.FlushDestroyed();
    EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
    EXPECT_FALSE(ref);
    // The refusal comes at the request itself, not at the later flush.
    EXPECT_THROW(runtime.Destroy(o.GetTransform()), std::logic_error);
}

TEST_F(SceneGraphTest, FindOrderIsSceneOrderDepthFirst) {
    GameObject& a = Make("A");
    Make("A1", &a).AddComponent<Marker>();
    // Added after A1's marker on purpose of order: the result must list A before A1, which follows
    // the tree and not the sequence of creation.
    a.AddComponent<Marker>();
    GameObject& hidden = Make("Hidden", &a);
    hidden.AddComponent<Marker>();
    hidden.SetActive(false);
    Make("B").AddComponent<Marker>();
    Scene& second = runtime.CreateScene("Second");
    // Make would put the object into the first scene, so this one names its scene. Its marker must
    // come after those of the first scene.
    GameObject::Create(second, "C").AddComponent<Marker>();

    auto names = [](const std::vector<Marker*>& found) {
        std::vector<std::string> out;
        for (Marker* m : found) {
            out.push_back(m->GetGameObject().Name());
        }
        return out;
    };
    EXPECT_EQ(names(runtime.FindObjectsOfType<Marker>()), (std::vector<std::string>{"A", "A1", "B", "C"}));
    // The true argument also brings in components on inactive objects, each at its normal place in
    // the order.
    EXPECT_EQ(names(runtime.FindObjectsOfType<Marker>(true)),
              (std::vector<std::string>{"A", "A1", "Hidden", "B", "C"}));
}

TEST_F(SceneGraphTest, TemplateCopiesRepointReferencesIntoTheCopy) {
    // The template lives where no callbacks run.
    GameObject& tmpl = GameObject::Create(runtime.TemplateScene(), "Rope");
    GameObject& tip = GameObject::Create(runtime.TemplateScene(), "Tip");
    tip.GetTransform().SetParent(&tmpl.GetTransform(), false);
    tip.GetTransform().SetLocalPosition({0, -1, 0});
    GameObject& outside = Make("Outside");
    Probe& p = tmpl.AddComponent<Probe>(&journal);
    Probe& tipProbe = tip.AddComponent<Probe>(&journal);
    p.Target = &tip.GetTransform();
    p.Peer = &tipProbe;
    // Tests the opposite case to p: a reference is repointed only if its target was copied too.
    tipProbe.Target = &outside.GetTransform();  // points out of the template: stays as it is
    EXPECT_TRUE(journal.empty());

    std::vector<std::string> hooked;
    // Called once with the root of the new copy, not once per object: hooked ends up holding just
    // "Rope".
    runtime.SetInstantiateHook([&](GameObject& root) {
        hooked.push_back(root.Name());
        EXPECT_TRUE(journal.empty()) << "injection comes before Awake";
    });
    // The given position replaces the root's own, and the tip keeps its local offset: (5, 5, 0) +
    // (0, -1, 0) = (5, 4, 0).
    GameObject& copy = runtime.Instantiate(tmpl, nullptr, Vector3{5, 5, 0}, Quaternion::Identity());
    Probe* cp = copy.GetComponent<Probe>();
    GameObject& copyTip = copy.Child(0);

    EXPECT_EQ(hooked, std::vector<std::string>{"Rope"});
    EXPECT_EQ(cp->Target.Get(), &copyTip.GetTransform());
    EXPECT_EQ(cp->Peer.Get(), copyTip.GetComponent<Probe>());
    EXPECT_EQ(copyTip.GetComponent<Probe>()->Target.Get(), &outside.GetTransform());
    EXPECT_EQ(p.Target.Get(), &tip.GetTransform());  // the template is untouched
    EXPECT_TRUE(Vector3::Approximately(copyTip.GetTransform().Position(), {5, 4, 0}));
    EXPECT_NE(copy.GetInstanceID(), tmpl.GetInstanceID());
    EXPECT_EQ(&copy.GetScene(), &scene);
    // The root gets both of its calls before the child gets its first, so a child's Awake can
    // count on an enabled parent here.
    EXPECT_EQ(journal, (std::vector<std::string>{"Rope.Awake", "Rope.OnEnable", "Tip.Awake", "Tip.OnEnable"}));
}

TEST_F(SceneGraphTest, CopiesUnderAParentKeepTheirLocalPlacement) {
    GameObject& tmpl = GameObject::Create(runtime.TemplateScene(), "Item");
    tmpl.GetTransform().SetLocalPosition({1, 0, 0});
    tmpl.SetActive(false);
    GameObject& parent = Make("Parent");
    parent.GetTransform().SetLocalPosition({0, 10, 0});
    // With no position given, the template's local (1, 0, 0) is kept under the parent at (0, 10,
    // 0), which gives (1, 10, 0). The inactive flag is copied as well.
    GameObject& copy = runtime.Instantiate(tmpl, &parent.GetTransform());
    EXPECT_TRUE(Vector3::Approximately(copy.GetTransform().Position(), {1, 10, 0}));
    EXPECT_FALSE(copy.ActiveSelf());
    EXPECT_EQ(copy.Parent(), &parent);
}

TEST_F(SceneGraphTest, UpdatesSurviveChangesDuringTheUpdatePass) {
    // A component that destroys another and creates a third while updating.
    struct Spawner : ComponentT<Spawner> {
        Spawner() { SetWantsUpdate(true); }
        SceneRuntime* Runtime = nullptr;
        // A handle, because the victim is gone after the first update and Get() must then return
        // null, so that the second frame skips the destruction.
        Ref<GameObject> Victim;
        int Spawned = 0;
        void Update() override {
            if (GameObject* v = Victim.Get()) {
                // Removes a component that wants updates while the update pass is still running,
                // instead of waiting for the flush.
                Runtime->DestroyImmediate(*v);
            }
            // True in the first update alone: the old value is 0 then and 1 in the second frame.
            if (Spawned++ == 0) {
                Runtime->CreateGameObject("New").AddComponent<Probe>(nullptr, true);
            }
        }
    };
    GameObject& s = Make("S");
    GameObject& victim = Make("V");
    Probe& vp = victim.AddComponent<Probe>(nullptr, true);
    (void)vp;
    Spawner& sp = s.AddComponent<Spawner>();
    // Set before the first Frame, since Update dereferences it without a check.
    sp.Runtime = &runtime;
    sp.Victim = &victim;
    Frame();
    Frame();
    Probe* fresh = scene.FindRoot("New")->GetComponent<Probe>();
    EXPECT_EQ(fresh->Updates, 1);  // started on the frame after it was made
    EXPECT_EQ(scene.FindRoot("V"), nullptr);
}

TEST_F(SceneGraphTest, PersistentObjectsOutliveTheirScene) {
    GameObject& keep = Make("Keep");
    GameObject& drop = Make("Drop");
    Ref<GameObject> keepRef = &keep;
    Ref<GameObject> dropRef = &drop;
    runtime.DontDestroyOnLoad(keep);
    // The fixture's scene reference must not be used after this call.
    runtime.UnloadSceneImmediate(scene);
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(dropRef);
    // Keep is still alive, but whatever holds it now is not counted among the scenes.
    EXPECT_EQ(runtime.Scenes().size(), 0u);
    EXPECT_EQ(runtime.ActiveScene(), nullptr);
}

}  // namespace
}  // namespace engine
