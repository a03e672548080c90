#pragma once
// The common parameters asset, bound in the project scope. It has no settings yet; the level
// clock receives it and reads nothing from it.

namespace game {

class ICommonParamsBase {
public:
    virtual ~ICommonParamsBase() = default;
};

}  // namespace game
