#pragma once
// The layer's IWindowState; only the layer's window stack writes it.

#include <optional>
#include <string>

#include "game/ui/IWindowState.h"
#include "kit/di/Deps.h"

namespace game {

class WindowState : public IWindowState {
public:
    using Interfaces = kit::di::Interfaces<IWindowState>;

    const std::optional<std::string>& CurrentWindowName() const override {
        return _currentWindowName;
    }
    void SetCurrentWindowName(std::string name) { _currentWindowName = std::move(name); }

private:
    std::optional<std::string> _currentWindowName;
};

}  // namespace game
