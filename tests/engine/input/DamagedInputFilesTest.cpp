// Input files damaged in ways the fuzz target probes: numbers past the range of a double, deep
// nesting, bytes that are not UTF-8. Each fails with std::runtime_error naming the file.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"

namespace engine {
namespace {

constexpr int Width = 540;  // pixels
constexpr int Height = 960;

struct Case {
    const char* What;
    std::string Text;
    std::string Fragment;  // part of the message after the file name
};

TEST(DamagedInputFilesTest, FailWithAMessageNamingTheFile) {
    const std::vector<Case> cases = {
        {"a frame past the range of a double (found by the fuzz target)",
         R"({"events":[{"frame":1e400,"type":"down","x":1,"y":1}]})", "number overflow"},
        {"a coordinate past the range of a double",
         R"({"events":[{"frame":0,"type":"down","x":-1e999,"y":1}]})", "number overflow"},
        {"deep nesting (overflowed the stack)", std::string(100000, '[') + std::string(100000, ']'),
         "nested deeper than 512 levels"},
        {"deep nesting in an event",
         R"({"events":[)" + std::string(100000, '[') + std::string(100000, ']') + "]}",
         "nested deeper"},
        {"bytes that are not UTF-8", "{\"events\":[{\"frame\":0,\"type\":\"d\xffwn\"}]}",
         "invalid JSON"},
        {"cut short", R"({"events":[{"frame":0,"type":"do)", "invalid JSON"},
    };
    for (const Case& c : cases) {
        try {
            InputScript::Parse(c.Text, "input.json", Width, Height);
            ADD_FAILURE() << c.What << ": the file read";
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind("input.json: ", 0), 0u) << c.What << ": " << message;
            EXPECT_NE(message.find(c.Fragment), std::string::npos) << c.What << ": " << message;
        }
    }
}

}  // namespace
}  // namespace engine
