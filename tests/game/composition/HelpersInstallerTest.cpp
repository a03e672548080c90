/*
 * Checks the debug lines and debug text from the plain managers up to the installer that wires
 * them into a scope. The managers hold the data: segments that age with each Advance, and text
 * lines kept by key. The renderers are scene components that read a manager during the frame and
 * show it through line objects or a label. The installer's tests follow the life of both: made
 * when the scope starts, placed in a scene that fits the scope, and cut off from their managers
 * when the scope is disposed, before their objects are destroyed.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/render/RenderList.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/composition/DebugLinesManager.h"
#include "game/composition/DebugLinesRenderer.h"
#include "game/composition/DebugTextManager.h"
#include "game/composition/DebugTextRenderer.h"
#include "game/composition/HelpersInstaller.h"
#include "kit/di/Container.h"
#include "tests/engine/ui/UiFixture.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector3;

// ---- Debug lines: how long a segment stays ---------------------------------------------------

// Frames in which the segment is among the live ones right after the frame's Advance, that is,
// the frames that draw it.
int FramesDrawn(float seconds, float deltaTime) {
    // The first Advance after AddLine leaves a segment's age at 0; later ones add the frame time
    // and drop it once its age reaches the duration. With 0.1 s at 0.05 s a frame the ages are 0,
    // 0.05 and 0.1, so it is drawn twice and gone at the third call.
    DebugLinesManager lines;
    lines.AddLine(Vector3::Zero(), Vector3::Up(), Color::Red(), seconds);
    int frames = 0;
    // The cap ends the loop for a segment that does not expire; no case expects the -1 that
    // follows.
    for (int frame = 0; frame < 10000; ++frame) {
        lines.Advance(deltaTime);
        if (lines.Lines().empty()) {
            return frames;
        }
        ++frames;
    }
    return -1;  // never went
}

TEST(DebugLinesManagerTest, ASegmentIsDrawnInTheFramesThatAddUpToItsDuration) {
    struct Case {
        float Seconds;
        float DeltaTime;
        int Frames;
    };
    // The 0.3 s case needs some tolerance in the manager: with an exact comparison the third step
    // would fall short and the segment would be drawn a fourth time.
    const Case cases[] = {
        {0.0f, 1.0f / 60.0f, 1},          // one frame only
        {0.0f, 0.0f, 1},                  // also when the frame takes no time
        {1.0f, 1.0f / 60.0f, 60},         // sixty frames of 1/60 s are one second
        {0.5f, 1.0f / 60.0f, 30},         // half a second
        {1.0f / 60.0f, 1.0f / 60.0f, 1},  // exactly one frame long
        {0.1f, 0.05f, 2},                 // two frames long
        {0.25f, 0.1f, 3},                 // 0.2 s is not yet enough, 0.3 s is
        {0.3f, 0.1f, 3},                  // three float frames of 0.1 s fall a hair short of 0.3f
        {2.0f, 0.25f, 8},                 // long frames
        {0.01f, 0.25f, 1},                // shorter than a frame: still drawn once
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FramesDrawn(c.Seconds, c.DeltaTime), c.Frames)
            << c.Seconds << " s at frames of " << c.DeltaTime << " s";
    }
}

TEST(DebugLinesManagerTest, ANegativeOrNanDurationIsRejectedAndAddsNothing) {
    // NaN compares false with everything, so a check written as seconds < 0 would let it through.
    // The value -0.001 guards against rounding small negatives to zero.
    for (float seconds : {-1.0f, -0.001f, std::numeric_limits<float>::quiet_NaN(),
                          -std::numeric_limits<float>::infinity()}) {
        // A new manager for each value, so that the empty list afterwards speaks for that value
        // alone.
        DebugLinesManager lines;
        EXPECT_THROW(lines.AddLine(Vector3::Zero(), Vector3::One(), Color::White(), seconds),
                     std::invalid_argument)
            << seconds;
        EXPECT_TRUE(lines.Lines().empty()) << seconds;
    }
}

TEST(DebugLinesManagerTest, ABrokenFrameTimeAgesNothing) {
    DebugLinesManager lines;
    lines.AddLine(Vector3::Zero(), Vector3::One(), Color::White(), 0.1f);
    // The segment's first Advance, which keeps its age at 0. The loop below checks that same 0
    // after each bad frame time.
    lines.Advance(0.05f);
    for (float broken :
         {std::numeric_limits<float>::quiet_NaN(), -1.0f, std::numeric_limits<float>::infinity()}) {
        lines.Advance(broken);
        ASSERT_EQ(lines.Lines().size(), 1u) << broken;
        EXPECT_DOUBLE_EQ(lines.Lines()[0].Age, 0.0) << broken;
    }
    // The age goes to 0.05 and then to 0.1, which reaches the duration. A NaN or negative age left
    // by the loop would keep the segment alive here.
    lines.Advance(0.05f);
    lines.Advance(0.05f);
    EXPECT_TRUE(lines.Lines().empty()) << "normal frames still end it";
}

TEST(DebugLinesManagerTest, SegmentsKeepTheirOrderAndEachGoesAtItsOwnTime) {
    DebugLinesManager lines;
    // The x of the end point, 1 to 4, serves as a tag that tells the segments apart.
    lines.AddLine({0, 0, 0}, {1, 0, 0}, Color::Red(), 0.0f);
    lines.AddLine({0, 0, 0}, {2, 0, 0}, Color::Green(), 0.1f);
    lines.AddLine({0, 0, 0}, {3, 0, 0}, Color::Blue(), 0.0f);
    lines.Advance(0.05f);
    ASSERT_EQ(lines.Lines().size(), 3u);
    EXPECT_EQ(lines.Lines()[0].To.x, 1.0f);
    EXPECT_EQ(lines.Lines()[1].To.x, 2.0f);
    EXPECT_EQ(lines.Lines()[2].To.x, 3.0f);
    lines.AddLine({0, 0, 0}, {4, 0, 0}, Color::White(), 0.0f);
    // Segments 1 and 3 have had their one frame and go. Segment 2 is at 0.05 of 0.1 s and stays,
    // and segment 4 is in its first frame, so the order is 2, 4.
    lines.Advance(0.05f);
    ASSERT_EQ(lines.Lines().size(), 2u);
    EXPECT_EQ(lines.Lines()[0].To.x, 2.0f);
    EXPECT_EQ(lines.Lines()[1].To.x, 4.0f) << "added late, drawn in its own first frame";
    lines.Clear();
    EXPECT_TRUE(lines.Lines().empty());
}

// ---- Debug text: lines by key -----------------------------------------------------------------

std::string Joined(const DebugTextManager& text) {
    // Puts keys, texts and their order into one string, so a single comparison checks the three
    // together.
    std::string out;
    for (const DebugTextManager::Line& line : text.Lines()) {
        out += line.Key + "=" + line.Text + ";";
    }
    return out;
}

TEST(DebugTextManagerTest, LinesKeepTheOrderOfTheirKeysAndTheVersionMovesOnlyOnAChange) {
    enum class EOp { Set, Remove, Clear };
    struct Step {
        EOp Op;
        const char* Key;
        const char* Text;
        bool Changes;
        const char* After;
    };
    // The steps share one manager, so each After is the state the next step starts from. An empty
    // key is a key like the others, and an empty text keeps its line where a Remove would drop it.
    const Step steps[] = {
        {EOp::Set, "fps", "60", true, "fps=60;"},
        {EOp::Set, "stage", "1", true, "fps=60;stage=1;"},
        {EOp::Set, "fps", "60", false, "fps=60;stage=1;"},  // the same text again
        {EOp::Set, "fps", "59", true, "fps=59;stage=1;"},   // replaced in place
        {EOp::Set, "", "no key", true, "fps=59;stage=1;=no key;"},
        {EOp::Remove, "fps", "", true, "stage=1;=no key;"},
        {EOp::Remove, "fps", "", false, "stage=1;=no key;"},       // already gone
        {EOp::Set, "fps", "58", true, "stage=1;=no key;fps=58;"},  // a new key again: last
        {EOp::Set, "stage", "", true, "stage=;=no key;fps=58;"},
        {EOp::Clear, "", "", true, ""},
        {EOp::Clear, "", "", false, ""},
    };
    DebugTextManager text;
    for (const Step& step : steps) {
        // The version is compared just for being different, so the test does not fix by how much
        // it moves.
        const std::uint64_t before = text.Version();
        switch (step.Op) {
            case EOp::Set:
                text.Set(step.Key, step.Text);
                break;
            case EOp::Remove:
                // Remove reports whether the key was there, which is the same as whether the lines
                // changed.
                EXPECT_EQ(text.Remove(step.Key), step.Changes) << step.Key;
                break;
            case EOp::Clear:
                text.Clear();
                break;
        }
        EXPECT_EQ(text.Version() != before, step.Changes) << step.After;
        EXPECT_EQ(Joined(text), step.After);
    }
}

TEST(DebugTextManagerTest, FindGivesTheTextOfAKeyOrNull) {
    DebugTextManager text;
    EXPECT_EQ(text.Find("fps"), nullptr);
    text.Set("fps", "60");
    ASSERT_NE(text.Find("fps"), nullptr);
    EXPECT_EQ(*text.Find("fps"), "60");
    // Keys are compared whole: the start of an existing key is a miss.
    EXPECT_EQ(text.Find("fp"), nullptr);
    text.Remove("fps");
    EXPECT_EQ(text.Find("fps"), nullptr);
}

// ---- The renderers in a scene -------------------------------------------------------------------

class DebugRenderersTest : public engine::testing::UiFixture {
protected:
    /// The line renderers a frame would draw, as the engine's renderer collects them.
    std::vector<engine::LineRenderer*> CollectedLines() {
        // The collected pointers refer to components owned by the scene, so they are good until
        // those objects are destroyed.
        engine::RenderList list;
        list.Collect(runtime);
        return list.Lines;
    }
};

TEST_F(DebugRenderersTest, TheLinesRendererDrawsEachLiveSegmentInTheFramesOfItsDuration) {
    struct Case {
        float Seconds;
        float DeltaTime;
        int Frames;
    };
    for (const Case& c : {Case{0.0f, kFrame, 1}, Case{0.5f, kFrame, 30}, Case{0.25f, 0.1f, 3}}) {
        DebugLinesManager lines;
        DebugLinesRenderer& renderer = DebugLinesRenderer::Create(runtime, lines);
        // The renderer ages its manager by the time of the clock service, so this sets how fast
        // the segments expire. Frame itself passes kFrame just to the tweens.
        clock.DeltaTime = c.DeltaTime;
        lines.AddLine({1, 2, 3}, {4, 5, 6}, Color::Green(), c.Seconds);
        int drawn = 0;
        // The longest case lasts 30 frames, so a segment that stayed too long would show up in the
        // count.
        for (int frame = 0; frame < 100; ++frame) {
            Frame();
            const std::vector<engine::LineRenderer*> collected = CollectedLines();
            ASSERT_LE(collected.size(), 1u);
            if (collected.size() == 1) {
                ++drawn;
                const engine::LineRenderer& line = *collected[0];
                // The line hangs below the renderer's own object, so destroying that object at the
                // end of the round takes the line with it.
                EXPECT_EQ(line.GetGameObject().GetComponentInParent<DebugLinesRenderer>(),
                          &renderer);
                ASSERT_EQ(line.PositionCount(), 2);
                // The next checks take one coordinate from the start, {1, 2, 3}, and one from the
                // end, {4, 5, 6}, which would catch swapped points; the colour is checked at both
                // ends.
                EXPECT_EQ(line.WorldPosition(0).z, 3.0f);
                EXPECT_EQ(line.WorldPosition(1).x, 4.0f);
                EXPECT_EQ(line.StartColor().g, 1.0f);
                EXPECT_EQ(line.EndColor().r, 0.0f);
            }
        }
        EXPECT_EQ(drawn, c.Frames) << c.Seconds << " s at " << c.DeltaTime << " s a frame";
        // The renderer points to this round's manager, which ends with the loop body, so it must
        // go first. A leftover renderer would also disturb the next round's count.
        runtime.DestroyImmediate(renderer.GetGameObject());
    }
}

TEST_F(DebugRenderersTest, TheLinesRendererReusesItsLineObjects) {
    DebugLinesManager lines;
    DebugLinesRenderer& renderer = DebugLinesRenderer::Create(runtime, lines);
    // The peak of 3 comes first. With fewer segments the spare line objects stay in existence but
    // are not collected, and the later 2 and 3 put them back to use.
    for (int count : {3, 1, 0, 2, 3}) {
        for (int i = 0; i < count; ++i) {
            // Without a duration a segment lasts one frame, so what is collected is this round's
            // count and nothing from the round before.
            lines.AddLine({0, 0, 0}, {static_cast<float>(i + 1), 0, 0}, Color::White());
        }
        Frame();
        const std::vector<engine::LineRenderer*> collected = CollectedLines();
        ASSERT_EQ(static_cast<int>(collected.size()), count);
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(collected[static_cast<std::size_t>(i)]->WorldPosition(1).x,
                      static_cast<float>(i + 1))
                << "in the order they were added";
        }
        EXPECT_EQ(renderer.LineRenderers().size(), 3u) << "never more objects than at the peak";
    }
}

TEST_F(DebugRenderersTest, TheTextRendererWritesItsLabelOnlyWhenTheLinesChange) {
    DebugTextManager text;
    DebugTextRenderer& renderer = DebugTextRenderer::Create(runtime, text);
    ASSERT_NE(renderer.Label(), nullptr);
    EXPECT_EQ(renderer.Manager(), &text);
    const engine::Canvas* canvas = renderer.GetGameObject().GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->RenderMode(), engine::ECanvasRenderMode::ScreenSpaceOverlay);
    EXPECT_FALSE(renderer.Label()->RaycastTarget()) << "it must not take touches";

    Frame();
    EXPECT_EQ(renderer.Label()->GetText(), "") << "nothing to show";

    // A label somebody overwrote keeps that text until the lines change: it was not rewritten.
    const char* const kMark = "untouched";
    struct Step {
        const char* Key;
        const char* Text;
        const char* Shown;  // null: no change, the mark stays
    };
    // A line is shown as key, colon and text, with a newline between lines and none at the end. An
    // empty key leaves out the prefix. A changed text rewrites the label but keeps its line's
    // place.
    const Step steps[] = {
        {nullptr, nullptr, nullptr},
        {"fps", "60", "fps: 60"},
        {"fps", "60", nullptr},
        {"stage", "2", "fps: 60\nstage: 2"},
        {"fps", "59", "fps: 59\nstage: 2"},
        {"", "free text", "fps: 59\nstage: 2\nfree text"},
    };
    for (const Step& step : steps) {
        renderer.Label()->SetText(kMark);
        if (step.Key != nullptr) {
            text.Set(step.Key, step.Text);
        }
        Frame();
        EXPECT_EQ(renderer.Label()->GetText(), step.Shown != nullptr ? step.Shown : kMark);
    }
    // Removing a line counts as a change, so the mark must give way to the two lines left. The
    // second frame has no change and leaves them alone.
    renderer.Label()->SetText(kMark);
    text.Remove("fps");
    Frame();
    EXPECT_EQ(renderer.Label()->GetText(), "stage: 2\nfree text");
    Frame();
    EXPECT_EQ(renderer.Label()->GetText(), "stage: 2\nfree text");

    // Detach cuts the renderer off from its manager but leaves the label's text standing, so the
    // last lines remain and the new one does not appear.
    renderer.Detach();
    text.Set("late", "1");
    Frame();
    EXPECT_EQ(renderer.Label()->GetText(), "stage: 2\nfree text") << "detached: reads no more";
}

// ---- The installer ------------------------------------------------------------------------------

class HelpersInstallerTest : public engine::testing::UiFixture {
protected:
    // The runtime is bound before the installer runs, and the scope is left unstarted so that each
    // test chooses when its renderers are made. The installer is needed just during Install and
    // may end with this constructor.
    HelpersInstallerTest() {
        project.Bind<engine::SceneRuntime>().FromInstance(runtime);
        HelpersInstaller installer;
        project.Install(installer);
    }

    std::vector<engine::LineRenderer*> CollectedLines() {
        engine::RenderList list;
        list.Collect(runtime);
        return list.Lines;
    }

    template <typename T>
    std::vector<T*> InScenes() {
        // The loaded scenes and the one of the objects that outlive them.
        std::vector<T*> found = runtime.FindObjectsOfType<T>(true);
        // The outermost scope's renderers live in the persistent scene, which the search by type
        // does not cover, so its roots are walked as well. The tests that expect exactly one
        // renderer rely on the two searches not overlapping.
        for (engine::GameObject* root : runtime.PersistentScene().GetRootGameObjects()) {
            for (T* t : root->template GetComponentsInChildren<T>(true)) {
                found.push_back(t);
            }
        }
        return found;
    }

    // A member of this class, so it is destroyed before the fixture's runtime, which it holds as a
    // bound instance.
    kit::di::Container project;
};

TEST_F(HelpersInstallerTest, TheManagersAreSingle) {
    project.Start();
    EXPECT_EQ(&project.Resolve<DebugLinesManager>(), &project.Resolve<DebugLinesManager>());
    EXPECT_EQ(&project.Resolve<DebugTextManager>(), &project.Resolve<DebugTextManager>());
    // The child has no installer of its own; it finds the managers through its parent.
    auto child = project.CreateChild("scene");
    child->Start();
    EXPECT_EQ(&child->Resolve<DebugLinesManager>(), &project.Resolve<DebugLinesManager>())
        << "one for the whole scope tree";
}

TEST_F(HelpersInstallerTest, TheRenderersAreMadeWhenTheScopeStartsOnNewObjectsThatLiveAsLongAsIt) {
    engine::Scene& other = runtime.CreateScene("Other");
    // With another scene active, the later check for the persistent scene cannot pass because that
    // scene happened to be the active one.
    runtime.SetActiveScene(other);
    EXPECT_TRUE(InScenes<DebugLinesRenderer>().empty()) << "nothing before the start";
    EXPECT_TRUE(InScenes<DebugTextRenderer>().empty());
    project.Start();

    // The search comes before the first Resolve, since a Resolve could itself make a missing
    // renderer and hide that Start had not made it.
    const std::vector<DebugLinesRenderer*> lines = InScenes<DebugLinesRenderer>();
    const std::vector<DebugTextRenderer*> text = InScenes<DebugTextRenderer>();
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(&project.Resolve<DebugLinesRenderer>(), lines[0]) << "single, and the eager one";
    EXPECT_EQ(&project.Resolve<DebugTextRenderer>(), text[0]);
    // The outermost scope outlives every scene, and so do its renderers.
    EXPECT_EQ(&lines[0]->GetGameObject().GetScene(), &runtime.PersistentScene());
    EXPECT_EQ(&text[0]->GetGameObject().GetScene(), &runtime.PersistentScene());
    EXPECT_EQ(lines[0]->GetGameObject().Parent(), nullptr) << "a root object of its own";
    EXPECT_EQ(text[0]->GetGameObject().Parent(), nullptr);
    EXPECT_NE(&lines[0]->GetGameObject(), &text[0]->GetGameObject());
    EXPECT_EQ(lines[0]->Manager(), &project.Resolve<DebugLinesManager>());
    EXPECT_EQ(text[0]->Manager(), &project.Resolve<DebugTextManager>());
}

TEST_F(HelpersInstallerTest, AnInnerScopesRenderersGoIntoTheActiveScene) {
    // A scope tree apart from the fixture's project, which is not started in this test and so
    // makes no renderers.
    kit::di::Container outer;
    outer.Bind<engine::SceneRuntime>().FromInstance(runtime);
    auto scene = outer.CreateChild("scene");
    HelpersInstaller installer;
    scene->Install(installer);
    // This scene is made after Install and becomes active before Start, so the check below shows
    // that the renderers' scene is chosen at the start.
    engine::Scene& other = runtime.CreateScene("Other");
    runtime.SetActiveScene(other);
    scene->Start();
    EXPECT_EQ(&scene->Resolve<DebugLinesRenderer>().GetGameObject().GetScene(), &other);
    EXPECT_EQ(&scene->Resolve<DebugTextRenderer>().GetGameObject().GetScene(), &other);
    scene->Dispose();
}

TEST_F(HelpersInstallerTest, NothingShowsWhileNobodyAddsAnything) {
    project.Start();
    for (int frame = 0; frame < 5; ++frame) {
        Frame();
    }
    engine::RenderList list;
    list.Collect(runtime);
    EXPECT_TRUE(list.Lines.empty());
    // The labels exist from the start, so an idle scene is recognised by their empty text and not
    // by their absence.
    for (const engine::Text* label : InScenes<engine::Text>()) {
        EXPECT_EQ(label->GetText(), "") << label->GetGameObject().Path();
    }

    project.Resolve<DebugLinesManager>().AddLine(Vector3::Zero(), Vector3::One(), Color::Red());
    project.Resolve<DebugTextManager>().Set("fps", "60");
    Frame();
    // The first Collect into this list found no lines, so the one counted now is the new segment.
    list.Collect(runtime);
    EXPECT_EQ(list.Lines.size(), 1u) << "the installed renderer draws the installed manager's";
    EXPECT_EQ(project.Resolve<DebugTextRenderer>().Label()->GetText(), "fps: 60");
}

TEST_F(HelpersInstallerTest, TheObjectsGoWhenTheScopeEnds) {
    project.Start();
    // A Ref turns false once its object is destroyed, so it can still be asked when the scope is
    // gone. The handles are taken now because the scope must be alive to resolve the renderers.
    engine::Ref<engine::GameObject> lines = &project.Resolve<DebugLinesRenderer>().GetGameObject();
    engine::Ref<engine::GameObject> text = &project.Resolve<DebugTextRenderer>().GetGameObject();
    // Five seconds is far longer than the few frames run here, so the line's vanishing after
    // Dispose cannot be put down to its age.
    project.Resolve<DebugLinesManager>().AddLine(Vector3::Zero(), Vector3::One(), Color::Red(), 5);
    project.Resolve<DebugTextManager>().Set("fps", "60");
    Frame();

    engine::Ref<DebugLinesRenderer> linesRenderer = &project.Resolve<DebugLinesRenderer>();
    engine::Ref<DebugTextRenderer> textRenderer = &project.Resolve<DebugTextRenderer>();
    project.Dispose();
    // Destruction waits for the end of the frame; till then the renderers must not read the
    // managers, which the scope has destroyed already.
    ASSERT_TRUE(linesRenderer);
    ASSERT_TRUE(textRenderer);
    EXPECT_EQ(linesRenderer->Manager(), nullptr);
    EXPECT_EQ(textRenderer->Manager(), nullptr);
    EXPECT_TRUE(CollectedLines().empty()) << "what was drawn is taken down at once";
    // The frame and the flush carry out the waiting destruction; after them the handles must be
    // false and both searches empty.
    Frame();
    runtime.FlushDestroyed();
    EXPECT_FALSE(lines);
    EXPECT_FALSE(text);
    EXPECT_TRUE(InScenes<DebugLinesRenderer>().empty());
    EXPECT_TRUE(InScenes<DebugTextRenderer>().empty());
}

TEST_F(HelpersInstallerTest, AScopeEndingAfterItsSceneWentHasNothingLeftToTakeDown) {
    // A scene's scope: its renderers live in its scene, which may be unloaded first.
    kit::di::Container outer;
    outer.Bind<engine::SceneRuntime>().FromInstance(runtime);
    auto inner = outer.CreateChild("scene");
    HelpersInstaller installer;
    inner->Install(installer);
    inner->Start();
    engine::Scene* scene = runtime.ActiveScene();
    ASSERT_NE(scene, nullptr);
    // The renderers went into the active scene when the scope started, so unloading it destroys
    // them while their scope still lives.
    runtime.UnloadSceneImmediate(*scene);
    EXPECT_TRUE(InScenes<DebugLinesRenderer>().empty());
    // The scope's teardown must notice that its objects are gone and leave them alone. The flush
    // after it gives any destruction it had queued by mistake a chance to show itself.
    EXPECT_NO_THROW(inner->Dispose());
    runtime.FlushDestroyed();
}

}  // namespace
}  // namespace game
