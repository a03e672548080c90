// The stored level snapshot on top of a fresh level: any "gameState" text that reads as a game
// state either fits the level as a whole, and then every record lands on its own entity, or is
// set aside with a reason naming its record, and then the level is left exactly as it was built.
// The level is a small one with the game's own templates: the camera, the clock, the cutter and
// a few entities placed by their scene views.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/scene/AssetDatabase.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/storage/JsonError.h"
#include "engine/storage/JsonSerializer.h"
#include "fuzz/FuzzSupport.h"
#include "game/composition/GameComponents.h"
#include "game/storage/RecordSerializer.h"
#include "game/world/Components.h"
#include "game/world/EcsExtensions.h"
#include "game/world/GameState.h"
#include "game/world/LevelSnapshot.h"
#include "game/world/PrefabsBase.h"
#include "kit/ecs/World.h"

namespace {

constexpr int SCENE_VIEWS = 6;  // ropes, bands and the figure: no placement of their own

struct Templates {
    Templates() {
        game::RegisterGameComponents(Registry);
        Prefabs = game::PrefabsBase::ReadFile(Assets, Assets.Root() / "data/PrefabsBase.json");
    }
    engine::SceneRuntime Runtime;
    engine::ComponentRegistry Registry;
    engine::AssetDatabase Assets{SNIPFALL_ASSETS_DIR, Runtime, Registry};
    std::unique_ptr<game::PrefabsBase> Prefabs;
};

Templates& TheTemplates() {
    static Templates* templates = new Templates();  // lives to the end of the process
    return *templates;
}

// The entities as the level set-up numbers them: camera 0, clock 1, cutter 2, then scene views.
void BuildLevel(kit::ecs::World& world) {
    game::SaveState camera;
    camera.Uid = game::Uid(0);
    camera.Prefab = "MainCamera";
    camera.Position = engine::Vector3::Zero();
    camera.Rotation = engine::Quaternion::Euler(47.0f, 0.0f, 0.0f);
    game::SaveState clock;
    clock.Uid = game::Uid(1);
    clock.Timer = game::Timer::Zero();
    game::SaveState cutter;
    cutter.Uid = game::Uid(2);
    cutter.Prefab = "Cutter";
    cutter.Rotation = engine::Quaternion(0.0f, 0.0f, 0.0f, 0.0f);
    for (const game::SaveState& record : {camera, clock, cutter}) {
        record.ReadState(world.NewEntity());
    }
    for (int i = 0; i < SCENE_VIEWS; ++i) {
        game::SaveState view;
        view.Uid = game::Uid(3 + i);
        view.ReadState(world.NewEntity());
    }
}

// Every entity's members as a record, in identifier order: what a snapshot may change.
std::vector<game::SaveState> Describe(kit::ecs::World& world) {
    std::vector<game::SaveState> described;
    for (int uid = 0; uid < 3 + SCENE_VIEWS; ++uid) {
        game::SaveState record;
        record.WriteState(game::EcsExtensions::GetEntityWithUid(world, game::Uid(uid)));
        described.push_back(record);
    }
    return described;
}

bool Finite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(const engine::Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// A snapshot said to fit must keep every promise the level's systems rely on.
void CheckFits(kit::ecs::World& world, const game::GameState& state,
               const game::IPrefabsBase& prefabs) {
    std::unordered_set<game::Uid> seen;
    for (const game::SaveState& record : state.SaveState) {
        fuzz::Check(record.Uid.has_value(), "a fitting record has an identifier");
        fuzz::Check(seen.insert(*record.Uid).second, "a fitting snapshot repeats no identifier");
        const kit::ecs::Entity entity = game::EcsExtensions::GetEntityWithUid(world, *record.Uid);
        fuzz::Check(!entity.IsNull(), "a fitting record names an entity of the level");
        fuzz::Check(!record.Timer || record.Timer->IsClockValue(), "a fitting clock is a clock");
        fuzz::Check(!record.Position || Finite(*record.Position), "a fitting position is finite");
        fuzz::Check(!record.Rotation || Finite(*record.Rotation), "a fitting rotation is finite");
        fuzz::Check(!record.Prefab || prefabs.Find(*record.Prefab) != nullptr,
                    "a fitting template is known");
    }
}

// After Apply every record's members are on its entity and nothing else moved.
void CheckApplied(kit::ecs::World& world, const game::GameState& state,
                  std::vector<game::SaveState> expected) {
    for (const game::SaveState& record : state.SaveState) {
        game::SaveState& slot =
            expected[static_cast<std::size_t>(static_cast<std::int32_t>(*record.Uid))];
        slot.Timer = record.Timer ? record.Timer : slot.Timer;
        slot.Position = record.Position ? record.Position : slot.Position;
        slot.Rotation = record.Rotation ? record.Rotation : slot.Rotation;
        slot.Prefab = record.Prefab ? record.Prefab : slot.Prefab;
    }
    fuzz::Check(Describe(world) == expected, "the applied level is the level with the records");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    Templates& templates = TheTemplates();
    game::GameState state;
    try {
        state =
            game::RecordSerializer::Shared().Deserialize<game::GameState>(fuzz::AsText(data, size));
    } catch (const engine::JsonError&) {
        return 0;
    }

    kit::ecs::World world;
    BuildLevel(world);
    const std::vector<game::SaveState> fresh = Describe(world);
    const std::size_t alive = world.GetAliveCount();

    const std::optional<std::string> misfit =
        game::LevelSnapshot::Misfit(world, state, *templates.Prefabs);
    fuzz::Check(world.GetAliveCount() == alive, "the check adds or removes no entity");
    fuzz::Check(Describe(world) == fresh, "the check changes no entity");
    if (misfit) {
        fuzz::Check(misfit->starts_with("record "), "a misfit names its record");
        return 0;
    }
    CheckFits(world, state, *templates.Prefabs);
    game::LevelSnapshot::Apply(world, state);
    fuzz::Check(world.GetAliveCount() == alive, "applying adds or removes no entity");
    CheckApplied(world, state, fresh);
    return 0;
}
