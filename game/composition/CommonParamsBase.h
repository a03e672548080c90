#pragma once
// Two project-wide data assets that carry no values yet: the shared tuning parameters and the
// game configuration. They are bound in the project scope so that screens and systems can take
// them the day they get fields, without new wiring.

#include "game/world/ICommonParamsBase.h"

namespace game {

class CommonParamsBase : public ICommonParamsBase {};

class IGameConfig {
public:
    virtual ~IGameConfig() = default;
};

class GameConfig : public IGameConfig {};

}  // namespace game
