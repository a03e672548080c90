/*
 * Writes small JSON scenes and prefabs into a temporary asset folder, reads them through the asset
 * database, and checks the objects, field values, references and error messages that come out.
 * Reading builds content in the runtime's template scene, and a later move puts it into a live
 * scene, which is why many tests count the template scene's roots. The fixture's Load does both
 * steps at once; the life cycle tests take them apart. Probe components report their callbacks
 * through a global journal pointer that the fixture sets and clears.
 */
#include "engine/scene/SceneFile.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneRuntime.h"
#include "tests/engine/scene/fixtures/TempAssets.h"

namespace engine {
namespace {

// Files give this enum as a number, so the order is part of the test data: "_mode": 2 has to come
// out as Jump. Inserting a value before Jump breaks ReadsFieldsOfEveryKind.
enum class EMode { Idle, Run, Jump };

// A record nested in a component field, with no component identity of its own. Describe lists the
// members a file may set; a key outside that list, such as "Kye", is reported as an unknown
// member. Target is here so that a reference buried inside a record has to be resolved too.
struct KeyedPoint {
    std::string Key;
    Vector3 Point;
    Ref<GameObject> Target;
    static void Describe(RecordBuilder<KeyedPoint>& r) {
        r.Field("Key", &KeyedPoint::Key).Field("Point", &KeyedPoint::Point);
        r.Field("Target", &KeyedPoint::Target);
    }
};

// One field of every kind a file can set.
class Tuning : public ComponentT<Tuning> {
public:
    // The defaults are part of the checks: a Tuning whose file entry leaves out "_speed" must
    // still read 1.0 afterwards. The values the tests load differ from the defaults, so a field
    // that was skipped shows up.
    float _speed = 1.0f;
    int _count = 0;
    bool _flag = false;
    std::string _label;
    Vector2 _offset;
    Vector3 _point;
    Quaternion _turn;
    Color _tint;
    std::vector<int> _steps;
    EMode _mode = EMode::Idle;
    KeyedPoint _spot;

    // Keep _speed as the first field described. The "unknown field" case expects the list of
    // fields in the error message to start with it.
    static void Describe(TypeBuilder<Tuning>& t) {
        t.Field("_speed", &Tuning::_speed).Field("_count", &Tuning::_count);
        t.Field("_flag", &Tuning::_flag).Field("_label", &Tuning::_label);
        t.Field("_offset", &Tuning::_offset).Field("_point", &Tuning::_point);
        t.Field("_turn", &Tuning::_turn).Field("_tint", &Tuning::_tint);
        t.Field("_steps", &Tuning::_steps).Field("_mode", &Tuning::_mode);
        t.Field("_spot", &Tuning::_spot);
    }
};

// Holds one reference of each kind of target. A file writes them all as object paths, and the type
// of the field decides what is taken from the object: "Level" in _tuning means the Tuning
// component on Level, while the same text in _list means the object itself.
class Link : public ComponentT<Link> {
public:
    Ref<GameObject> _object;
    Ref<Transform> _transform;
    Ref<Tuning> _tuning;
    std::vector<Ref<GameObject>> _list;

    static void Describe(TypeBuilder<Link>& t) {
        t.Field("_object", &Link::_object).Field("_transform", &Link::_transform);
        t.Field("_tuning", &Link::_tuning).Field("_list", &Link::_list);
    }
};

// Probes are created by the reader, so a test has no chance to hand them a journal; they find it
// through this pointer. It is null unless a SceneFileTest is alive, and it doesn't own the vector.
std::vector<std::string>* g_journal = nullptr;

// Notes its Awake with what it sees then: its peer, whether it is live, whether "Last" is there.
class Probe : public ComponentT<Probe> {
public:
    Ref<Tuning> _peer;
    static void Describe(TypeBuilder<Probe>& t) { t.Field("_peer", &Probe::_peer); }

protected:
    // Builds one line from the state at the moment of the call, for example "First.Awake peer=Last
    // live=yes Last=in". That line proves that references were resolved, the scene was live and
    // later roots were present before the callback ran. The peer is tested first because Probes
    // without a "_peer" wake up as well.
    void Awake() override {
        const GameObject& self = GetGameObject();
        Note(self.Name() + ".Awake peer=" + (_peer ? _peer->GetGameObject().Name() : "null") +
             " live=" + (self.GetScene().IsLive() ? "yes" : "no") +
             " Last=" + (self.GetScene().FindRoot("Last") != nullptr ? "in" : "out"));
    }
    void OnEnable() override { Note(GetGameObject().Name() + ".OnEnable"); }

private:
    // Drops the line when no fixture has set a journal, so a Probe may exist outside
    // SceneFileTest.
    static void Note(const std::string& line) {
        if (g_journal != nullptr) {
            g_journal->push_back(line);
        }
    }
};

// Shared by the fixture and the fault test, so both know the same type names.
// ComponentRegistryTest registers its types itself because it needs "Link" to be absent.
void RegisterTestComponents(ComponentRegistry& registry) {
    registry.Register<Tuning>();
    registry.Register<Link>();
    registry.Register<Probe>();
}

// Gives each test its own asset folder, runtime, registry and journal. The registry is still empty
// when the database is built with it; the constructor body fills it afterwards, which is early
// enough because no file has been read yet.
class SceneFileTest : public ::testing::Test {
protected:
    SceneFileTest() {
        RegisterTestComponents(registry);
        g_journal = &journal;
    }
    // This body runs before the members are destroyed. The journal is declared last and so goes
    // first, ahead of the runtime; with the pointer cleared, a callback during teardown can't
    // write to a vector that is gone.
    ~SceneFileTest() override { g_journal = nullptr; }

    // Writes the text as the scene file "Test", then reads it and places the result in the
    // fixture's live scene in one call. Returns the root objects of that file in file order. A
    // fault in the text leaves as an exception and ends the test.
    std::vector<GameObject*> Load(const std::string& json) {
        files.Scene("Test", json);
        return assets.Reader().LoadInto(assets.ScenePath("Test"), scene);
    }
    // Throws instead of returning null, so a wrong path ends the test with the path in the message
    // rather than with a null dereference. The object stays owned by the scene.
    GameObject& At(std::string_view path) {
        GameObject* found = scene.FindByPath(path);
        if (found == nullptr) {
            throw std::runtime_error("no object at " + std::string(path));
        }
        return *found;
    }

    fixtures::TempAssets files;
    SceneRuntime runtime;
    ComponentRegistry registry;
    // Declared after the three members it is built from, and therefore destroyed before them.
    // Moving it above any of them would pass members that have not been constructed yet.
    AssetDatabase assets{files.Root(), runtime, registry};
    Scene& scene = runtime.CreateScene("Test");
    std::vector<std::string> journal;
};

// The expected position of Rope1 combines all three parts of Level's transform. Its local step of
// 1 along Z is doubled by the scale of 2 and turned onto +X by the 90 degree rotation, then added
// to (1, 2, 3): x becomes 1 + 2 = 3, giving (3, 2, 3).
TEST_F(SceneFileTest, BuildsNestedObjectsWithPlacementLayersAndActiveFlags) {
    const auto roots = Load(R"json({"objects": [
        {"name": "Level",
         "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
         "children": [
            {"name": "Ropes", "layer": "RopeRaycastPlane", "children": [
                {"name": "Rope1", "transform": {"position": [0, 0, 1]}},
                {"name": "Rope2", "active": false, "layer": "Ignore Raycast"}]},
            {"name": "Figure", "layer": "Ragdoll"}]},
        {"name": "Camera", "transform": {"position": [0, 0, -10]}}
    ]})json");

    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->Name(), "Level");
    EXPECT_EQ(roots[1]->Name(), "Camera");
    // Compares order as well as content: the scene must list its roots as the file does, and hold
    // no others.
    EXPECT_EQ(scene.GetRootGameObjects(), roots);
    EXPECT_EQ(runtime.TemplateScene().RootCount(), 0) << "nothing is left in the template scene";

    GameObject& level = At("Level");
    EXPECT_EQ(level.Child(0).Name(), "Ropes");
    EXPECT_EQ(level.Child(1).Name(), "Figure");
    EXPECT_EQ(&At("Level/Ropes/Rope1").GetScene(), &scene);
    // Rope1 sits one metre along Level's forward, which the 90 degree turn points along +X.
    EXPECT_TRUE(
        Vector3::Approximately(At("Level/Ropes/Rope1").GetTransform().Position(), {3, 2, 3}));
    EXPECT_TRUE(Vector3::Approximately(level.GetTransform().LocalScale(), {2, 2, 2}));
    EXPECT_TRUE(Vector3::Approximately(At("Camera").GetTransform().Position(), {0, 0, -10}));

    // Level names no layer in the file, so this checks the fallback. "Ignore Raycast" below also
    // shows that layer names may contain a space.
    EXPECT_EQ(level.Layer(), Layers::Default);
    EXPECT_EQ(At("Level/Ropes").Layer(), Layers::RopeRaycastPlane);
    EXPECT_EQ(At("Level/Ropes/Rope2").Layer(), Layers::IgnoreRaycast);
    EXPECT_EQ(At("Level/Figure").Layer(), Layers::Ragdoll);
    EXPECT_TRUE(At("Level/Ropes/Rope1").ActiveInHierarchy());
    EXPECT_FALSE(At("Level/Ropes/Rope2").ActiveSelf());
}

// Puts two Tunings on one object. The first sets a value for nearly every field, the second little
// more than its type, so a value leaking from one to the other or a lost default would be seen.
TEST_F(SceneFileTest, ReadsFieldsOfEveryKind) {
    Load(R"json({"objects": [{"name": "Tuned", "components": [
        {"type": "Tuning", "enabled": false, "_speed": 2.5, "_count": -3, "_flag": true,
         "_label": "fast", "_offset": [1, 2], "_point": [1, 2, 3], "_turn": [0, 0, 90],
         "_tint": "#ff000080", "_steps": [1, 2, 3], "_mode": 2,
         "_spot": {"Key": "CameraLevelStart", "Point": [0, 5, -3]}},
        {"type": "Tuning", "_tint": [0, 0.5, 1]}
    ]}]})json");

    const auto tunings = At("Tuned").GetComponents<Tuning>();
    ASSERT_EQ(tunings.size(), 2u);
    const Tuning& t = *tunings[0];
    EXPECT_FALSE(t.IsEnabled());
    EXPECT_FLOAT_EQ(t._speed, 2.5f);
    EXPECT_EQ(t._count, -3);
    EXPECT_TRUE(t._flag);
    EXPECT_EQ(t._label, "fast");
    EXPECT_TRUE(Vector2::Approximately(t._offset, {1, 2}));
    EXPECT_TRUE(Vector3::Approximately(t._point, {1, 2, 3}));
    // Files give rotations as Euler angles in degrees. The result is compared by the angle between
    // the two rotations, because a quaternion and its negation describe the same rotation and a
    // comparison by components could fail on equal turns.
    EXPECT_LT(Quaternion::Angle(t._turn, Quaternion::Euler(0, 0, 90)), 0.01f);
    // The hex text holds red, green, blue and alpha, two digits each: ff is 255 and the final 80
    // is 128.
    EXPECT_EQ(t._tint, Color::FromRgba8(255, 0, 0, 128));
    EXPECT_EQ(t._steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(t._mode, EMode::Jump);
    EXPECT_EQ(t._spot.Key, "CameraLevelStart");
    EXPECT_TRUE(Vector3::Approximately(t._spot.Point, {0, 5, -3}));

    const Tuning& second = *tunings[1];  // only what the file sets changes
    EXPECT_TRUE(second.IsEnabled());
    EXPECT_FLOAT_EQ(second._speed, 1.0f);
    // A colour given as three numbers gets an alpha of 1.
    EXPECT_EQ(second._tint, Color(0.0f, 0.5f, 1.0f, 1.0f));
}

// Wiring stands before Level in the file, so its paths name objects that don't exist yet while it
// is being built. Resolving them on the spot would fail; they have to wait until the whole tree is
// there.
TEST_F(SceneFileTest, ReferencesAreScenePathsResolvedOnceEverythingExists) {
    Load(R"json({"objects": [
        {"name": "Wiring", "components": [{"type": "Link",
            "_object": "Level/Ropes/Rope1", "_transform": "Level/Ropes", "_tuning": "Level",
            "_list": ["Level", null, "Wiring"]}]},
        {"name": "Level",
         "components": [{"type": "Tuning", "_spot": {"Target": "Level/Ropes"}}],
         "children": [{"name": "Ropes", "children": [{"name": "Rope1"}]}]}
    ]})json");

    const Link& link = *At("Wiring").GetComponent<Link>();
    EXPECT_EQ(link._object.Get(), &At("Level/Ropes/Rope1"));  // a forward reference
    EXPECT_EQ(link._transform.Get(), &At("Level/Ropes").GetTransform());
    EXPECT_EQ(link._tuning.Get(), At("Level").GetComponent<Tuning>());
    // A null entry keeps its place as an empty reference. If it were dropped, the list would have
    // two elements and "Wiring" would move to index 1.
    ASSERT_EQ(link._list.size(), 3u);
    EXPECT_EQ(link._list[0].Get(), &At("Level"));
    EXPECT_EQ(link._list[1].Get(), nullptr);
    EXPECT_EQ(link._list[2].Get(), &At("Wiring"));
    EXPECT_EQ(At("Level").GetComponent<Tuning>()->_spot.Target.Get(), &At("Level/Ropes"));
}

// Two rules for paths meet here. In a prefab file they start at the prefab's root, with "." for
// the root itself, and after copying they must point into the copy. In a scene file they start at
// the scene, and that includes references written in overrides and in extra children.
TEST_F(SceneFileTest, PrefabInstancesTakeOverridesAndExtraChildren) {
    files.Prefab("Rope", R"json({"root": {"name": "Rope",
        "components": [{"type": "Link", "_object": ".", "_transform": "Line1", "_tuning": "Line2"}],
        "children": [
            {"name": "Line1", "components": [{"type": "Tuning", "_speed": 1, "_label": "line"}]},
            {"name": "Line2", "transform": {"position": [0, -1, 0]}, "components": [
                {"type": "Tuning", "_speed": 2, "_label": "line"},
                {"type": "Tuning", "_speed": 20}]}]}})json");
    // Override keys are paths inside the prefab: "" is its root and "Line2" a child. "Tuning#2"
    // picks the second Tuning on that object, counting from 1, and plain "Tuning" means the first.
    Load(R"json({"objects": [
        {"name": "Anchor"},
        {"prefab": "Rope", "name": "Rope (2)", "transform": {"position": [5, 0, 0]},
         "overrides": {
            "": {"components": {"Link": {"_object": "Anchor"}}},
            "Line2": {"active": false, "transform": {"position": [0, 1, 0]},
                      "components": {"Tuning": {"_speed": 3}, "Tuning#2": {"_label": "second"}}}},
         "children": [{"name": "Extra", "components": [{"type": "Link", "_object": "Rope (2)/Line1"}]}]},
        {"prefab": "Rope"}
    ]})json");

    GameObject& rope2 = At("Rope (2)");
    EXPECT_TRUE(Vector3::Approximately(rope2.GetTransform().Position(), {5, 0, 0}));
    const Link& link = *rope2.GetComponent<Link>();
    EXPECT_EQ(link._object.Get(), &At("Anchor")) << "override references are scene paths";
    EXPECT_EQ(link._transform.Get(), &At("Rope (2)/Line1").GetTransform())
        << "prefab references point into the copy";
    EXPECT_EQ(link._tuning.Get(), At("Rope (2)/Line2").GetComponent<Tuning>());

    GameObject& line2 = At("Rope (2)/Line2");
    EXPECT_FALSE(line2.ActiveSelf());
    // An override replaces the prefab's value and doesn't add to it: -1 overridden with 1 gives 1,
    // not 0.
    EXPECT_TRUE(Vector3::Approximately(line2.GetTransform().LocalPosition(), {0, 1, 0}));
    const auto tunings = line2.GetComponents<Tuning>();
    EXPECT_FLOAT_EQ(tunings[0]->_speed, 3.0f);
    EXPECT_EQ(tunings[0]->_label, "line") << "fields the override leaves out keep the prefab's";
    EXPECT_EQ(tunings[1]->_label, "second");
    EXPECT_FLOAT_EQ(tunings[1]->_speed, 20.0f);

    // The prefab brings Line1 and Line2, and children from the scene file come after them, so
    // Extra is at index 2.
    ASSERT_EQ(rope2.ChildCount(), 3);
    EXPECT_EQ(rope2.Child(2).Name(), "Extra");
    EXPECT_EQ(rope2.Child(2).GetComponent<Link>()->_object.Get(), &At("Rope (2)/Line1"));

    // The plain instance keeps the prefab's own values and points into itself.
    GameObject& rope = At("Rope");
    // The prefab's "." has become this copy's root. The entry gives no name, so the copy goes by
    // the name of the prefab's root object.
    EXPECT_EQ(rope.GetComponent<Link>()->_object.Get(), &rope);
    EXPECT_TRUE(At("Rope/Line2").ActiveSelf());
    EXPECT_FLOAT_EQ(At("Rope/Line2").GetComponent<Tuning>()->_speed, 2.0f);
    EXPECT_TRUE(
        Vector3::Approximately(At("Rope/Line2").GetTransform().LocalPosition(), {0, -1, 0}));

    // And the template is untouched by either.
    const GameObject& tmpl = assets.LoadPrefab("Rope");
    EXPECT_FLOAT_EQ(
        tmpl.GetTransform().Find("Line2")->GetGameObject().GetComponent<Tuning>()->_speed, 2.0f);
    // Copying must re-point references in the copy alone. If it changed the template as well,
    // later instances would be wired to an earlier one.
    EXPECT_EQ(tmpl.GetComponent<Link>()->_object.Get(), &tmpl);
}

// Hand is overridden from two places: the Figure prefab changes the one in ArmL, and the scene
// reaches through Figure to the one in ArmR. Both start from the same Arm template, so the two
// labels must stay apart.
TEST_F(SceneFileTest, NestedPrefabsAreOverriddenAtEveryLevel) {
    files.Prefab("Arm", R"json({"root": {"name": "Arm",
        "components": [{"type": "Link", "_object": "Hand"}],
        "children": [{"name": "Hand", "components": [{"type": "Tuning", "_label": "hand"}]}]}})json");
    files.Prefab("Figure", R"json({"root": {"name": "Figure",
        "components": [{"type": "Link", "_object": "ArmL/Hand", "_list": ["ArmL", "ArmR"]}],
        "children": [
            {"prefab": "Arm", "name": "ArmL",
             "overrides": {"Hand": {"components": {"Tuning": {"_label": "left"}}}}},
            {"prefab": "Arm", "name": "ArmR", "transform": {"position": [1, 0, 0]}}]}})json");
    Load(R"json({"objects": [{"prefab": "Figure",
        "overrides": {"ArmR/Hand": {"components": {"Tuning": {"_label": "right"}}}}}]})json");

    EXPECT_EQ(At("Figure/ArmL/Hand").GetComponent<Tuning>()->_label, "left");
    EXPECT_EQ(At("Figure/ArmR/Hand").GetComponent<Tuning>()->_label, "right");
    EXPECT_TRUE(
        Vector3::Approximately(At("Figure/ArmR").GetTransform().LocalPosition(), {1, 0, 0}));
    const Link& figure = *At("Figure").GetComponent<Link>();
    EXPECT_EQ(figure._object.Get(), &At("Figure/ArmL/Hand"));
    ASSERT_EQ(figure._list.size(), 2u);
    EXPECT_EQ(figure._list[1].Get(), &At("Figure/ArmR"));
    // Re-pointed through two copies: the arm's own reference names the arm's own hand.
    EXPECT_EQ(At("Figure/ArmR").GetComponent<Link>()->_object.Get(), &At("Figure/ArmR/Hand"));
    // The scene mentions Figure alone, but reading Figure also reads Arm, which gets a cache entry
    // of its own.
    EXPECT_EQ(assets.CachedPrefabs(), (std::vector<std::string>{"Arm", "Figure"}));
}

// Splits loading into ReadScene and MoveInto to see what happens between them. Until the move, the
// journal and the live scene must both stay empty.
TEST_F(SceneFileTest, LifeCycleStartsOnlyOnceTheFileIsWiredAndPlaced) {
    files.Prefab("Probed",
                 R"json({"root": {"name": "Probed", "components": [{"type": "Probe"}]}})json");
    files.Scene("Test", R"json({"objects": [
        {"name": "First", "components": [{"type": "Probe", "_peer": "Last"}]},
        {"name": "Hidden", "active": false, "components": [{"type": "Probe"}]},
        {"prefab": "Probed"},
        {"name": "Last", "components": [{"type": "Tuning"}]}
    ]})json");

    SceneContent content = assets.Reader().ReadScene(assets.ScenePath("Test"));
    EXPECT_EQ(content.Roots().size(), 4u);
    EXPECT_TRUE(journal.empty()) << "reading runs no callbacks, templates included";
    EXPECT_EQ(scene.RootCount(), 0);

    content.MoveInto(scene);
    // First already sees Last, the fourth root, so all roots are placed before the first callback.
    // After that, Awake and OnEnable run object by object in file order. Hidden has a Probe but
    // writes nothing because it is inactive.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "First.Awake peer=Last live=yes Last=in", "First.OnEnable",
                           "Probed.Awake peer=null live=yes Last=in", "Probed.OnEnable"}));
    // The move hands the objects over and leaves the content empty. A second move is an error by
    // the caller and throws logic_error, unlike faults in a file, which are reported as
    // SceneFileError.
    EXPECT_TRUE(content.Roots().empty());
    EXPECT_EQ(runtime.TemplateScene().RootCount(), 1) << "only the cached prefab template";
    EXPECT_THROW(content.MoveInto(scene), std::logic_error);
}

TEST_F(SceneFileTest, ContentThatIsNeverPlacedIsDestroyedWithoutCallbacks) {
    files.Scene("Test",
                R"json({"objects": [{"name": "A", "components": [{"type": "Probe"}]}]})json");
    {
        // The inner block ends the content's life without a move. Its one object counts as a root
        // of the template scene until then, and the count has to fall back to 0.
        SceneContent content = assets.Reader().ReadScene(assets.ScenePath("Test"));
        EXPECT_EQ(runtime.TemplateScene().RootCount(), 1);
    }
    EXPECT_EQ(runtime.TemplateScene().RootCount(), 0);
    EXPECT_TRUE(journal.empty());
}

// ---- Faults in files -------------------------------------------------------------------------

struct BadFile {
    // Label added to the failure output, so a failing entry can be found in the table.
    const char* Case;
    // Text written as the scene file "Bad", the one each case reads.
    std::string Scene;
    // Name and text of the prefab files to write before the read; empty when the scene needs none.
    std::vector<std::pair<std::string, std::string>> Prefabs;
    // Each fragment must occur somewhere in the message; their order isn't checked. Splitting the
    // expected text lets a case step over the path of the temporary folder, as "(no file " and
    // "prefabs/Nope.json" do.
    std::vector<std::string> Fragments;
};

// The root object is called R although the cases store the file as prefab "Rope". That shows which
// of the two a message prints: object paths begin with R, while the prefab is named "Rope". Line1
// has exactly one Tuning and no Link, which the override cases depend on.
const std::string kRope = R"json({"root": {"name": "R", "children": [
    {"name": "Line1", "components": [{"type": "Tuning"}]}]}})json";

// An object without a usable name is shown by its index from 0, so "Level/[1]" is Level's second
// child. Components count from 1 and the number appears from the second on, as in "Tuning#2". For
// a fault inside a prefab, the message names the scene's object first and then the prefab's file
// and object. The last case spells one component in two ways: "./Line1" is Line1 and "Tuning#1" is
// "Tuning", so the repeat has to be found after both are resolved, not by comparing keys.
std::vector<BadFile> BadFiles() {
    return {
        {"bad JSON",
         "{\n \"objects\": [\n  {\"name\": \"A\",, }\n ]\n}",
         {},
         {"scenes/Bad.json: not valid JSON: parse error at line 3, column"}},
        {"no objects", R"({})", {}, {"scenes/Bad.json: a scene file needs \"objects\""}},
        {"missing name",
         R"({"objects": [{"name": "Level", "children": [{"name": "Ok"}, {"active": true}]}]})",
         {},
         {"scenes/Bad.json: object \"Level/[1]\": an object needs a \"name\""}},
        {"empty name",
         R"({"objects": [{"name": ""}]})",
         {},
         {"object \"[0]\", field \"name\": expected a non-empty text"}},
        {"unknown key",
         R"({"objects": [{"name": "Level", "compnents": []}]})",
         {},
         {"object \"Level\": unknown key \"compnents\" in an object"}},
        {"unknown component type",
         R"({"objects": [{"name": "Level", "components": [{"type": "Nope"}]}]})",
         {},
         {"object \"Level\", component \"Nope\": unknown component type"}},
        {"unknown field",
         R"({"objects": [{"name": "L", "components": [{"type": "Tuning", "_sped": 1}]}]})",
         {},
         {"component \"Tuning\", field \"_sped\": unknown field; the fields of Tuning are: "
          "_speed"}},
        {"unknown record member",
         R"({"objects": [{"name": "L", "components": [{"type": "Tuning", "_spot": {"Kye": "x"}}]}]})",
         {},
         {"component \"Tuning\", field \"_spot\": unknown member \"Kye\" in a record"}},
        {"wrong field type",
         R"({"objects": [{"name": "Level", "children": [{"name": "Ropes", "children": [
             {"name": "Rope1", "components": [{"type": "Tuning", "_speed": "fast"}]}]}]}]})",
         {},
         {"scenes/Bad.json: object \"Level/Ropes/Rope1\", component \"Tuning\", field \"_speed\": "
          "expected a number, got \"fast\""}},
        {"wrong element type",
         R"({"objects": [{"name": "L", "components": [{"type": "Tuning", "_steps": [1, 2.5]}]}]})",
         {},
         {"field \"_steps\": expected a whole number, got 2.5"}},
        {"second component of a type",
         R"({"objects": [{"name": "L", "components": [{"type": "Tuning"}, {"type": "Tuning", "_flag": 1}]}]})",
         {},
         {"component \"Tuning#2\", field \"_flag\": expected true or false"}},
        {"bad transform",
         R"({"objects": [{"name": "L", "transform": {"position": [1, 2]}}]})",
         {},
         {"object \"L\", field \"transform.position\": expected an array of 3 numbers"}},
        {"unknown layer",
         R"({"objects": [{"name": "Level", "layer": "Rag doll"}]})",
         {},
         {"object \"Level\", field \"layer\": unknown layer \"Rag doll\"; known layers: Default"}},
        {"missing prefab",
         R"({"objects": [{"prefab": "Nope", "name": "Rope1"}]})",
         {},
         {"object \"Rope1\": there is no prefab \"Nope\" (no file ", "prefabs/Nope.json"}},
        {"prefab cycle",
         R"({"objects": [{"prefab": "A"}]})",
         {{"A", R"({"root": {"name": "A", "children": [{"prefab": "B"}]}})"},
          {"B", R"({"root": {"name": "B", "children": [{"prefab": "A"}]}})"}},
         {"object \"A\": ", "prefabs/A.json: object \"A/B\": ",
          "Prefab A includes itself: A -> B -> A"}},
        {"fault inside a prefab",
         R"({"objects": [{"prefab": "P", "name": "P1"}]})",
         {{"P",
           R"({"root": {"name": "P", "children": [{"name": "Child", "components": [{"type": "Tuning", "_speed": true}]}]}})"}},
         {"scenes/Bad.json: object \"P1\": ",
          "prefabs/P.json: object \"P/Child\", component \"Tuning\", field \"_speed\": expected a "
          "number"}},
        {"bad scene reference",
         R"({"objects": [{"name": "Level", "components": [{"type": "Link", "_object": "Level/Nobody"}]}]})",
         {},
         {"object \"Level\", component \"Link\", field \"_object\": the reference \"Level/Nobody\" "
          "names "
          "no object in this file"}},
        {"bad prefab reference",
         R"({"objects": [{"prefab": "P"}]})",
         {{"P",
           R"({"root": {"name": "P", "components": [{"type": "Link", "_object": "Level"}]}})"}},
         {"prefabs/P.json: object \"P\", component \"Link\", field \"_object\": the reference "
          "\"Level\" "
          "names no object"}},
        {"reference that is no path",
         R"({"objects": [{"name": "L", "components": [{"type": "Link", "_object": 5}]}]})",
         {},
         {"field \"_object\": expected an object path or null, got 5"}},
        {"missing component behind a reference",
         R"({"objects": [{"name": "Level", "components": [{"type": "Link", "_tuning": "Level"}]}]})",
         {},
         {"field \"_tuning\": the object \"Level\" has no Tuning component"}},
        {"override of no object",
         R"({"objects": [{"prefab": "Rope", "overrides": {"Line9": {"active": false}}}]})",
         {{"Rope", kRope}},
         {"object \"R\", field \"overrides\": the override \"Line9\" names no object in the prefab "
          "\"Rope\""}},
        {"override of a missing component",
         R"({"objects": [{"prefab": "Rope", "overrides": {"Line1": {"components": {"Link": {}}}}}]})",
         {{"Rope", kRope}},
         {"object \"R/Line1\", component \"Link\": the object has no Link component"}},
        {"override of a missing second component",
         R"({"objects": [{"prefab": "Rope", "overrides": {"Line1": {"components": {"Tuning#2": {}}}}}]})",
         {{"Rope", kRope}},
         {"component \"Tuning#2\": the object has 1 Tuning component(s), not 2"}},
        {"override with a bad field",
         R"({"objects": [{"prefab": "Rope", "overrides": {"Line1": {"components": {"Tuning": {"_speed": []}}}}}]})",
         {{"Rope", kRope}},
         {"object \"R/Line1\", component \"Tuning\", field \"_speed\": expected a number"}},
        {"component overridden twice",
         R"({"objects": [{"prefab": "Rope", "overrides": {
             "Line1": {"components": {"Tuning": {"_speed": 1}}},
             "./Line1": {"components": {"Tuning#1": {"_speed": 2}}}}}]})",
         {{"Rope", kRope}},
         {"is overridden twice"}},
    };
}

// Runs each table entry with a new folder, runtime and database, so cached prefabs and leftovers
// from one case can't affect the next. The registry is shared because reading doesn't need a new
// one.
TEST(SceneFileFaultTest, EveryFaultNamesTheFileTheObjectAndTheField) {
    ComponentRegistry registry;
    RegisterTestComponents(registry);
    for (const BadFile& bad : BadFiles()) {
        SCOPED_TRACE(bad.Case);
        fixtures::TempAssets files;
        SceneRuntime runtime;
        AssetDatabase assets(files.Root(), runtime, registry);
        files.Scene("Bad", bad.Scene);
        for (const auto& [name, text] : bad.Prefabs) {
            files.Prefab(name, text);
        }
        // Stays in place if the read succeeds. The fragment checks then fail and print "no error",
        // so a bad file that is accepted doesn't pass unnoticed.
        std::string message = "no error";
        try {
            // The content lives inside the try block, so even after an unexpected success it is
            // gone before the template scene is counted below.
            SceneContent content = assets.Reader().ReadScene(assets.ScenePath("Bad"));
        } catch (const SceneFileError& e) {
            message = e.what();
        }
        for (const std::string& fragment : bad.Fragments) {
            EXPECT_NE(message.find(fragment), std::string::npos)
                << "expected \"" << fragment << "\" in\n  " << message;
        }
        // A failed read leaves nothing behind but the prefabs it finished.
        EXPECT_EQ(runtime.TemplateScene().RootCount(),
                  static_cast<int>(assets.CachedPrefabs().size()));
    }
}

// Passes paths straight to ReadScene, without ScenePath and without writing a file first. A
// missing file and a folder must give different messages, so existence and kind are told apart.
TEST_F(SceneFileTest, FilesThatCannotBeReadSayWhy) {
    const auto missing = files.Root() / "scenes" / "Missing.json";
    const auto folder = files.Root() / "scenes";
    // Returns the text of the error, or "no error" if the read goes through, so that the
    // comparison fails with something readable.
    auto messageOf = [&](const std::filesystem::path& file) {
        try {
            assets.Reader().ReadScene(file);
        } catch (const SceneFileError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // The expected path uses generic_string, with forward slashes, so the same text is right on
    // Windows as well.
    EXPECT_EQ(messageOf(missing), missing.generic_string() + ": there is no such file.");
    EXPECT_EQ(messageOf(folder),
              folder.generic_string() + ": the file cannot be read: not a file.");
}

// ---- The asset database, layers and the registry ---------------------------------------------

TEST_F(SceneFileTest, PrefabTemplatesAreCachedAndReleasedWhenNothingHoldsThem) {
    files.Prefab("Rope", R"json({"root": {"name": "Rope", "active": false}})json");
    files.Prefab("Cutter",
                 R"json({"root": {"name": "Cutter", "components": [{"type": "Probe"}]}})json");

    // LoadPrefab returns a plain reference that doesn't keep the template alive. ReleaseUnused
    // below destroys this one, so rope must not be used after that call.
    const GameObject& rope = assets.LoadPrefab("Rope");
    EXPECT_EQ(&assets.LoadPrefab("Rope"), &rope) << "read once";
    EXPECT_FALSE(rope.ActiveSelf()) << "templates keep the active flag of their file";
    EXPECT_EQ(&rope.GetScene(), &runtime.TemplateScene());
    // A handle, unlike the reference above, holds its template in the cache. That difference is
    // what the first ReleaseUnused measures: it releases Rope and keeps Cutter, and so returns 1.
    PrefabHandle cutter = assets.AcquirePrefab("Cutter");
    EXPECT_TRUE(journal.empty()) << "templates never run callbacks";

    EXPECT_EQ(assets.ReleaseUnused(), 1u);
    EXPECT_EQ(assets.CachedPrefabs(), std::vector<std::string>{"Cutter"});
    EXPECT_EQ(cutter.Get().Name(), "Cutter");
    PrefabHandle copy = cutter;
    // Assigning an empty handle gives up this hold. The copy still has one, so Cutter goes when
    // the copy is cleared too.
    cutter = PrefabHandle();
    EXPECT_EQ(assets.ReleaseUnused(), 0u) << "a copy of a handle holds too";
    copy = PrefabHandle();
    EXPECT_EQ(assets.ReleaseUnused(), 1u);
    EXPECT_EQ(runtime.TemplateScene().RootCount(), 0);
    // An empty handle throws on Get and doesn't hand out a null object.
    EXPECT_THROW(copy.Get(), std::logic_error);

    EXPECT_TRUE(assets.SceneExists("Test") == false);
    files.Scene("Test", R"({"objects": []})");
    EXPECT_TRUE(assets.SceneExists("Test"));
    // ScenePath just builds the path: no Level_1 file was written in this test. Whether a scene is
    // there is a question for SceneExists.
    EXPECT_EQ(assets.ScenePath("Level_1"), files.Root() / "scenes" / "Level_1.json");
}

// Lookups by name match exactly, including case, and give -1 for an unknown name. Lookups by
// number give an empty text both for a layer without a name, such as 3, and for 32, which is past
// the last bit of a 32-bit mask.
TEST(LayersTest, NamesMapToNumbersAndMasks) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(Layers::NameToLayer("Ragdoll"), 8);
    EXPECT_EQ(Layers::NameToLayer("RopeRaycastPlane"), 9);
    EXPECT_EQ(Layers::NameToLayer("ragdoll"), -1);
    EXPECT_EQ(Layers::NameToLayer(""), -1) << "unnamed layers match no name";
    EXPECT_EQ(Layers::LayerToName(5), "UI");
    EXPECT_EQ(Layers::LayerToName(3), "");
    EXPECT_EQ(Layers::LayerToName(32), "");
    // Each name sets the bit of its layer number: Ragdoll is 8 and Default is 0, so the mask is
    // 256 + 1 = 257. The order of the names doesn't matter.
    EXPECT_EQ(Layers::GetMask("Ragdoll", "Default"), (1 << 8) | 1);
    EXPECT_EQ(Layers::GetMask(), 0);
    // GetMask throws on an unknown name where NameToLayer returns -1, since -1 is no bit that
    // could be set and a mask with a layer left out would be hard to notice.
    EXPECT_THROW(Layers::GetMask("Ragdol"), std::invalid_argument);
}

// A separate C++ type that claims the name "Tuning" through its own TypeName, to set up a clash of
// names between two different types.
class RenamedTuning : public ComponentT<RenamedTuning> {
public:
    static constexpr std::string_view TypeName = "Tuning";
};

// Both kinds of duplicate throw logic_error: the same type registered again, and another type
// under a name already taken. For the second the text is checked as well, because the exception
// type alone can't tell them apart.
TEST(ComponentRegistryTest, FindsTypesByNameAndRefusesDuplicates) {
    ComponentRegistry registry;
    registry.Register<Tuning>();
    ASSERT_NE(registry.Find("Tuning"), nullptr);
    // The entry found by name also carries the fields from the type's Describe, which is how a key
    // in a file leads to a member.
    EXPECT_EQ(registry.Find("Tuning")->FindField("_speed")->Name, "_speed");
    EXPECT_EQ(registry.Find("Link"), nullptr);
    EXPECT_THROW(registry.Register<Tuning>(), std::logic_error);
    try {
        registry.Register<RenamedTuning>();
        ADD_FAILURE() << "two types under one name must not register";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("two types share the name"), std::string::npos)
            << e.what();
    }
    // The refused registrations must leave the registry as it was, with the first Tuning as its
    // one entry.
    EXPECT_EQ(registry.Names(), std::vector<std::string>{"Tuning"});
}

}  // namespace
}  // namespace engine
