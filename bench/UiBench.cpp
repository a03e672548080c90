// The UI's per-frame work on a screen-sized view: laying out and gathering 20 panels of 25
// controls each (about 550 graphics) for drawing, hit-testing a pointer through every canvas,
// a frame of the event system with the pointer moving, the directional search among 100
// selectables, and breaking a paragraph into lines and rasterising it.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiDrawList.h"

namespace {

using namespace engine;

// Builds one canvas with panels of labelled buttons, plus an event system, on a runtime that has
// its own screen and input. The constructor runs a single Update over the finished tree, and the
// benchmarks then call the UI through the public members. Each UI benchmark makes a fresh instance
// outside its timed loop, so construction is not measured. The paragraph benchmark needs no scene
// and works on a font and a string alone.
class BenchUi {
public:
    BenchUi() : screen(1080, 1920), input(1080, 1920) {
        // The runtime is given pointers to members of this object, and gets them before any
        // component is created, so components can look the services up from the start.
        runtime.SetService<Screen>(&screen);
        runtime.SetService<Input>(&input);
        runtime.CreateScene("Bench");
        GameObject& root = runtime.CreateGameObject("Canvas");
        root.AddComponent<RectTransform>();
        canvas = &root.AddComponent<Canvas>();
        root.AddComponent<CanvasScaler>();
        root.AddComponent<GraphicRaycaster>();
        events = &runtime.CreateGameObject("EventSystem").AddComponent<EventSystem>();
        for (int p = 0; p < 20; ++p) {
            GameObject& panel =
                Rect(root, "Panel" + std::to_string(p), {0.0f, 0.0f}, {1000.0f, 1800.0f});
            panel.AddComponent<Image>(Color::White(), EImageKind::RoundedRect, 24.0f);
            for (int i = 0; i < 25; ++i) {
                // Lays the buttons out in five columns and five rows around the panel's middle:
                // button 0 is at (-360, -600), button 12 at (0, 0) and button 24 at (360, 600).
                // The integer division i / 5 picks the row. Columns are 180 apart and buttons 160
                // wide, which leaves gaps of 20.
                const Vector2 at{static_cast<float>(i % 5) * 180.0f - 360.0f,
                                 static_cast<float>(i / 5) * 300.0f - 600.0f};
                GameObject& button =
                    Rect(panel, "Button" + std::to_string(i), at, {160.0f, 120.0f});
                button.AddComponent<Image>(Color::Blue());
                button.AddComponent<Button>();
                Rect(button, "Label", Vector2::Zero(), {150.0f, 60.0f})
                    .AddComponent<Text>("Label", 40.0f);
            }
            // Panels 0 to 3 stay active, which leaves 100 buttons for the directional search. The
            // hidden panels are still in the tree.
            panel.SetActive(p < 4);  // a few views shown, the rest hidden as windows are
        }
        runtime.Update();
    }

    // Creates the object already parented, then places it, and returns it so that the caller can
    // add the visible components.
    GameObject& Rect(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
        GameObject& o = runtime.CreateGameObject(name, &parent.GetTransform());
        RectTransform& rect = o.AddComponent<RectTransform>();
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return o;
    }

    // Screen and input are declared before the runtime, so they are destroyed after it and the
    // service pointers it holds stay valid through its teardown.
    Screen screen;
    Input input;
    SceneRuntime runtime;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

void BM_CollectDrawList(benchmark::State& state) {
    BenchUi ui;
    std::size_t items = 0;
    for (auto _ : state) {
        const std::vector<UiCanvasBatch> batches = UiDrawList::Collect(ui.runtime);
        // Indexing the first batch relies on the fixture's single canvas being active.
        items = batches[0].Items.size();
        benchmark::DoNotOptimize(batches.data());
    }
    state.counters["graphics"] = static_cast<double>(items);
}
BENCHMARK(BM_CollectDrawList);

void BM_RaycastAll(benchmark::State& state) {
    BenchUi ui;
    PointerEventData data(ui.events);
    // The middle of the 1080x1920 screen.
    data.Position = {540.0f, 960.0f};
    std::vector<RaycastResult> hits;
    for (auto _ : state) {
        ui.events->RaycastAll(data, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_RaycastAll);

void BM_EventSystemFrameWithMovingPointer(benchmark::State& state) {
    BenchUi ui;
    float x = 100.0f;
    for (auto _ : state) {
        // The order matters: the input frame is opened first, the move is injected into it, and
        // Process then handles that frame's input.
        ui.input.BeginFrame();
        // Moves 7 pixels right per frame, so the pointer position changes on every iteration.
        // After 996 comes 1003, which is over the limit, and the next frame goes back to 100.
        x = x > 1000.0f ? 100.0f : x + 7.0f;
        ui.input.InjectPointer(EPointerAction::Move, {x, 960.0f});
        ui.events->Process();
    }
}
BENCHMARK(BM_EventSystemFrameWithMovingPointer);

void BM_FindSelectable(benchmark::State& state) {
    BenchUi ui;
    // Button 12 is in the middle column and row of an active panel, so the search has candidates
    // on every side. The lookup is done once, outside the timing.
    Button* from =
        ui.canvas->GetTransform().Find("Panel0/Button12")->GetGameObject().GetComponent<Button>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(from->FindSelectableOnRight());
    }
}
BENCHMARK(BM_FindSelectable);

void BM_LayoutAndRasterizeParagraph(benchmark::State& state) {
    // The fonts CMake copied into the source tree's assets, beside this file's folder.
    FontLibrary fonts(std::filesystem::path(__FILE__).parent_path().parent_path() / "assets" /
                      "fonts");
    // Fetched before the loop, so loading the font is not timed. The library stays in scope for as
    // long as this reference is used.
    const Font& font = fonts.Get(EFontStyle::Normal, 40);
    const std::string text =
        "Cut the ropes so that the figure lands on the tower. Each level has a few ropes, and "
        "every cut changes how the figure swings: plan the order before you drag.";
    for (auto _ : state) {
        const TextBlockLayout block =
            LayoutText(font, text, EHorizontalWrapMode::Wrap, EVerticalWrapMode::Overflow,
                       ETextAnchor::MiddleCenter, 1.0f, 900, 0);
        // Rasterises the block laid out in this same iteration, with the same font, so the time
        // covers both steps.
        const CoverageBitmap bitmap = RasterizeText(font, block);
        benchmark::DoNotOptimize(bitmap.Pixels.data());
    }
}
BENCHMARK(BM_LayoutAndRasterizeParagraph);

}  // namespace

BENCHMARK_MAIN();
