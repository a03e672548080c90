// level_screens_shots: draws each of the level's screens offscreen over a stand-in level, in
// portrait and landscape, and writes one PNG per screen and size into a folder (default
// /tmp/level-screens), for looking at the view templates. Not a test: nothing is checked.
//
//   level_screens_shots [FOLDER]
//
// Blocks: init (renderer, runtime, canvas, backdrop), per screen (copy, fill, draw, save),
// shutdown.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiRenderer.h"
#include "game/gameplay/GameplayComponents.h"
#include "game/screens/level/LevelScreensComponents.h"
#include "game/ui/SimpleUiComponents.h"

namespace {

// Renders each level screen to a PNG straight from its view template, with no controllers, windows
// or tweens behind it. main calls Shoot once per picture size; each call builds its own renderer,
// runtime and canvas, lays down a backdrop of coloured boxes, then goes through the screens one by
// one. What a controller would normally fill in, such as texts, joystick places and the fade's
// alpha, is set by hand. Each screen is switched off after its picture, so the shared canvas is
// clear for the next one.
class NoPrefabs : public engine::IPrefabSource {
public:
    const engine::GameObject& LoadPrefab(std::string_view name) override {
        throw engine::SceneFileError("no prefab \"" + std::string(name) + "\" in view files");
    }
};

// Both anchors sit on the same point, so the box does not stretch with its parent: size is its
// full size and position is measured from that anchor.
engine::Image& Box(engine::SceneRuntime& runtime, engine::Transform& parent, const char* name,
                   engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                   engine::Color color) {
    engine::GameObject& o = runtime.CreateGameObject(name, &parent);
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return o.AddComponent<engine::Image>(color);
}

// A path the view does not have is skipped, which lets the caller try the same list of paths on
// every screen.
void SetText(engine::GameObject& view, const char* path, const char* text) {
    if (engine::Transform* t = view.GetTransform().Find(path)) {
        t->GetGameObject().GetComponent<engine::Text>()->SetText(text);
    }
}

// Switches the object on as well as placing it, since the joystick images stay hidden until a
// finger is down. A missing path is skipped.
void Activate(engine::GameObject& view, const char* path, engine::Vector2 at) {
    if (engine::Transform* t = view.GetTransform().Find(path)) {
        t->GetGameObject().SetActive(true);
        t->GetGameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(at);
    }
}

// Draws all screens at one picture size. The folder must exist already; main creates it.
void Shoot(const std::filesystem::path& folder, int width, int height) {
    // ---- init
    engine::Renderer renderer(
        {.Target = engine::ERenderTarget::Offscreen, .Width = width, .Height = height});
    engine::SceneRuntime runtime;
    renderer.Attach(runtime);
    runtime.CreateScene("Level_Shots");
    engine::UiRenderer ui(renderer, SNIPFALL_ASSETS);
    engine::ComponentRegistry registry;
    // The reader builds components through this registry, so the types used in the view files are
    // registered before any template is read.
    engine::RegisterUiComponents(registry);
    game::RegisterSimpleUiComponents(registry);
    game::RegisterGameplayComponents(registry);
    game::RegisterLevelScreensComponents(registry);
    NoPrefabs prefabs;
    engine::SceneFile reader(runtime, registry, prefabs);

    engine::GameObject& canvasObject = runtime.CreateGameObject("Canvas");
    canvasObject.AddComponent<engine::RectTransform>();
    canvasObject.AddComponent<engine::Canvas>();
    auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution({540.0f, 960.0f});
    scaler.SetScreenMatchMode(engine::EScreenMatchMode::Expand);
    engine::Transform& canvas = canvasObject.GetTransform();

    // A stand-in level: sky, a tower, a hanging figure and its ropes, the death zone.
    Box(runtime, canvas, "Sky", {0.5f, 0.5f}, {0, 0}, {4000, 4000},
        engine::Color::FromRgba8(111, 168, 220));
    // Anchored to the bottom centre, so the tower keeps its distance from the lower edge in
    // portrait and landscape alike.
    Box(runtime, canvas, "Tower", {0.5f, 0.0f}, {150, 260}, {120, 420},
        engine::Color::FromRgba8(120, 90, 70));
    Box(runtime, canvas, "Figure", {0.5f, 0.5f}, {-60, 80}, {70, 160},
        engine::Color::FromRgba8(240, 220, 60));
    // The ropes hang from the top edge instead, by an anchor at y = 1 and a negative offset.
    Box(runtime, canvas, "RopeA", {0.5f, 1.0f}, {-130, -260}, {6, 420},
        engine::Color::FromRgba8(60, 40, 30));
    Box(runtime, canvas, "RopeB", {0.5f, 1.0f}, {10, -260}, {6, 420},
        engine::Color::FromRgba8(60, 40, 30));
    Box(runtime, canvas, "DeathZone", {0.5f, 0.0f}, {0, 20}, {4000, 40},
        engine::Color::FromRgba8(200, 50, 60));

    // Goes into the file name, so the two sizes do not overwrite each other:
    // StartToPlayView-540x960.png and StartToPlayView-960x540.png.
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    struct Screen {
        const char* File;
        std::vector<const char*> Under;  // views drawn beneath, as the window stack leaves them
    };
    const Screen screens[] = {{"StartToPlayView", {}},
                              {"InGameButtonsView", {"TouchpadView"}},
                              {"InGameMenuView", {}},
                              {"LevelCompleteView", {}},
                              {"GameOverView", {}}};
    for (const Screen& screen : screens) {
        // ---- per screen
        std::vector<engine::GameObject*> shown;
        // Created before the screen itself, so that they become earlier children of the canvas and
        // are drawn beneath it.
        for (const char* under : screen.Under) {
            shown.push_back(&runtime.Instantiate(
                reader.ReadPrefab(std::string(SNIPFALL_ASSETS) + "/views/" + under + ".json"),
                &canvas));
        }
        engine::GameObject& view = runtime.Instantiate(
            reader.ReadPrefab(std::string(SNIPFALL_ASSETS) + "/views/" + screen.File + ".json"),
            &canvas);
        shown.push_back(&view);
        for (engine::GameObject* o : shown) {
            o->SetActive(true);
        }
        // The level label sits at a different path in different views, so each path is tried and
        // only those present take effect.
        SetText(view, "LevelBadge/LevelN", "Level 12");
        SetText(view, "TopBar/LevelBadge/LevelN", "Level 12");
        SetText(view, "TopBox/LevelN", "Level 12");
        SetText(view, "RewardBox/CoinReward", "+500");
        SetText(view, "TotalRewardBox/TotalCoinCount", "12500");
        Activate(view, "JoystickOrigin", {0, 0});
        Activate(view, "JoystickButton", {300, 420});
        // No tween runs here to fade the view in, so its group is made fully opaque directly.
        if (auto* group = view.GetComponent<engine::CanvasGroup>()) {
            group->SetAlpha(1.0f);
        }
        runtime.Update();
        renderer.Render(runtime, 1.0f / 60.0f);
        const auto file = folder / (std::string(screen.File) + "-" + size + ".png");
        renderer.SaveScreenshot(file);
        std::printf("%s\n", file.c_str());
        // The objects stay in the scene until the runtime goes; left active, they would show up in
        // the following screens' pictures.
        for (engine::GameObject* o : shown) {
            o->SetActive(false);
        }
    }
    // ---- shutdown
    renderer.Detach(runtime);
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : "/tmp/level-screens";
    try {
        // An existing folder is fine; one that cannot be made throws and ends in the handler
        // below.
        std::filesystem::create_directories(folder);
        Shoot(folder, 540, 960);
        Shoot(folder, 960, 540);
        return 0;
    } catch (const std::exception& e) {
        // Any standard exception, such as an unreadable view file, stops the run with exit code 1;
        // pictures already written stay in the folder.
        std::fprintf(stderr, "level_screens_shots: %s\n", e.what());
        return 1;
    }
}
