#pragma once
// Joins a rope to the band it was assigned (by the band itself at the level set-up, or by a
// hook during play): the rope's spring takes hold of the band's limb and the rope is drawn from
// that frame on. Each joined rope gets the game's audio for the snap of its cut, and a free rope
// that hooks a band during play is heard catching it.

#include "game/services/IKoAudio.h"
#include "game/world/Components.h"
#include "game/world/ReactiveSystem.h"
#include "kit/di/Deps.h"
#include "kit/ecs/Filter.h"

namespace game {

class RopeView;
class RopeBandView;

class RopeConnectSystem : public ReactiveSystem<EventAddComponent<IsConnectedComponent>> {
public:
    using Inject = kit::di::Deps<kit::di::Optional<IKoAudio>>;

    /// audio (not owned; null when the scope has none: ropes then cut and hook silently) must
    /// outlive this.
    explicit RopeConnectSystem(IKoAudio* audio = nullptr) : _audio(audio) {}

protected:
    /// Throws when no band carries the requested identifier (bands are never destroyed, so
    /// this is a broken level).
    void Execute(kit::ecs::Entity entity) override;
    void DeclareFilters(kit::ecs::World& world) override;

private:
    using BandFilter =
        kit::ecs::Filter<kit::ecs::Include<RopeBandComponent, LinkComponent, UIdComponent>>;

    IKoAudio* _audio = nullptr;
    BandFilter* _bands = nullptr;
    RopeView* _ropeView = nullptr;
    RopeBandView* _ropeBandView = nullptr;
};

}  // namespace game
