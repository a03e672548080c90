#pragma once
// A handle to a sequence: a timeline of tweens, pauses and callbacks that plays as one tween
// (it loops, eases, pauses and dies as a whole). Parts are added right after CreateSequence,
// before the manager's next Update; a tween added to a sequence is driven by it from then on and
// can no longer be paused, completed or restarted on its own (it can still be killed, which drops
// it out of the timeline).
//
// A part reads its start value when the sequence reaches it, so a tween appended after another
// one on the same value starts where the first one ended. When one frame covers several parts,
// the sequence stops at every start and end in between: each part passes through its end value
// and fires its callbacks, in timeline order, before the next part starts. Callbacks fire only
// while the timeline moves forwards (not on the way back of a yoyo loop).

#include "kit/tween/Tween.h"

namespace kit::tween {

class Sequence : public TweenHandleBase<Sequence> {
public:
    /// An empty handle: never active.
    Sequence() = default;

    /// The same sequence as a plain handle, e.g. to nest it in another sequence.
    operator Tween() const { return Tween(_manager, _slot, _generation); }

    /// Adds a tween at the end of the timeline.
    Sequence Append(const Tween& tween) const;
    /// Adds a tween that starts together with the part added last.
    Sequence Join(const Tween& tween) const;
    /// Adds a tween at a time (seconds from the sequence's start); it may overlap other parts.
    Sequence Insert(float atSeconds, const Tween& tween) const;
    /// Adds a tween at the start, moving everything added so far later by its length.
    Sequence Prepend(const Tween& tween) const;
    /// Adds a pause at the end.
    Sequence AppendInterval(float seconds) const;
    /// Adds a pause at the start, moving everything added so far later.
    Sequence PrependInterval(float seconds) const;
    /// Adds a callback at the end of what is there so far.
    Sequence AppendCallback(TweenCallback fn) const;
    /// Adds a callback at a time (seconds from the sequence's start).
    Sequence InsertCallback(float atSeconds, TweenCallback fn) const;

private:
    Sequence(TweenManager* manager, std::uint32_t slot, std::uint32_t generation)
        : TweenHandleBase(manager, slot, generation) {}

    Sequence AddChild(const Tween& tween, detail::EPlacement placement, float atSeconds,
                      const char* operation) const;
    Sequence AddMarker(detail::SequenceItem item, const char* operation) const;

    friend class TweenManager;
};

extern template class TweenHandleBase<Sequence>;

}  // namespace kit::tween
