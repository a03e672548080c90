/*
 * Loads small level texts and checks that the render components come out with the values written
 * there, or that loading fails with a useful message. A registry filled by the fixture connects
 * the type names in the text with components; a scene file reader uses it to build the objects,
 * which are then moved into the fixture's scene and inspected. Registration therefore has to
 * happen before the first load.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/RenderComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneRuntime.h"

namespace engine {
namespace {

// Stands in for the prefab source the reader requires. It throws, so a test that reached for a
// prefab by mistake would fail with that prefab's name.
class NoPrefabs : public IPrefabSource {
public:
    const GameObject& LoadPrefab(std::string_view name) override {
        throw SceneFileError("no prefabs in this test: " + std::string(name));
    }
};

// Level files set the render components by the field names below; enumerations by name or number.
class RenderComponentsTest : public testing::Test {
protected:
    RenderComponentsTest() { RegisterRenderComponents(registry); }

    std::vector<GameObject*> Load(const std::string& json) {
        SceneFile reader(runtime, registry, prefabs);
        // The reader is local to this call while the returned pointers are used after it, so the
        // objects have to live on in the scene.
        return reader.ReadSceneText(json, "level.json").MoveInto(scene);
    }
    // Returns the failure text by value, since the exception is gone after the catch. Only
    // SceneFileError is caught; another exception type passes through to the caller. A load that
    // succeeds yields a text containing none of the searched fragments, so the expectations fail
    // then too.
    std::string LoadError(const std::string& json) {
        try {
            Load(json);
        } catch (const SceneFileError& e) {
            return e.what();
        }
        return "(no error)";
    }

    SceneRuntime runtime;
    ComponentRegistry registry;
    NoPrefabs prefabs;
    Scene& scene = runtime.CreateScene("Level");
};

TEST_F(RenderComponentsTest, ReadsEveryRenderComponentFromAFile) {
    const auto roots = Load(R"json({"objects": [
        {"name": "Camera", "components": [{"type": "Camera", "fieldOfView": 40, "depth": 2,
            "clearFlags": "DepthOnly", "backgroundColor": "#102030", "cullingMask": 32,
            "rect": {"x": 0, "y": 0.5, "width": 1, "height": 0.5}}]},
        {"name": "Sun", "components": [{"type": "Light", "intensity": 0.8}]},
        {"name": "Figure", "children": [{"name": "Arm"}], "components": [
            {"type": "MeshRenderer", "mesh": "Capsule", "radius": 0.2, "height": 1.2, "direction": 0,
             "material": {"color": [1, 0.5, 0], "lit": false}},
            {"type": "Animator", "enabled": false, "duration": 0.75,
             "bones": [{"bone": "Figure/Arm", "localEulerAngles": [0, 0, 120]}]}]},
        {"name": "Rope", "components": [{"type": "LineRenderer", "positions": [[0, 0, 0], [0, 5, 0]],
            "startWidth": 0.08, "endWidth": 0.08, "shading": 0}]},
        {"name": "Cutter", "components": [{"type": "TrailRenderer", "time": 0.2, "emitting": false}]}
    ]})json");
    // Arm is a child of Figure and does not count, which leaves five roots in the order of the
    // text.
    ASSERT_EQ(roots.size(), 5u);
    const Camera* cam = roots[0]->GetComponent<Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->FieldOfView(), 40.0f);
    EXPECT_EQ(cam->ClearFlags(), ECameraClearFlags::DepthOnly);
    EXPECT_EQ(cam->GetRect(), (Rect{0.0f, 0.5f, 1.0f, 0.5f}));
    // 32 is 1 << 5, so this camera sees layer 5 alone.
    EXPECT_EQ(cam->CullingMask(), 32);
    EXPECT_FLOAT_EQ(roots[1]->GetComponent<Light>()->Intensity(), 0.8f);
    const MeshRenderer* body = roots[2]->GetComponent<MeshRenderer>();
    EXPECT_EQ(body->Mesh(), EPrimitiveType::Capsule);
    EXPECT_EQ(body->Direction(), 0);
    EXPECT_FALSE(body->GetMaterial().lit);
    const Animator* animator = roots[2]->GetComponent<Animator>();
    EXPECT_FALSE(animator->IsEnabled());
    ASSERT_EQ(animator->Bones().size(), 1u);
    // The bone is written as the path "Figure/Arm" and must resolve to the very transform created
    // from the same text, hence the comparison of addresses.
    EXPECT_EQ(animator->Bones()[0].bone.Get(), &roots[2]->Child(0).GetTransform());
    // The shading was given as the number 0, while clearFlags and mesh were given by name, so both
    // notations are covered.
    EXPECT_EQ(roots[3]->GetComponent<LineRenderer>()->Shading(), ELineShading::Flat);
    EXPECT_EQ(roots[3]->GetComponent<LineRenderer>()->GetPosition(1), Vector3(0.0f, 5.0f, 0.0f));
    EXPECT_FALSE(roots[4]->GetComponent<TrailRenderer>()->Emitting());
}

TEST_F(RenderComponentsTest, BadValuesFailWithTheFieldAndWhatIsAllowed) {
    // The message has to lead an author of levels to the spot: file, field, and the permitted
    // names with their numbers.
    const std::string unknown = LoadError(R"json({"objects": [
        {"name": "Box", "components": [{"type": "MeshRenderer", "mesh": "Cone"}]}]})json");
    EXPECT_NE(unknown.find("level.json"), std::string::npos) << unknown;
    EXPECT_NE(unknown.find("mesh"), std::string::npos) << unknown;
    EXPECT_NE(unknown.find("Sphere (0), Capsule (1), Cylinder (2), Cube (3)"), std::string::npos)
        << unknown;

    // A number outside the enumeration must be refused as well, not converted to a value that no
    // code handles.
    const std::string number = LoadError(R"json({"objects": [
        {"name": "Cam", "components": [{"type": "Camera", "clearFlags": 7}]}]})json");
    EXPECT_NE(number.find("unknown value 7"), std::string::npos) << number;
}

TEST_F(RenderComponentsTest, SettingsThatMakeNoSenseFailWhenTheObjectGoesLive) {
    // Near 5 and far 1 are both readable numbers and clash only as a pair. The expected type is
    // std::invalid_argument, which is why Load is called directly: LoadError handles only the
    // reader's own error type.
    EXPECT_THROW(Load(R"json({"objects": [
        {"name": "Cam", "components": [{"type": "Camera", "nearClipPlane": 5, "farClipPlane": 1}]}]})json"),
                 std::invalid_argument);
}

}  // namespace
}  // namespace engine
