// Prefab files that instance each other without end: a long chain (one instance per level) and a
// fan-out (two instances per level, doubling the objects). The reader bounds the prefab levels at
// 64 and the objects of one read at 100,000, with one message naming the file and the chain;
// what it built is gone again.

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneRuntime.h"
#include "tests/engine/scene/fixtures/TempAssets.h"

namespace engine {
namespace {

std::string Name(int level) {
    return "P" + std::to_string(level);
}

class PrefabBoundsTest : public ::testing::Test {
protected:
    // P1 .. P<levels>: each instances the next <width> times; the last is a plain object.
    void WriteChain(int levels, int width) {
        for (int level = 1; level < levels; ++level) {
            std::string children;
            for (int i = 0; i < width; ++i) {
                children += (i == 0 ? "" : ",") + std::string(R"({"prefab": ")") + Name(level + 1) +
                            R"(", "name": "C)" + std::to_string(i) + R"("})";
            }
            files.Prefab(Name(level), R"({"root": {"name": ")" + Name(level) +
                                          R"(", "children": [)" + children + "]}}");
        }
        files.Prefab(Name(levels), R"({"root": {"name": ")" + Name(levels) + R"("}})");
        files.Scene("Chain", R"({"objects": [{"prefab": "P1"}]})");
    }
    std::string ReadFails() {
        try {
            assets.Reader().ReadScene(assets.ScenePath("Chain"));
        } catch (const SceneFileError& e) {
            return e.what();
        }
        ADD_FAILURE() << "the scene read";
        return "";
    }

    SceneRuntime runtime;
    ComponentRegistry registry;
    fixtures::TempAssets files;
    AssetDatabase assets{files.Root(), runtime, registry};
};

TEST_F(PrefabBoundsTest, AChainOf64PrefabsIsRead) {
    WriteChain(64, 1);
    SceneContent content = assets.Reader().ReadScene(assets.ScenePath("Chain"));
    ASSERT_EQ(content.Roots().size(), 1U);
    const GameObject* deepest = content.Roots()[0];
    int depth = 1;
    while (deepest->ChildCount() > 0) {
        deepest = &deepest->Child(0);
        ++depth;
    }
    EXPECT_EQ(depth, 64);
    EXPECT_EQ(deepest->Name(), "C0");
}

TEST_F(PrefabBoundsTest, AChainOf65PrefabsFailsNamingTheFileAndTheChain) {
    WriteChain(65, 1);
    const std::string message = ReadFails();
    EXPECT_EQ(message.rfind(assets.ScenePath("Chain").generic_string(), 0), 0U) << message;
    EXPECT_NE(message.find("prefabs nest deeper than 64 levels"), std::string::npos) << message;
    EXPECT_NE(message.find("Chain.json -> P1.json -> P2.json -> "), std::string::npos) << message;
    EXPECT_NE(message.find("P64.json -> P65"), std::string::npos) << message;
    EXPECT_LT(message.size(), 2000U) << "said once, not once per level";
    EXPECT_EQ(runtime.TemplateScene().RootCount(), 0) << "nothing of the read stays";
}

TEST_F(PrefabBoundsTest, AChainOfThousandsFailsInsteadOfOverflowingTheStack) {
    WriteChain(3000, 1);
    EXPECT_NE(ReadFails().find("prefabs nest deeper than 64 levels"), std::string::npos);
}

TEST_F(PrefabBoundsTest, AFanOutFailsOnTheObjectCount) {
    // 2^40 objects if it were built; the bound stops it after about 100,000.
    WriteChain(40, 2);
    const std::string message = ReadFails();
    EXPECT_EQ(message.rfind(assets.ScenePath("Chain").generic_string(), 0), 0U) << message;
    EXPECT_NE(message.find("builds more than 100000 objects"), std::string::npos) << message;
    EXPECT_NE(message.find("prefab chain: Chain.json -> P1.json"), std::string::npos) << message;
    EXPECT_EQ(static_cast<std::size_t>(runtime.TemplateScene().RootCount()),
              assets.CachedPrefabs().size())
        << "only the templates that were read whole stay, cached";
}

TEST_F(PrefabBoundsTest, ASceneOfManyObjectsUnderTheBoundIsRead) {
    // 16,383 objects in the scene, about twice as many built for the templates on the way.
    WriteChain(14, 2);
    SceneContent content = assets.Reader().ReadScene(assets.ScenePath("Chain"));
    EXPECT_EQ(content.Roots().size(), 1U);
    // A second read starts its count afresh.
    SceneContent again = assets.Reader().ReadScene(assets.ScenePath("Chain"));
    EXPECT_EQ(again.Roots().size(), 1U);
}

}  // namespace
}  // namespace engine
