/*
 * Pins down how the drawing path is picked: from the GL renderer string, unless an override names
 * a path. The renderer table is checked first without an override, then the override's spelling is
 * checked on its own, and the last two tests combine both inputs, with a usable override and with
 * one that names nothing.
 */
#include "engine/render/RenderPath.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct RendererCase {
    const char* glRenderer;
    bool software;
};

// GL_RENDERER strings as drivers report them.
const RendererCase kRenderers[] = {
    {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
    {"softpipe", true},
    {"Software Rasterizer", true},
    {"Mesa X11 swrast", true},
    {"Google SwiftShader", true},
    {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)",
     true},
    {"zink Vulkan 1.3(llvmpipe (LLVM 15.0.6, 256 bits))", true},
    {"GDI Generic", true},
    {"Microsoft Basic Render Driver", true},
    {"Apple Software Renderer", true},
    {"LLVMPIPE (LLVM 16.0.0, 128 bits)", true},
    // GPUs, some of whose drivers also name LLVM.
    {"AMD Radeon RX 6700 XT (radeonsi, navi22, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
    {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
    {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
    {"Apple M1", false},
    {"virgl (Mesa Intel(R) Xe Graphics)", false},
    {"", false},
};

TEST(RenderPath, SoftwareRenderersAreToldFromGpusByTheirRendererString) {
    for (const RendererCase& c : kRenderers) {
        SCOPED_TRACE(c.glRenderer);
        EXPECT_EQ(IsSoftwareRenderer(c.glRenderer), c.software);
        EXPECT_EQ(ChooseRenderPath(c.glRenderer, nullptr),
                  c.software ? ERenderPath::Software : ERenderPath::Hardware);
        // An empty override counts as none, just like null: the renderer string alone decides, so
        // llvmpipe still gives Software and the empty renderer string Hardware.
        EXPECT_EQ(ChooseRenderPath(c.glRenderer, ""),
                  c.software ? ERenderPath::Software : ERenderPath::Hardware);
    }
}

TEST(RenderPath, OverrideNamesAPathInAnyCase) {
    const struct {
        const char* name;
        std::optional<ERenderPath> path;
    } cases[] = {
        {"software", ERenderPath::Software},
        {"SOFTWARE", ERenderPath::Software},
        {"hardware", ERenderPath::Hardware},
        {"Hardware", ERenderPath::Hardware},
        {"gpu", std::nullopt},
        {"soft", std::nullopt},
        {"", std::nullopt},
        {"software ", std::nullopt},
    };
    for (const auto& c : cases) {
        // The quotes make the rejected names readable in a failure: without them the trailing
        // space of "software " and the empty name would not show.
        SCOPED_TRACE(std::string("\"") + c.name + "\"");
        EXPECT_EQ(ParseRenderPath(c.name), c.path);
    }
}

TEST(RenderPath, OverrideWinsOverTheRendererStringBothWays) {
    EXPECT_EQ(ChooseRenderPath("llvmpipe (LLVM 15.0.6, 256 bits)", "hardware"),
              ERenderPath::Hardware);
    EXPECT_EQ(ChooseRenderPath("NVIDIA GeForce RTX 3060/PCIe/SSE2", "software"),
              ERenderPath::Software);
}

TEST(RenderPath, AnOverrideThatNamesNoPathIsLoggedAndIgnored) {
    // Made before the calls so that it sees their warning. Two renderers with opposite answers
    // show that a bad override falls back to the renderer string, not to one fixed path.
    LogCapture log;
    EXPECT_EQ(ChooseRenderPath("llvmpipe (LLVM 15.0.6, 256 bits)", "fast"), ERenderPath::Software);
    EXPECT_EQ(ChooseRenderPath("Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "fast"),
              ERenderPath::Hardware);
    EXPECT_TRUE(log.Contains(ELogLevel::Warning, "SNIPFALL_RENDER_PATH=\"fast\""));
}

}  // namespace
}  // namespace engine
