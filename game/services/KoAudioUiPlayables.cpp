/*
 * Walks the sound-playable objects once at start and ties each declared member's click stream to a
 * clip, holding the subscriptions together until disposal.
 */
#include "game/services/KoAudioUiPlayables.h"

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

#include "kit/di/TypeName.h"

namespace game {

namespace {

// "KoMenuView" rather than "game::KoMenuView": the object's own class, without its namespace.
std::string ShortTypeName(const IKoUiSoundPlayable& playable) {
    // The playable is polymorphic, so typeid gives the class of the actual object, not the
    // interface.
    const std::string name = kit::di::Demangle(typeid(playable).name());
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace

KoAudioUiPlayables::KoAudioUiPlayables(std::vector<IKoUiSoundPlayable*> clipPlayables,
                                       IKoAudio& koAudio)
    : _clipPlayables(std::move(clipPlayables)), _koAudio(koAudio) {}

void KoAudioUiPlayables::Initialize() {
    for (IKoUiSoundPlayable* playable : _clipPlayables) {
        for (UiSoundMember& member : playable->UiSoundMembers()) {
            // Members wired before a throw stay subscribed until Dispose.
            if (!member.Clicks) {
                throw std::invalid_argument(
                    "Ui sound attribute can be applied only to UI.Button, UI.Toggle, sound "
                    "playable: " +
                    ShortTypeName(*playable));
            }
            // The clip is captured by value because the member list is a temporary that ends with
            // the loop.
            _subscriptions.Add(member.Clicks->Subscribe(
                [this, clip = member.Attribute.Clip] { _koAudio.PlayUi(clip); }));
        }
    }
}

}  // namespace game
