#pragma once
// Which window of a layer was activated last.

#include <optional>
#include <string>

namespace game {

class IWindowState {
public:
    virtual ~IWindowState() = default;
    /// The name of the window activated last on this layer; empty before the first activation.
    virtual const std::optional<std::string>& CurrentWindowName() const = 0;
};

}  // namespace game
