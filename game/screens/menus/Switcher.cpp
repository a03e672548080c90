/*
 * Steps an index through a list of strings and shows the chosen one in a label. Button clicks and
 * horizontal moves both end in Next or Previous, which wrap the index, refresh the label and then
 * call the callback. Setup must fill the options before any step.
 */
#include "game/screens/menus/Switcher.h"

#include <stdexcept>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/ui/EventData.h"

namespace game {

Switcher::Switcher(const Switcher& other)
    : ComponentT(other),
      textState(other.textState),
      prevBtn(other.prevBtn),
      nextBtn(other.nextBtn) {}

void Switcher::Awake() {
    _selectable = GetGameObject().GetComponent<CustomSelectable>();
    if (prevBtn) {
        _prevListener = prevBtn->OnClick().AddListener([this] { Previous(); });
    }
    if (nextBtn) {
        _nextListener = nextBtn->OnClick().AddListener([this] { Next(); });
    }
}

void Switcher::OnDestroy() {
    // The buttons may outlive this component (destroyed on its own): take the listeners back.
    if (prevBtn) {
        prevBtn->OnClick().RemoveListener(_prevListener);
    }
    if (nextBtn) {
        nextBtn->OnClick().RemoveListener(_nextListener);
    }
}

void Switcher::Setup(std::vector<std::string> options, int defValue,
                     std::function<void(int)> onChange) {
    // Checked before any member is assigned, so a rejected call leaves the earlier options,
    // callback and index in place. An empty list rejects every index, 0 included.
    if (defValue < 0 || static_cast<std::size_t>(defValue) >= options.size()) {
        throw std::out_of_range("[Switcher] Default index " + std::to_string(defValue) +
                                " is outside the " + std::to_string(options.size()) + " options");
    }
    _options = std::move(options);
    _onChange = std::move(onChange);
    _curIndex = defValue;
    ShowCurrent();
}

void Switcher::Next() {
    const int count = static_cast<int>(_options.size());
    // With three options, index 2 gives 3 >= 3 and wraps to 0.
    _curIndex = _curIndex + 1 >= count ? 0 : _curIndex + 1;
    ShowCurrent();
    // The index is already updated, so CurrentIndex agrees with the argument inside the callback.
    if (_onChange) {
        _onChange(_curIndex);
    }
}

void Switcher::Previous() {
    const int count = static_cast<int>(_options.size());
    // With three options, index 0 gives -1 and wraps to 2.
    _curIndex = _curIndex - 1 < 0 ? count - 1 : _curIndex - 1;
    ShowCurrent();
    if (_onChange) {
        _onChange(_curIndex);
    }
}

void Switcher::OnMove(engine::AxisEventData& eventData) {
    if (eventData.MoveDir == engine::EMoveDirection::Left) {
        Previous();
    } else if (eventData.MoveDir == engine::EMoveDirection::Right) {
        Next();
    }
}

void Switcher::ShowCurrent() {
    if (textState) {
        textState->SetText(_options.at(static_cast<std::size_t>(_curIndex)));
    }
}

}  // namespace game
