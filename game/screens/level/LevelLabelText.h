#pragma once
// A label that names the level to be played ("LevelLabelText" in view files): put it beside a
// Text and it writes the player's current level there each time it is switched on. For screens
// whose controller has no use for the player data, such as the start prompt.

#include <string_view>

#include "engine/scene/Component.h"
#include "game/storage/CommonPlayerData.h"
#include "game/storage/ICommonPlayerDataService.h"
#include "kit/di/Deps.h"

namespace game {

class LevelLabelText : public engine::ComponentT<LevelLabelText> {
public:
    static constexpr std::string_view TypeName = "LevelLabelText";
    using InjectMethod = kit::di::Deps<ICommonPlayerDataService<CommonPlayerData>&>;

    /// Receives the player data; called by the container when the view is made.
    void Construct(ICommonPlayerDataService<CommonPlayerData>& commonPlayerData) {
        _commonPlayerData = &commonPlayerData;
    }

protected:
    void OnEnable() override;

private:
    // Null in templates and in copies that were never injected: the text is left as it is.
    ICommonPlayerDataService<CommonPlayerData>* _commonPlayerData = nullptr;
};

}  // namespace game
