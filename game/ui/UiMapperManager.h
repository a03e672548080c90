#pragma once
// Addresses the elements of the layer's active window by a text path, "<window>.<element>":
// tools and tutorials highlight, reset or identify an element without holding the view.

#include <optional>
#include <string_view>

#include "game/ui/EWindowLayer.h"
#include "game/ui/IUiElement.h"
#include "game/ui/WindowData.h"
#include "kit/di/Deps.h"
#include "kit/di/Hooks.h"
#include "kit/rx/CompositeDisposable.h"
#include "kit/signals/SignalBus.h"

namespace game {

class UiMapperManager : public kit::di::IInitializable, public kit::di::IDisposable {
public:
    using Inject = kit::di::Deps<kit::signals::SignalBus&, EWindowLayer>;
    using Interfaces = kit::di::Interfaces<kit::di::IInitializable, kit::di::IDisposable>;

    UiMapperManager(kit::signals::SignalBus& signalBus, EWindowLayer windowLayer);

    /// Starts following the layer's activations.
    void Initialize() override;
    void Dispose() override;

    /// The elements of the window activated last; empty before the first activation.
    const std::optional<WindowData>& GetWindowData() const { return _windowData; }

    /// Highlights the element at path; nothing when the active window has no such element.
    /// Throws for a path that is not "<window>.<element>".
    void Highlight(std::string_view path);
    /// Resets the element at path, under the same rules as Highlight.
    void Reset(std::string_view path);
    /// The id of the element at path, or empty when the active window has no such element.
    std::optional<int> GetElementId(std::string_view path) const;

private:
    IUiElement* Find(std::string_view path) const;

    kit::signals::SignalBus& _signalBus;
    EWindowLayer _windowLayer;
    kit::rx::CompositeDisposable _disposables;
    std::optional<WindowData> _windowData;
};

}  // namespace game
