/*
 * Answers a rope's new IsConnectedComponent by finding the band that carries the requested
 * identifier and handing that band's limb body and transform to the rope, which makes the join
 * itself. The filter has to be declared before the first request runs. A missing band or limb body
 * throws before the rope is touched.
 */
#include "game/gameplay/RopeConnectSystem.h"

#include <stdexcept>
#include <string>

#include "engine/scene/GameObject.h"
#include "game/gameplay/LinkedView.h"
#include "game/gameplay/RopeBandView.h"
#include "game/gameplay/RopeView.h"
#include "game/services/KoAudioClips.h"

namespace game {

void RopeConnectSystem::DeclareFilters(kit::ecs::World& world) {
    _bands = &world.GetFilter<kit::ecs::Include<RopeBandComponent, LinkComponent, UIdComponent>>();
}

void RopeConnectSystem::Execute(kit::ecs::Entity entity) {
    _ropeView = &LinkedView<RopeView>(entity.Get<LinkComponent>());
    const Uid bandUid = entity.Get<IsConnectedComponent>().bandUid;
    // Cleared because the member still holds the band of the previous request, which would end the
    // search at once and hide a missing band.
    _ropeBandView = nullptr;
    for (std::size_t i = 0; i < _bands->GetEntitiesCount() && _ropeBandView == nullptr; ++i) {
        if (_bands->Get<UIdComponent>(i).Value == bandUid) {
            _ropeBandView = &LinkedView<RopeBandView>(_bands->Get<LinkComponent>(i));
        }
    }
    if (_ropeBandView == nullptr) {
        throw std::logic_error("RopeConnectSystem: the rope \"" +
                               _ropeView->GetGameObject().Path() + "\" asks for the band " +
                               bandUid.ToString() + ", and no band carries that identifier");
    }
    engine::Rigidbody* body = _ropeBandView->GetRigidbody();
    if (body == nullptr) {
        throw std::logic_error("RopeBandView on \"" + _ropeBandView->GetGameObject().Path() +
                               "\" has no _rigidbody; point it at the body of its limb");
    }
    // A band's own rope is told its band when the level is set up; a rope without one is a
    // free rope catching the figure, which is the moment worth hearing.
    const bool hooks = _ropeView->GetRopeBand() == nullptr;
    _ropeView->SetAudio(_audio);
    // This call gives the rope its band, so the test for a free rope has to come before it.
    _ropeView->GenerateRope(*body, _ropeBandView->Transform());
    if (hooks && _audio != nullptr) {
        _audio->PlayFx(KoAudioClips::RopeHook);
    }
}

}  // namespace game
