/*
 * Runs systems in a fixed order through three states: Building, Initialized and Destroyed. Add
 * records each system in _systems and, if it has a per-frame step, also in _runEntries, where
 * one-frame removals are interleaved in append order. Init and Run then walk these lists forwards,
 * and Destroy walks the systems backwards. Calls made in the wrong state throw std::logic_error,
 * except a repeated Destroy, which does nothing.
 */
#include "kit/ecs/SystemGroup.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace kit::ecs {

SystemGroup& SystemGroup::Add(IEcsSystem& system) {
    RequireState(EState::Building, "Add");
    _systems.push_back(&system);
    if (auto* run = dynamic_cast<IEcsRunSystem*>(&system); run != nullptr) {
        _runEntries.push_back({run, nullptr, true});
    }
    return *this;
}

SystemGroup& SystemGroup::Add(std::shared_ptr<IEcsSystem> system) {
    if (system == nullptr) {
        throw std::invalid_argument(
            "kit::ecs::SystemGroup::Add: the system is null; pass a "
            "system object");
    }
    // The reference overload checks the state first, so a refused system is not kept in _owned.
    Add(*system);
    _owned.push_back(std::move(system));
    return *this;
}

void SystemGroup::Init() {
    RequireState(EState::Building, "Init");
    // Set before the first system is called, so an Add from inside Inject or Init throws instead
    // of growing _systems while it is being walked. It also means that Init cannot be repeated
    // after a system throws.
    _state = EState::Initialized;
    for (IEcsSystem* system : _systems) {
        system->Inject(_world);
    }
    for (IEcsSystem* system : _systems) {
        if (auto* init = dynamic_cast<IEcsInitSystem*>(system); init != nullptr) {
            init->Init();
        }
    }
}

void SystemGroup::Run() {
    RequireState(EState::Initialized, "Run");
    const std::size_t count = _runEntries.size();
    for (std::size_t index = 0; index < count; ++index) {
        const RunEntry entry = _runEntries[index];
        // The flag is read when the entry's turn comes: a system that switches off a later entry
        // affects this run, one that switches off an earlier entry affects the next.
        if (!entry.Active) {
            continue;
        }
        if (entry.System != nullptr) {
            entry.System->Run();
        } else {
            entry.RemoveAll(_world);
        }
    }
}

void SystemGroup::Destroy() {
    if (_state == EState::Destroyed) {
        return;
    }
    // Set first, so that a system calling Destroy again during tear-down returns at once.
    _state = EState::Destroyed;
    // Tear-down mirrors start-up: a later system may still use what an earlier one set up.
    for (auto it = _systems.rbegin(); it != _systems.rend(); ++it) {
        if (auto* destroy = dynamic_cast<IEcsDestroySystem*>(*it); destroy != nullptr) {
            destroy->Destroy();
        }
    }
    // The raw pointers go before the owners that may keep their systems alive.
    _runEntries.clear();
    _systems.clear();
    _owned.clear();
}

// Compares addresses; one-frame entries hold a null System and so never match. With three entries
// and no match the result is 3, an index that CheckRunEntry rejects.
std::size_t SystemGroup::FindRunEntry(const IEcsRunSystem& system) const {
    for (std::size_t index = 0; index < _runEntries.size(); ++index) {
        if (_runEntries[index].System == &system) {
            return index;
        }
    }
    return _runEntries.size();
}

bool SystemGroup::IsRunEntryActive(std::size_t index) const {
    CheckRunEntry(index, "IsRunEntryActive");
    return _runEntries[index].Active;
}

// Allowed before Init too, so an entry can start out inactive.
void SystemGroup::SetRunEntryActive(std::size_t index, bool active) {
    CheckRunEntry(index, "SetRunEntryActive");
    _runEntries[index].Active = active;
}

SystemGroup& SystemGroup::AddRunEntry(RunEntry entry) {
    RequireState(EState::Building, "OneFrame");
    _runEntries.push_back(entry);
    return *this;
}

// The message follows from both states: asking for Building while not destroyed means Init has
// already begun, and asking for Initialized means it has not.
void SystemGroup::RequireState(EState state, const char* operation) const {
    if (_state == state) {
        return;
    }
    std::string message = std::string("kit::ecs::SystemGroup::") + operation + ": ";
    if (_state == EState::Destroyed) {
        message += "the group is destroyed; build a new group";
    } else if (state == EState::Building) {
        message += "the group is initialised already; add every system and call Init once";
    } else {
        message += "the group is not initialised; call Init once after adding the systems";
    }
    throw std::logic_error(message);
}

void SystemGroup::CheckRunEntry(std::size_t index, const char* operation) const {
    if (index >= _runEntries.size()) {
        throw std::out_of_range(std::string("kit::ecs::SystemGroup::") + operation +
                                ": run entry " + std::to_string(index) +
                                " does not exist; the "
                                "group has " +
                                std::to_string(_runEntries.size()) + " run entries");
    }
}

}  // namespace kit::ecs
