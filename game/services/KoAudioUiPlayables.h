#pragma once
// Wires interface sounds to controls at scope start: every member that a sound-playable object
// of the scope declares plays its clip through IKoAudio::PlayUi on each click.

#include <vector>

#include "game/services/IKoAudio.h"
#include "game/services/IKoUiSoundPlayable.h"
#include "kit/di/Deps.h"
#include "kit/di/Hooks.h"
#include "kit/rx/CompositeDisposable.h"

namespace game {

class KoAudioUiPlayables : public kit::di::IInitializable, public kit::di::IDisposable {
public:
    using Inject = kit::di::Deps<std::vector<IKoUiSoundPlayable*>, IKoAudio&>;
    using Interfaces = kit::di::Interfaces<kit::di::IInitializable, kit::di::IDisposable>;

    /// The objects and koAudio are not owned and must outlive this.
    KoAudioUiPlayables(std::vector<IKoUiSoundPlayable*> clipPlayables, IKoAudio& koAudio);

    /// Subscribes every declared member, objects in list order, members in their order. Throws
    /// std::invalid_argument "Ui sound attribute can be applied only to UI.Button, UI.Toggle,
    /// sound playable: <type>" at the first member that is not a selectable, and wires nothing
    /// after it.
    void Initialize() override;
    /// Ends every click subscription.
    void Dispose() override { _subscriptions.Dispose(); }

private:
    std::vector<IKoUiSoundPlayable*> _clipPlayables;
    IKoAudio& _koAudio;
    kit::rx::CompositeDisposable _subscriptions;
};

}  // namespace game
