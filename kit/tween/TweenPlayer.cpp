// Contents: guards and callbacks; top-level play (Advance, Complete, Restart, Kill); motion on a
// record's own timeline (Goto, MoveForward, MoveBackward, ApplyAt); the sequence timeline
// (SetSequenceTime, StepItems, loops, Layout).

#include "kit/tween/TweenPlayer.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <utility>

namespace kit::tween::detail {

// --- Guards and callbacks ---------------------------------------------------------------------

TweenPlayer::Guard TweenPlayer::Enter(std::uint32_t slot) {
    // Raising the epoch makes every Guard taken earlier on this record invalid, so when a callback
    // starts a new motion on its own tween, the outer motion stops at its next Valid check and the
    // newest one wins.
    TweenRecord& r = _pool.At(slot);
    ++r.epoch;
    return Guard{&r, slot, r.generation, r.epoch};
}

// Returns false when the callback killed the record or began another motion on it; the caller must
// then stop without touching the record's play state. An empty callback only performs the check.
bool TweenPlayer::Fire(const Guard& g, TweenCallback TweenRecord::*callback) {
    TweenCallback& stored = g.record->*callback;
    if (stored) {
        // The callback runs from a local: it may set a new callback of the same kind on its own
        // tween, and a std::function must not be replaced while it is running. Moving a
        // std::function does not allocate.
        TweenCallback running = std::move(stored);
        stored = nullptr;
        running();
        // Still empty means the callback did not install a successor, so the one that ran is put
        // back for the next loop or restart.
        if (!stored) {
            stored = std::move(running);
        }
    }
    return Valid(g);
}

bool TweenPlayer::Start(std::uint32_t slot) {
    TweenRecord& r = _pool.At(slot);
    // The layout is made at start, so it uses the parts as they are now, including parts killed
    // since they were added.
    if (r.kind == ERecordKind::Sequence) {
        Layout(slot);
        for (SequenceItem& item : r.items) {
            item.fired = false;
        }
        r.sequenceTime = 0.0f;
    }
    // Set before the getter and onStart run, so a Complete or Restart called from them treats the
    // record as started and does not start it a second time.
    r.started = true;
    const Guard g = Enter(slot);
    if (r.kind == ERecordKind::Value) {
        r.channel.Get()->CaptureStart();
        if (!Valid(g)) {
            return false;
        }
    }
    return Fire(g, &TweenRecord::onStart);
}

// --- Top-level play ---------------------------------------------------------------------------

void TweenPlayer::Advance(std::uint32_t slot, float dt) {
    TweenRecord& r = _pool.At(slot);
    if (!r.playing || r.complete) {
        return;
    }
    if (r.delayElapsed < r.delay) {
        r.delayElapsed += dt;
        if (r.delayElapsed < r.delay) {
            return;
        }
        // Only the time beyond the delay moves the tween: with a delay of 0.5, 0.4 already elapsed
        // and dt 0.25, the sum is 0.65 and 0.15 goes into the motion.
        dt = r.delayElapsed - r.delay;
        r.delayElapsed = r.delay;
    }
    bool justStarted = false;
    if (!r.started) {
        // onStart may have paused or completed the tween; the rest of this frame's time is then
        // dropped.
        if (!Start(slot) || r.complete || !r.playing) {
            return;
        }
        justStarted = true;
    }
    const Target to = AdvanceTarget(r, dt);
    // A step that changes nothing, such as dt 0, calls neither the setter nor onUpdate. The first
    // step is let through regardless, so the tween writes a value on the frame it starts.
    if (!justStarted && !to.completes && to.loop == r.loop && to.time == r.time) {
        return;
    }
    MoveForward(slot, to, true);
}

void TweenPlayer::Complete(std::uint32_t slot) {
    TweenRecord& r = _pool.At(slot);
    if (r.complete) {
        return;
    }
    // A tween that has not begun skips its delay but still goes through Start, because the end
    // can't be blended before the start value is captured.
    if (!r.started) {
        r.delayElapsed = r.delay;
        if (!Start(slot) || r.complete) {
            return;
        }
    }
    const std::int64_t lastLoop = r.loops > 0 ? r.loops - 1 : r.loop;
    MoveForward(slot, Target{lastLoop, r.duration, true}, true);
}

void TweenPlayer::Restart(std::uint32_t slot) {
    TweenRecord& r = _pool.At(slot);
    // Entering first stops a motion already in progress. A Restart from onComplete therefore makes
    // MoveForward return before its autoKill step, and the tween lives on.
    const Guard g = Enter(slot);
    // The started flag is kept, so a restarted tween reuses its captured start value and onStart
    // does not fire again. A record that never started has moved nothing and only needs its clock
    // reset below.
    if (r.started) {
        r.complete = false;
        if (r.kind == ERecordKind::Value) {
            if (!ApplyAt(g, 0, 0.0f, false)) {
                return;
            }
        } else {
            for (SequenceItem& item : r.items) {
                item.fired = false;
            }
            if (!Rewind(g)) {
                return;
            }
        }
    }
    r.loop = 0;
    r.time = 0.0f;
    r.delayElapsed = 0.0f;
    r.complete = false;
    r.playing = true;
}

void TweenPlayer::Kill(std::uint32_t slot, bool complete) {
    if (complete) {
        // Completing may already have killed the record, through autoKill or a callback. The
        // generation is kept to tell this record from a later one in the same slot.
        const std::uint32_t generation = _pool.At(slot).generation;
        Complete(slot);
        if (!_pool.Alive(slot, generation)) {
            return;
        }
    }
    KillNow(slot);
}

void TweenPlayer::KillNow(std::uint32_t slot) {
    TweenRecord& r = _pool.At(slot);
    if (!r.alive) {
        return;
    }
    // Marked dead before the parts and onKill are handled, so a nested kill of the same record
    // returns at the check above and any motion still running on it becomes invalid. The parts'
    // onKill callbacks run before the sequence's own.
    _pool.MarkDead(slot);
    r.playing = false;
    if (r.kind == ERecordKind::Sequence) {
        for (const SequenceItem& item : r.items) {
            if (item.kind == EItemKind::Child &&
                _pool.Alive(item.childSlot, item.childGeneration)) {
                KillNow(item.childSlot);
            }
        }
    }
    // The record is dead, so no handle can replace onKill while it runs.
    if (r.onKill) {
        r.onKill();
    }
}

// --- Motion on a record's own timeline --------------------------------------------------------

TweenPlayer::Target TweenPlayer::AdvanceTarget(const TweenRecord& r, float dt) const {
    if (r.duration <= 0.0f) {
        // A loop of no length: all finite loops end at once; an endless one ends a loop a frame.
        if (r.loops < 0) {
            return Target{r.loop + 1, 0.0f, false};
        }
        return Target{r.loops - 1, r.duration, true};
    }
    if (r.time + dt < r.duration) {
        return Target{r.loop, r.time + dt, false};  // the usual frame: inside the current loop
    }
    // Double precision so that a long step over many loops lands on the right loop.
    const double total = static_cast<double>(r.time) + static_cast<double>(dt);
    // With duration 1, time 0.75 and dt 2.5, the total is 3.25: three whole loops and 0.25 into
    // the next. If the tween has only 3 loops, loop index 3 is past the last, so the target
    // becomes the end of loop 2.
    const double wholeLoops = std::floor(total / r.duration);
    std::int64_t loop = r.loop + static_cast<std::int64_t>(wholeLoops);
    float time = static_cast<float>(total - wholeLoops * r.duration);
    time = std::max(time, 0.0f);
    // Rounding back to float can give a time equal to the duration; that counts as the start of
    // the next loop, which keeps the time of an uncompleted target below the duration.
    if (time >= r.duration) {
        time = 0.0f;
        ++loop;
    }
    if (r.loops > 0 && loop >= r.loops) {
        return Target{r.loops - 1, r.duration, true};
    }
    return Target{loop, time, false};
}

// Here pos counts from the start of the part's delay and covers all its loops. With delay 0.5,
// duration 1, 3 loops and pos 2.0, the rest is 1.5, which is loop 1 at time 0.5. ChildLength
// refuses endless parts at layout, so r.loops - 1 is a real last loop.
TweenPlayer::Target TweenPlayer::GotoTarget(TweenRecord& r, float pos, bool atEnd) const {
    // The end is passed as a flag rather than worked out from pos, so rounding in the sums can't
    // leave a part just short of completing.
    if (atEnd) {
        r.delayElapsed = r.delay;
        return Target{r.loops - 1, r.duration, true};
    }
    const float rest = pos - r.delay;
    if (rest <= 0.0f) {
        r.delayElapsed = std::max(pos, 0.0f);
        return Target{0, 0.0f, false};
    }
    r.delayElapsed = r.delay;
    if (r.duration <= 0.0f) {
        return Target{r.loops - 1, r.duration, true};
    }
    const double wholeLoops = std::floor(static_cast<double>(rest) / r.duration);
    std::int64_t loop = static_cast<std::int64_t>(wholeLoops);
    float time = std::max(static_cast<float>(rest - wholeLoops * r.duration), 0.0f);
    if (time >= r.duration) {
        time = 0.0f;
        ++loop;
    }
    if (loop >= r.loops) {
        return Target{r.loops - 1, r.duration, true};
    }
    return Target{loop, time, false};
}

void TweenPlayer::Goto(std::uint32_t slot, float pos, bool atEnd, bool emit) {
    TweenRecord& r = _pool.At(slot);
    bool justStarted = false;
    if (!r.started) {
        // Still inside the delay: the start value is not read yet, so it can still be changed by
        // other parts until the delay has passed.
        if (!atEnd && pos < r.delay) {
            r.delayElapsed = std::max(pos, 0.0f);
            return;
        }
        r.delayElapsed = r.delay;
        if (!Start(slot)) {
            return;
        }
        justStarted = true;
    }
    const Target to = GotoTarget(r, pos, atEnd);
    // A finished part moves again only when its sequence goes back to a point before its end, as
    // in a yoyo loop or a rewind.
    if (r.complete) {
        if (!to.completes) {
            MoveBackward(slot, to);
        }
        return;
    }
    // Positions compare by loop first and then by time. An equal position does nothing, unless the
    // part has just started and still has to write its first value.
    const bool ahead = to.completes || to.loop > r.loop || (to.loop == r.loop && to.time > r.time);
    const bool behind = to.loop < r.loop || (to.loop == r.loop && to.time < r.time);
    if (ahead || justStarted) {
        MoveForward(slot, to, emit);
    } else if (behind) {
        MoveBackward(slot, to);
    }
}

void TweenPlayer::MoveForward(std::uint32_t slot, Target to, bool emit) {
    TweenRecord& r = _pool.At(slot);
    const Guard g = Enter(slot);
    // Each loop passed on the way ends on its own end value before its OnStepComplete.
    while (r.loop < to.loop) {
        if (!ApplyAt(g, r.loop, r.duration, emit)) {
            return;
        }
        if (emit && !Fire(g, &TweenRecord::onStepComplete)) {
            return;
        }
        ++r.loop;
        r.time = 0.0f;
        // A sequence must reset its parts before the next loop's time is applied; a value tween
        // has nothing to reset.
        if (r.kind == ERecordKind::Sequence && !BeginLoop(g)) {
            return;
        }
    }
    r.time = to.time;
    // onUpdate fires once for the whole move, however many loops it passed.
    if (!ApplyAt(g, r.loop, r.time, emit) || (emit && !Fire(g, &TweenRecord::onUpdate))) {
        return;
    }
    if (!to.completes) {
        return;
    }
    // Set before the callbacks, so a Complete called from one of them returns at once instead of
    // running the end again.
    r.complete = true;
    if (emit && (!Fire(g, &TweenRecord::onStepComplete) || !Fire(g, &TweenRecord::onComplete))) {
        return;
    }
    // Parts of a sequence are not killed on completion, because the sequence may still have to
    // play them backwards or again in a later loop.
    if (r.IsTopLevel() && r.autoKill && r.complete) {
        KillNow(slot);
    }
}

// Goes straight to the target without visiting the loops in between, and fires nothing. Clearing
// complete lets the record finish again when time next runs forwards.
void TweenPlayer::MoveBackward(std::uint32_t slot, Target to) {
    TweenRecord& r = _pool.At(slot);
    const Guard g = Enter(slot);
    r.complete = false;
    r.loop = to.loop;
    r.time = to.time;
    ApplyAt(g, r.loop, r.time, false);
}

bool TweenPlayer::ApplyAt(const Guard& g, std::int64_t loop, float time, bool emit) {
    TweenRecord& r = *g.record;
    // A record of no length has no fraction to compute and counts as being at its end.
    float x = r.duration > 0.0f ? std::clamp(time / r.duration, 0.0f, 1.0f) : 1.0f;
    // Odd yoyo loops run back: in loop 1 with duration 2, time 0.5 gives 0.25, which becomes 0.75
    // before the ease is applied.
    if (r.loopType == ELoopType::Yoyo && loop % 2 != 0) {
        x = 1.0f - x;
    }
    const float p = r.ease == EEase::Custom ? r.customEase(x) : Evaluate(r.ease, x);
    // A custom ease is the caller's code and may kill or restart the tween, so the record is
    // checked before anything is written.
    if (!Valid(g)) {
        return false;
    }
    if (r.kind == ERecordKind::Value) {
        r.channel.Get()->Apply(p, r.snapping);
        return Valid(g);
    }
    // An overshooting ease on a sequence holds its timeline at the ends.
    return SetSequenceTime(g, std::clamp(p * r.duration, 0.0f, r.duration), emit);
}

// --- The sequence timeline --------------------------------------------------------------------

bool TweenPlayer::SetSequenceTime(const Guard& g, float t, bool emit) {
    TweenRecord& r = *g.record;
    const float current = r.sequenceTime;
    const std::vector<float>& stops = r.boundaries;
    // A long step stops at every start and end in between, so that each part reaches its end
    // value and fires its callbacks before a later part starts from it.
    if (t > current) {
        // Both ends are left out of the walk: the current time was already handled and t is
        // handled by the last step. With parts at 0 to 1 and 1 to 2, going from 0.5 to 1.5 steps
        // at 1, where the first part ends and the second starts from its result, and then at 1.5.
        auto it = std::upper_bound(stops.begin(), stops.end(), current);
        for (; it != stops.end() && *it < t; ++it) {
            if (!StepItems(g, *it, true, emit)) {
                return false;
            }
        }
    } else if (t < current) {
        auto index = std::lower_bound(stops.begin(), stops.end(), current) - stops.begin();
        for (; index > 0 && stops[index - 1] > t; --index) {
            if (!StepItems(g, stops[index - 1], false, emit)) {
                return false;
            }
        }
    }
    // Standing still counts as forwards, so the parts at time 0 start on the sequence's first
    // step.
    return StepItems(g, t, t >= current, emit);
}

bool TweenPlayer::StepItems(const Guard& g, float t, bool forward, bool emit) {
    TweenRecord& r = *g.record;
    r.sequenceTime = t;
    const std::size_t count = r.order.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Forwards in start order; backwards in reverse, so that of two parts on one value the
        // earlier one has the last word.
        SequenceItem& item = r.items[r.order[forward ? i : count - 1 - i]];
        // The order is sorted by start, so no later entry can have begun either. Going backwards
        // there is no such exit, since parts starting after t must be put back to their start.
        if (forward && item.start > t) {
            break;
        }
        if (item.kind == EItemKind::Callback) {
            // StepItems runs at many times within one loop, so the flag keeps a callback to one
            // call per loop. It is set before the call and cleared when the sequence starts,
            // restarts or begins a loop.
            if (forward && emit && !item.fired) {
                item.fired = true;
                if (item.callback) {
                    item.callback();
                    if (!Valid(g)) {
                        return false;
                    }
                }
            }
            continue;
        }
        if (item.kind != EItemKind::Child || !_pool.Alive(item.childSlot, item.childGeneration)) {
            continue;
        }
        const TweenRecord& child = _pool.At(item.childSlot);
        const bool atEnd = t >= item.end;
        // A finished part at or past its end has nothing left to do, and a part that never started
        // has nothing to undo when going backwards.
        if ((atEnd && child.complete) || (!forward && !child.started)) {
            continue;
        }
        // For a part starting at 2 with length 1, t 2.25 gives position 0.25; going back to t 1.5
        // gives -0.5, held at 0, which restores its start.
        Goto(item.childSlot, atEnd ? item.length : std::max(t - item.start, 0.0f), atEnd,
             emit && forward);
        if (!Valid(g)) {
            return false;
        }
    }
    return true;
}

bool TweenPlayer::BeginLoop(const Guard& g) {
    TweenRecord& r = *g.record;
    for (SequenceItem& item : r.items) {
        item.fired = false;
    }
    // A Restart loop plays from the beginning again, so the parts go back first. A Yoyo loop
    // continues from the end, where the timeline already stands.
    return r.loopType == ELoopType::Restart ? Rewind(g) : true;
}

bool TweenPlayer::Rewind(const Guard& g) {
    TweenRecord& r = *g.record;
    for (auto it = r.order.rbegin(); it != r.order.rend(); ++it) {
        const SequenceItem& item = r.items[*it];
        if (item.kind == EItemKind::Child && _pool.Alive(item.childSlot, item.childGeneration) &&
            _pool.At(item.childSlot).started) {
            // The move is silent, and the parts stay started, so they replay from the start values
            // they captured the first time.
            Goto(item.childSlot, 0.0f, false, false);
            if (!Valid(g)) {
                return false;
            }
        }
    }
    r.sequenceTime = 0.0f;
    return true;
}

float TweenPlayer::ChildLength(const SequenceItem& item) {
    if (!_pool.Alive(item.childSlot, item.childGeneration)) {
        return 0.0f;  // killed before its sequence started: the part drops out of the timeline
    }
    TweenRecord& child = _pool.At(item.childSlot);
    if (child.loops < 0) {
        throw std::logic_error(
            "Sequence: a tween with endless loops can't be part of a sequence, which has to end; "
            "give it a loop count, or run it on its own");
    }
    // A nested sequence is laid out first, since its duration is only known afterwards.
    const float duration =
        child.kind == ERecordKind::Sequence ? Layout(item.childSlot) : child.duration;
    // The delay runs once, not per loop: delay 0.5, duration 2 and 3 loops give 6.5.
    return child.delay + duration * static_cast<float>(child.loops);
}

float TweenPlayer::Layout(std::uint32_t slot) {
    TweenRecord& r = _pool.At(slot);
    float end = 0.0f;
    float lastStart = 0.0f;
    // Parts are placed in the order they were added. Append 2 s, Join 1 s, Append 1 s gives starts
    // 0, 0 and 2; a Prepend of 0.5 s then shifts these to 0.5, 0.5 and 2.5 and takes 0 itself, for
    // a length of 3.5.
    for (std::size_t i = 0; i < r.items.size(); ++i) {
        SequenceItem& item = r.items[i];
        item.length = item.kind == EItemKind::Child      ? ChildLength(item)
                      : item.kind == EItemKind::Interval ? item.intervalLength
                                                         : 0.0f;
        switch (item.placement) {
            case EPlacement::Append:
                item.start = end;
                break;
            case EPlacement::Join:
                item.start = lastStart;
                break;
            case EPlacement::Insert:
                item.start = item.insertTime;
                break;
            case EPlacement::Prepend:
                for (std::size_t j = 0; j < i; ++j) {
                    r.items[j].start += item.length;
                }
                item.start = 0.0f;
                end += item.length;
                break;
        }
        lastStart = item.start;
        // The larger value is kept, so a short joined or inserted part does not pull the next
        // Append back.
        end = std::max(end, item.start + item.length);
    }
    r.boundaries.clear();
    float duration = 0.0f;
    for (SequenceItem& item : r.items) {
        // Ends are set in a second pass because a later Prepend may still shift a start.
        item.end = item.start + item.length;
        duration = std::max(duration, item.end);
        r.boundaries.push_back(item.start);
        r.boundaries.push_back(item.end);
    }
    // SetSequenceTime searches this list by bisection, so it must be sorted; without duplicates
    // each time is stepped only once.
    std::sort(r.boundaries.begin(), r.boundaries.end());
    r.boundaries.erase(std::unique(r.boundaries.begin(), r.boundaries.end()), r.boundaries.end());
    // A stable insertion sort rather than std::stable_sort, which takes a temporary buffer from
    // the heap on every sequence start; sequences hold a handful of parts.
    r.order.resize(r.items.size());
    std::iota(r.order.begin(), r.order.end(), 0u);
    for (std::size_t i = 1; i < r.order.size(); ++i) {
        const std::uint32_t moving = r.order[i];
        std::size_t j = i;
        // The strict comparison keeps parts with equal starts in the order they were added: starts
        // 1, 0, 0 give the order 1, 2, 0.
        for (; j > 0 && r.items[r.order[j - 1]].start > r.items[moving].start; --j) {
            r.order[j] = r.order[j - 1];
        }
        r.order[j] = moving;
    }
    r.duration = duration;
    return duration;
}

}  // namespace kit::tween::detail
