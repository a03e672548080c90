/*
 * Checks a stored snapshot against a freshly built level and, in a separate step, writes it over
 * that level. Misfit only reads: it pairs each record with an entity by identifier and stops at
 * the first problem, returned as text that names the record. Apply repeats the lookup and
 * overwrites the components without checking again, so it may run only after Misfit returned
 * nothing for the same world and snapshot. Keeping the two apart means a rejected snapshot leaves
 * the level untouched, not half changed.
 */
#include "game/world/LevelSnapshot.h"

#include <cmath>
#include <typeinfo>
#include <unordered_set>

#include "engine/scene/GameObject.h"
#include "game/world/Components.h"
#include "game/world/EcsExtensions.h"
#include "game/world/ILinkable.h"
#include "game/world/PrefabsBase.h"

namespace game {

namespace {

bool IsFinite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsFinite(const engine::Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// The kind of view a template spawns; a camera's record may not turn it into a cutter.
const std::type_info* ViewKind(const engine::GameObject& original) {
    // The pointer is to the interface, but typeid on the dereferenced view gives its concrete
    // class. A template without a view yields null, so two such templates count as the same kind.
    const ILinkable* view = original.GetComponent<ILinkable>();
    return view != nullptr ? &typeid(*view) : nullptr;
}

std::optional<std::string> TemplateMisfit(kit::ecs::Entity entity, const std::string& name,
                                          const IPrefabsBase& prefabs) {
    // Apply sets the key without raising an add-event, so a key given to an entity that had none
    // would spawn nothing.
    const PrefabComponent* own = entity.TryGet<PrefabComponent>();
    if (own == nullptr) {
        return "is not spawned from a template but names \"" + name + "\"";
    }
    const engine::GameObject* stored = prefabs.Find(name);
    if (stored == nullptr) {
        return "names the unknown template \"" + name + "\"";
    }
    const engine::GameObject* usual = prefabs.Find(own->Value);
    // When the entity's own key is unknown there is no kind to compare with, and any known
    // template passes.
    if (usual != nullptr && ViewKind(*stored) != ViewKind(*usual)) {
        return "names the template \"" + name + "\", which spawns another kind of view than \"" +
               own->Value + "\"";
    }
    return std::nullopt;
}

// Returns the end of a sentence that Misfit begins, such as "record 2 (...) matches no entity of
// the level". The null check comes first because the later ones query the entity.
std::optional<std::string> RecordMisfit(kit::ecs::Entity entity, const SaveState& record,
                                        const IPrefabsBase& prefabs) {
    if (entity.IsNull()) {
        return std::string("matches no entity of the level");
    }
    if (record.Timer && !entity.Has<TimerComponent>()) {
        return std::string("holds a clock, but its entity has none");
    }
    if (record.Timer && !record.Timer->IsClockValue()) {
        return "holds the clock " + std::to_string(record.Timer->Hours) + ":" +
               std::to_string(record.Timer->Minutes) + ":" + std::to_string(record.Timer->Seconds) +
               ", outside 0-23 hours, 0-59 minutes and 0-59 seconds";
    }
    // Apply's Get would add a missing component, giving the entity a second placement beside that
    // of its view.
    if ((record.Position && !entity.Has<PositionComponent>()) ||
        (record.Rotation && !entity.Has<RotationComponent>())) {
        return std::string("holds a placement, but its entity is placed by its scene view");
    }
    if ((record.Position && !IsFinite(*record.Position)) ||
        (record.Rotation && !IsFinite(*record.Rotation))) {
        return std::string("holds a placement that is not a finite number");
    }
    if (record.Prefab) {
        return TemplateMisfit(entity, *record.Prefab, prefabs);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> LevelSnapshot::Misfit(kit::ecs::World& world, const GameState& snapshot,
                                                 const IPrefabsBase& prefabs) {
    std::unordered_set<Uid> seen;
    for (std::size_t i = 0; i < snapshot.SaveState.size(); ++i) {
        const SaveState& record = snapshot.SaveState[i];
        // Counted from 1 for the reader: index 0 is reported as "record 1".
        const std::string which = "record " + std::to_string(i + 1);
        if (!record.Uid) {
            return which + " has no identifier";
        }
        const std::string named = which + " (" + record.Uid->ToString() + ") ";
        // Two records for one entity would overwrite each other, the later one winning.
        if (!seen.insert(*record.Uid).second) {
            return named + "repeats an identifier of an earlier record";
        }
        const kit::ecs::Entity entity = EcsExtensions::GetEntityWithUid(world, *record.Uid);
        if (std::optional<std::string> misfit = RecordMisfit(entity, record, prefabs)) {
            return named + *misfit;
        }
    }
    return std::nullopt;
}

// Members absent from a record keep the value the fresh level gave them.
void LevelSnapshot::Apply(kit::ecs::World& world, const GameState& snapshot) {
    for (const SaveState& record : snapshot.SaveState) {
        const kit::ecs::Entity entity = EcsExtensions::GetEntityWithUid(world, *record.Uid);
        if (record.Timer) {
            entity.Get<TimerComponent>().Value = *record.Timer;
        }
        if (record.Position) {
            entity.Get<PositionComponent>().Value = *record.Position;
        }
        if (record.Rotation) {
            entity.Get<RotationComponent>().Value = *record.Rotation;
        }
        // The fresh level raised the spawn event already; the first frame spawns this template.
        if (record.Prefab) {
            entity.Get<PrefabComponent>().Value = *record.Prefab;
        }
    }
}

}  // namespace game
