// A shipped level file with one field of the wrong type, read with the game's own component
// types and prefabs: the read fails with a message naming the file, the object, the component
// and the field, so whoever edited the level finds the fault without a debugger.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneRuntime.h"
#include "game/composition/GameComponents.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const fs::path Assets = SNIPFALL_ASSETS;

Json ReadLevel(const std::string& name) {
    std::ifstream in(Assets / "scenes" / (name + ".json"));
    return Json::parse(in);
}

Json& ObjectNamed(Json& objects, const std::string& name) {
    for (Json& object : objects) {
        if (object.value("name", "") == name) {
            return object;
        }
    }
    ADD_FAILURE() << "the level has no object " << name;
    static Json none = Json::object();
    return none;
}

Json& ComponentOf(Json& object, const std::string& type) {
    for (Json& component : object["components"]) {
        if (component.value("type", "") == type) {
            return component;
        }
    }
    ADD_FAILURE() << "the object has no component " << type;
    static Json none = Json::object();
    return none;
}

struct FaultCase {
    const char* What;
    std::function<void(Json& objects)> Damage;
    std::vector<std::string> Fragments;  // each must be in the message
};

// An assets folder holding the damaged level beside links to the real prefabs and views.
class LevelFileFaultsTest : public ::testing::Test {
protected:
    LevelFileFaultsTest() {
        fs::remove_all(_root);
        fs::create_directories(_root / "scenes");
        fs::create_directory_symlink(Assets / "prefabs", _root / "prefabs");
        fs::create_directory_symlink(Assets / "views", _root / "views");
        RegisterGameComponents(_registry);
    }
    ~LevelFileFaultsTest() override {
        std::error_code ignored;
        fs::remove_all(_root, ignored);
    }

    /// The message of reading the level file, or "" when it reads.
    std::string ReadError(const Json& level) {
        {
            std::ofstream out(_assets.ScenePath("Level_1"));
            out << level.dump(2);
        }
        try {
            _assets.Reader().ReadScene(_assets.ScenePath("Level_1"));
        } catch (const engine::SceneFileError& e) {
            return e.what();
        }
        return "";
    }

    fs::path _root =
        fs::temp_directory_path() / ("snipfall-levelfaults-" + std::to_string(::getpid()));
    engine::SceneRuntime _runtime;
    engine::ComponentRegistry _registry;
    engine::AssetDatabase _assets{_root, _runtime, _registry};
};

TEST_F(LevelFileFaultsTest, TheUndamagedLevelReads) {
    EXPECT_EQ(ReadError(ReadLevel("Level_1")), "");
}

TEST_F(LevelFileFaultsTest, AFieldOfTheWrongTypeNamesTheFileTheObjectAndTheField) {
    const std::vector<FaultCase> cases = {
        {"an installer's number as text",
         [](Json& objects) {
             ComponentOf(ObjectNamed(objects, "[GAME CONTEXT]"),
                         "SimpleUiInstaller")["windowLayer"] = "top";
         },
         {"scenes/Level_1.json", "[GAME CONTEXT]", "SimpleUiInstaller", "windowLayer"}},
        {"a tuning value as text",
         [](Json& objects) {
             ComponentOf(ObjectNamed(objects, "ScreenVariables"),
                         "ScreenVariables")["values"][0]["Value"] = "two";
         },
         // The component's field is named; the element inside its list is not.
         {"scenes/Level_1.json", "ScreenVariables", "field \"values\"", "got \"two\""}},
        {"a list as a number",
         [](Json& objects) {
             ComponentOf(ObjectNamed(objects, "ScreenVariables"), "ScreenVariables")["points"] = 7;
         },
         {"scenes/Level_1.json", "ScreenVariables", "points"}},
        {"a position as text",
         [](Json& objects) {
             ObjectNamed(objects, "CameraPoints")["children"][0]["transform"]["position"] = "up";
         },
         {"scenes/Level_1.json", "CameraPoints/OverviewStart", "transform.position"}},
        {"a name as a number",
         [](Json& objects) { ObjectNamed(objects, "ScreenVariables")["name"] = 5; },
         {"scenes/Level_1.json", "name"}},
    };
    for (const FaultCase& c : cases) {
        Json level = ReadLevel("Level_1");
        c.Damage(level["objects"]);
        const std::string message = ReadError(level);
        ASSERT_FALSE(message.empty()) << c.What << ": the damaged level read";
        for (const std::string& fragment : c.Fragments) {
            EXPECT_NE(message.find(fragment), std::string::npos)
                << c.What << ": expected \"" << fragment << "\" in\n  " << message;
        }
    }
}

}  // namespace
}  // namespace game
