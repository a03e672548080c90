#pragma once
// An option cycler: a label between a previous and a next button, also driven by left and right
// navigation while its selectable holds the selection. Put it on the object of a
// CustomSelectable; give the selectable vertical navigation so left and right stay here.
//   "Switcher": {"textState": "Value", "prevBtn": "Prev", "nextBtn": "Next"}

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Text.h"
#include "game/ui/CustomSelectable.h"

namespace game {

class Switcher : public engine::ComponentT<Switcher>, public engine::IMoveHandler {
public:
    static constexpr std::string_view TypeName = "Switcher";
    /// In files: textState, prevBtn, nextBtn (object paths).
    static void Describe(engine::TypeBuilder<Switcher>& t) {
        t.Field("textState", &Switcher::textState);
        t.Field("prevBtn", &Switcher::prevBtn);
        t.Field("nextBtn", &Switcher::nextBtn);
    }

    Switcher() = default;
    /// A copy takes the references, not the options or the listeners.
    Switcher(const Switcher& other);

    /// Shows options[defValue]; onChange (may be empty) hears every later change. Throws
    /// std::out_of_range when defValue is not an index of options.
    void Setup(std::vector<std::string> options, int defValue, std::function<void(int)> onChange);
    /// The next option, after the last the first; callers must have set up options.
    void Next();
    /// The previous option, before the first the last.
    void Previous();

    int CurrentIndex() const { return _curIndex; }
    /// The CustomSelectable of this object (null until the object wakes, or without one).
    CustomSelectable* MainSelectable() const { return _selectable.Get(); }

    /// Left is previous, right is next; other directions are left to the selectable.
    void OnMove(engine::AxisEventData& eventData) override;

    engine::Ref<engine::Text> textState;
    engine::Ref<engine::Button> prevBtn;
    engine::Ref<engine::Button> nextBtn;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowCurrent();

    engine::Ref<CustomSelectable> _selectable;
    int _curIndex = 0;
    std::vector<std::string> _options;
    std::function<void(int)> _onChange;
    engine::UiEvent<>::ListenerId _prevListener = 0;
    engine::UiEvent<>::ListenerId _nextListener = 0;
};

}  // namespace game
