/*
 * Checks the header text picked for shaders from a GL version string: the two strings naming
 * OpenGL ES get the ES header with its precision lines, the others, an empty one included, the
 * desktop core header.
 */
#include "engine/render/GlProgram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct HeaderCase {
    const char* GlVersion;
    const char* Header;
};

TEST(GlProgramTest, TheShaderHeaderFollowsTheContextsDialect) {
    const char* const es = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    const char* const core = "#version 330 core\n";
    const std::vector<HeaderCase> cases = {
        {"OpenGL ES 3.0 (WebGL 2.0)", es},
        {"OpenGL ES 3.2 Mesa 22.3.6", es},
        {"4.5 (Core Profile) Mesa 22.3.6", core},
        {"3.3.0 NVIDIA 535.0", core},
        {"", core},
    };
    for (const HeaderCase& c : cases) {
        EXPECT_EQ(GlProgram::ShaderHeader(c.GlVersion), c.Header) << c.GlVersion;
    }
}

}  // namespace
}  // namespace engine
