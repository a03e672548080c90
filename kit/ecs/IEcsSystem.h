#pragma once
// The interfaces of systems run by a SystemGroup. A system implements the ones it needs; they
// share one virtual IEcsSystem base, so a system with an init and a run is added once as one
// IEcsSystem.

namespace kit::ecs {

class World;

class IEcsSystem {
public:
    virtual ~IEcsSystem() = default;

    /// Called by SystemGroup::Init for every system before any Init: keep the world and request
    /// the filters the system reads here, so that no frame looks them up or makes them.
    virtual void Inject(World& /*world*/) {}
};

/// A system with a start-up step, called once by SystemGroup::Init in append order.
class IEcsInitSystem : public virtual IEcsSystem {
public:
    virtual void Init() = 0;
};

/// A system with a per-frame step, called by every SystemGroup::Run while its entry is active.
class IEcsRunSystem : public virtual IEcsSystem {
public:
    virtual void Run() = 0;
};

/// A system with a tear-down step, called by SystemGroup::Destroy.
class IEcsDestroySystem : public virtual IEcsSystem {
public:
    virtual void Destroy() = 0;
};

}  // namespace kit::ecs
