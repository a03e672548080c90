#pragma once
// An object whose members may play interface sounds when clicked (see UiSoundAttribute.h).

#include <vector>

#include "game/services/UiSoundAttribute.h"

namespace game {

class IKoUiSoundPlayable {
public:
    virtual ~IKoUiSoundPlayable() = default;
    /// The members carrying a UiSoundAttribute, in declaration order.
    virtual std::vector<UiSoundMember> UiSoundMembers() = 0;
};

}  // namespace game
