#pragma once
// A processor that also tells how far the loading of its chain has come.

#include "game/screens/loading/IProcessor.h"

namespace game {

class ILoadingProcessor : public IProcessor {
public:
    /// The mean progress of its progressable processes, 0 to 1; 0 when it has none.
    virtual float Progress() const = 0;
};

}  // namespace game
