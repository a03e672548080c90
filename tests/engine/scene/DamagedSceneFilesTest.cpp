// Scene and prefab files damaged in ways the fuzz target probes: numbers past the range of a
// double, deep nesting, bytes that are not UTF-8. Each fails with SceneFileError naming the file,
// and nothing of the failed read stays in the template scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneRuntime.h"
#include "tests/engine/scene/fixtures/TempAssets.h"

namespace engine {
namespace {

struct Case {
    const char* What;
    bool Prefab;  // read as a prefab file, else as a scene file
    std::string Text;
    std::string Fragment;  // part of the message after the file name
};

std::string Deep(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(DamagedSceneFilesTest, FailWithAMessageNamingTheFile) {
    const std::vector<Case> cases = {
        {"a position past the range of a double (found by the fuzz target)", false,
         R"({"objects":[{"name":"A","transform":{"position":[1e400,0,0]}}]})", "number overflow"},
        {"a number past the range in a member nobody reads", false,
         R"({"objects":[],"note":-1e999})", "number overflow"},
        {"a prefab's number past the range of a double", true,
         R"({"root":{"name":"A","transform":{"position":[0,0,1e400]}}})", "number overflow"},
        {"deep nesting (overflowed the stack)", false, Deep(100000), "nested deeper"},
        {"deep nesting as a prefab", true, Deep(100000), "nested deeper"},
        {"deep nesting as the objects", false, R"({"objects":)" + Deep(100000) + "}",
         "nested deeper"},
        {"deep nesting as a prefab root", true, R"({"root":)" + Deep(100000) + "}",
         "nested deeper"},
        {"deep nesting as a position", false,
         R"({"objects":[{"name":"A","transform":{"position":)" + Deep(100000) + "}}]}",
         "nested deeper than 512 levels"},
        {"a name that is not UTF-8", false, "{\"objects\":[{\"name\":\"\xc3(\"}]}",
         "not valid JSON"},
        {"cut short", false, R"({"objects":[{"name":"A")", "not valid JSON"},
    };
    SceneRuntime runtime;
    ComponentRegistry registry;
    fixtures::TempAssets assets;
    AssetDatabase database(assets.Root(), runtime, registry);
    for (const Case& c : cases) {
        try {
            if (c.Prefab) {
                database.Reader().ReadPrefabText(c.Text, "scenes/Bad.json");
            } else {
                database.Reader().ReadSceneText(c.Text, "scenes/Bad.json");
            }
            ADD_FAILURE() << c.What << ": the file read";
        } catch (const SceneFileError& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind("scenes/Bad.json", 0), 0u) << c.What << ": " << message;
            EXPECT_NE(message.find(c.Fragment), std::string::npos) << c.What << ": " << message;
        }
        EXPECT_EQ(runtime.TemplateScene().RootCount(), 0) << c.What;
    }
}

}  // namespace
}  // namespace engine
