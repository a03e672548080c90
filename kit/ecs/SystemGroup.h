#pragma once
// An ordered group of systems over one world: every appended system in append order (for Inject
// and Init) and the per-frame run entries in append order, each with an active flag. Appending
// never checks for duplicates: a system added twice is injected, initialised and run twice.
// A one-frame type, OneFrame<T>(), is a run entry that removes every T from every entity.
//
// Life: Add..., Init() once, Run() per frame, Destroy() once. An exception thrown by a system
// leaves Init or Run at once; the entries after it do not run that time.

#include <cstddef>
#include <memory>
#include <vector>

#include "kit/ecs/IEcsSystem.h"
#include "kit/ecs/World.h"

namespace kit::ecs {

class SystemGroup {
public:
    explicit SystemGroup(World& world) : _world(world) {}
    SystemGroup(const SystemGroup&) = delete;
    SystemGroup& operator=(const SystemGroup&) = delete;

    /// Appends a system the caller keeps alive for the group's life; a run system also gets a
    /// run entry. Only before Init.
    SystemGroup& Add(IEcsSystem& system);
    /// Appends a system the group keeps alive (shared with the caller).
    SystemGroup& Add(std::shared_ptr<IEcsSystem> system);
    /// Appends a run entry that removes every T from every entity; put it after the systems
    /// that read T, so that T lives exactly one run. Only before Init.
    template <ComponentType T>
    SystemGroup& OneFrame() {
        return AddRunEntry({nullptr, &RemoveAllOf<T>, true});
    }

    /// Hands every system the world (Inject), then calls every Init, both in append order.
    void Init();
    /// Calls every active run entry in order, over the entries present when the run starts.
    void Run();
    /// Calls every Destroy, last appended first, and empties the group.
    void Destroy();

    World& GetWorld() const { return _world; }
    /// Number of run entries (run systems and one-frame removals).
    std::size_t GetRunEntriesCount() const { return _runEntries.size(); }
    /// Index of the first run entry of a system, or GetRunEntriesCount() if it has none.
    std::size_t FindRunEntry(const IEcsRunSystem& system) const;
    bool IsRunEntryActive(std::size_t index) const;
    /// An inactive entry is skipped by Run until it is made active again.
    void SetRunEntryActive(std::size_t index, bool active);

private:
    enum class EState { Building, Initialized, Destroyed };

    struct RunEntry {
        IEcsRunSystem* System = nullptr;
        void (*RemoveAll)(World&) = nullptr;  // a one-frame removal when System is null
        bool Active = true;
    };

    template <ComponentType T>
    static void RemoveAllOf(World& world) {
        world.RemoveAll<T>();
    }

    SystemGroup& AddRunEntry(RunEntry entry);
    void RequireState(EState state, const char* operation) const;
    void CheckRunEntry(std::size_t index, const char* operation) const;

    World& _world;
    EState _state = EState::Building;
    std::vector<IEcsSystem*> _systems;
    std::vector<RunEntry> _runEntries;
    std::vector<std::shared_ptr<IEcsSystem>> _owned;
};

}  // namespace kit::ecs
