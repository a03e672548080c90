/*
 * Builds a sequence's timeline by turning each call into one SequenceItem and handing it to the
 * manager. The public methods check times and callbacks and fill in the item; AddChild and
 * AddMarker then check the handle and call TweenManager::AddItem, which owns the remaining rules.
 * Items are recorded in call order, and no start times are computed here. The handle itself never
 * changes, so chained calls extend the same sequence.
 */
#include "kit/tween/Sequence.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "kit/tween/TweenManager.h"

namespace kit::tween {

using detail::EItemKind;
using detail::EPlacement;
using detail::SequenceItem;

namespace {
void RequireTime(float seconds, const char* operation, const char* what) {
    // The negated comparison rejects NaN as well as negatives, and isfinite rejects infinity. Zero
    // passes, so an insert at the very start or an empty pause is allowed.
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
        throw std::invalid_argument(std::string(operation) + ": " + what +
                                    " must be a finite number of seconds >= 0, got " +
                                    std::to_string(seconds));
    }
}
}  // namespace

Sequence Sequence::Append(const Tween& tween) const {
    // The 0 is a filler for insertTime; the placement says where the tween goes, and only Insert
    // brings a time of its own.
    return AddChild(tween, EPlacement::Append, 0.0f, "Sequence::Append");
}

Sequence Sequence::Join(const Tween& tween) const {
    return AddChild(tween, EPlacement::Join, 0.0f, "Sequence::Join");
}

Sequence Sequence::Insert(float atSeconds, const Tween& tween) const {
    RequireTime(atSeconds, "Sequence::Insert", "the time");
    return AddChild(tween, EPlacement::Insert, atSeconds, "Sequence::Insert");
}

Sequence Sequence::Prepend(const Tween& tween) const {
    return AddChild(tween, EPlacement::Prepend, 0.0f, "Sequence::Prepend");
}

Sequence Sequence::AppendInterval(float seconds) const {
    RequireTime(seconds, "Sequence::AppendInterval", "the interval");
    SequenceItem item;
    item.kind = EItemKind::Interval;
    item.placement = EPlacement::Append;
    item.intervalLength = seconds;
    return AddMarker(std::move(item), "Sequence::AppendInterval");
}

Sequence Sequence::PrependInterval(float seconds) const {
    RequireTime(seconds, "Sequence::PrependInterval", "the interval");
    SequenceItem item;
    item.kind = EItemKind::Interval;
    item.placement = EPlacement::Prepend;
    item.intervalLength = seconds;
    return AddMarker(std::move(item), "Sequence::PrependInterval");
}

Sequence Sequence::AppendCallback(TweenCallback fn) const {
    // Refusing an empty callback here puts the error at the call that caused it, rather than at
    // the later frame that would invoke it.
    if (!fn) {
        throw std::invalid_argument("Sequence::AppendCallback: the callback is empty");
    }
    SequenceItem item;
    item.kind = EItemKind::Callback;
    item.placement = EPlacement::Append;
    item.callback = std::move(fn);
    return AddMarker(std::move(item), "Sequence::AppendCallback");
}

Sequence Sequence::InsertCallback(float atSeconds, TweenCallback fn) const {
    RequireTime(atSeconds, "Sequence::InsertCallback", "the time");
    if (!fn) {
        throw std::invalid_argument("Sequence::InsertCallback: the callback is empty");
    }
    SequenceItem item;
    item.kind = EItemKind::Callback;
    item.placement = EPlacement::Insert;
    item.insertTime = atSeconds;
    item.callback = std::move(fn);
    return AddMarker(std::move(item), "Sequence::InsertCallback");
}

Sequence Sequence::AddChild(const Tween& tween, EPlacement placement, float atSeconds,
                            const char* operation) const {
    // Must come before the use of _manager: an empty handle has a null manager, and this turns
    // that into a logic_error naming the operation.
    Require(operation);
    SequenceItem item;
    item.kind = EItemKind::Child;
    item.placement = placement;
    item.insertTime = atSeconds;
    // Passes the child's handle along with the item, because AddItem validates it, fills in the
    // child's slot and generation, and links the child to this sequence.
    _manager->AddItem(_slot, _generation, std::move(item), &tween, operation);
    return *this;
}

Sequence Sequence::AddMarker(SequenceItem item, const char* operation) const {
    Require(operation);
    // The null child tells AddItem that there is no tween to validate or link, so just the item is
    // stored.
    _manager->AddItem(_slot, _generation, std::move(item), nullptr, operation);
    return *this;
}

}  // namespace kit::tween
