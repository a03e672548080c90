/*
 * Implements the handle operations shared by Tween and Sequence. A handle holds no tween state:
 * each call looks the record up by slot and generation, then edits it directly or asks the manager
 * to act. Queries and playback controls mostly start with Find, so a dead handle is harmless,
 * while setters start with Require and throw. Setters validate their arguments before writing, so
 * a rejected call leaves the record as it was.
 */
#include "kit/tween/Tween.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "kit/tween/Sequence.h"
#include "kit/tween/TweenManager.h"

namespace kit::tween {

using detail::ERecordKind;
using detail::TweenRecord;

template <class Self>
TweenRecord* TweenHandleBase<Self>::Find() const {
    // Slots are reused, so the generation is what tells this handle's tween from a later one in
    // the same slot.
    return _manager != nullptr ? _manager->Find(_slot, _generation) : nullptr;
}

template <class Self>
TweenRecord& TweenHandleBase<Self>::Require(const char* operation) const {
    // An empty handle is reported separately from a dead one, which the manager detects; the first
    // was never assigned, the second has outlived its tween.
    if (_manager == nullptr) {
        throw std::logic_error(std::string(operation) +
                               ": the handle is empty; take handles from a TweenManager");
    }
    return _manager->Require(_slot, _generation, operation);
}

template <class Self>
TweenRecord& TweenHandleBase<Self>::RequireTopLevel(const char* operation) const {
    TweenRecord& r = Require(operation);
    if (!r.IsTopLevel()) {
        throw std::logic_error(std::string(operation) +
                               ": the tween is part of a sequence, which drives it; control "
                               "the sequence instead");
    }
    return r;
}

template <class Self>
bool TweenHandleBase<Self>::IsActive() const {
    return Find() != nullptr;
}

template <class Self>
bool TweenHandleBase<Self>::IsPlaying() const {
    // The manager's IsPlaying takes just a slot, so Find has to confirm the generation first;
    // otherwise a dead handle could answer for the slot's new owner.
    return Find() != nullptr && _manager->IsPlaying(_slot);
}

template <class Self>
bool TweenHandleBase<Self>::IsComplete() const {
    const TweenRecord* r = Find();
    return r != nullptr && r->complete;
}

template <class Self>
float TweenHandleBase<Self>::Duration(bool includeLoops) const {
    const TweenRecord& r = Require("Tween::Duration");
    const float one = _manager->Duration(_slot);
    if (!includeLoops) {
        return one;
    }
    // A 0.5 s tween with 3 loops gives 1.5. A negative count means endless, and multiplying by -1
    // would give a negative length, hence the separate case.
    return r.loops < 0 ? std::numeric_limits<float>::infinity() : one * static_cast<float>(r.loops);
}

template <class Self>
int TweenHandleBase<Self>::Loops() const {
    return Require("Tween::Loops").loops;
}

template <class Self>
const void* TweenHandleBase<Self>::Target() const {
    const TweenRecord* r = Find();
    // Null can mean a dead handle or a live tween with no target; IsActive tells them apart.
    return r != nullptr ? r->target : nullptr;
}

template <class Self>
Self TweenHandleBase<Self>::SetEase(EEase ease) const {
    TweenRecord& r = Require("Tween::SetEase");
    // Custom without a curve would leave the record naming an ease that Evaluate refuses to
    // compute.
    if (ease == EEase::Custom) {
        throw std::invalid_argument(
            "Tween::SetEase: EEase::Custom needs the curve itself; call SetEase(EaseFunction)");
    }
    r.ease = ease;
    // Drops an earlier custom curve together with whatever it captured, keeping ease and
    // customEase in step.
    r.customEase = nullptr;
    return Me();
}

template <class Self>
Self TweenHandleBase<Self>::SetEase(EaseFunction curve) const {
    TweenRecord& r = Require("Tween::SetEase");
    if (!curve) {
        throw std::invalid_argument("Tween::SetEase: the custom curve is empty");
    }
    r.ease = EEase::Custom;
    r.customEase = std::move(curve);
    return Me();
}

template <class Self>
Self TweenHandleBase<Self>::SetLoops(int count, ELoopType type) const {
    TweenRecord& r = Require("Tween::SetLoops");
    // Leaves -1 and positive counts, which lets Duration treat a negative count as endless.
    if (count == 0 || count < -1) {
        throw std::invalid_argument(
            "Tween::SetLoops: count must be -1 (endless) or at least 1, got " +
            std::to_string(count));
    }
    // Checked after the argument but before the writes, so a tween that is already running keeps
    // both its count and its loop type.
    _manager->RequireNotStarted(_slot, "Tween::SetLoops");
    r.loops = count;
    r.loopType = type;
    return Me();
}

template <class Self>
Self TweenHandleBase<Self>::SetDelay(float seconds) const {
    TweenRecord& r = Require("Tween::SetDelay");
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
        throw std::invalid_argument(
            "Tween::SetDelay: the delay must be a finite number of seconds >= 0, got " +
            std::to_string(seconds));
    }
    _manager->RequireNotStarted(_slot, "Tween::SetDelay");
    r.delay = seconds;
    return Me();
}

template <class Self>
Self TweenHandleBase<Self>::SetAutoKill(bool autoKill) const {
    Require("Tween::SetAutoKill").autoKill = autoKill;
    return Me();
}

template <class Self>
Self TweenHandleBase<Self>::SetSnapping(bool snapping) const {
    TweenRecord& r = Require("Tween::SetSnapping");
    // Only switching snapping on is tested; switching it off is accepted for sequences and for
    // unroundable types.
    if (snapping && r.kind == ERecordKind::Sequence) {
        throw std::invalid_argument(
            "Tween::SetSnapping: a sequence has no value of its own; set snapping on its tweens");
    }
    // Has to follow the sequence test, because it dereferences the channel and CreateSequence puts
    // none into its record.
    if (snapping && !r.channel.Get()->CanSnap()) {
        throw std::invalid_argument(
            "Tween::SetSnapping: values of this type can't be rounded (colours and rotations "
            "have no whole-number form); specialise kit::tween::Snapper or leave snapping off");
    }
    r.snapping = snapping;
    return Me();
}

template <class Self>
Self TweenHandleBase<Self>::SetTarget(const void* target) const {
    Require("Tween::SetTarget").target = target;
    return Me();
}

template <class Self>
Self TweenHandleBase<Self>::OnStart(TweenCallback fn) const {
    // Each event has a single callback, so a second call replaces the first, and an empty function
    // clears it.
    Require("Tween::OnStart").onStart = std::move(fn);
    return Me();
}

template <class Self>
Self TweenHandleBase<Self>::OnUpdate(TweenCallback fn) const {
    Require("Tween::OnUpdate").onUpdate = std::move(fn);
    return Me();
}

template <class Self>
Self TweenHandleBase<Self>::OnStepComplete(TweenCallback fn) const {
    Require("Tween::OnStepComplete").onStepComplete = std::move(fn);
    return Me();
}

template <class Self>
Self TweenHandleBase<Self>::OnComplete(TweenCallback fn) const {
    Require("Tween::OnComplete").onComplete = std::move(fn);
    return Me();
}

template <class Self>
Self TweenHandleBase<Self>::OnKill(TweenCallback fn) const {
    Require("Tween::OnKill").onKill = std::move(fn);
    return Me();
}

template <class Self>
void TweenHandleBase<Self>::Kill(bool complete) const {
    if (_manager != nullptr) {
        // Needs neither Find nor RequireTopLevel: KillRecord checks the generation itself, and
        // parts of a sequence may be killed individually.
        _manager->KillRecord(_slot, _generation, complete);
    }
}

template <class Self>
void TweenHandleBase<Self>::Complete() const {
    // Dead handles return quietly, but a live part of a sequence throws from RequireTopLevel.
    // CompleteRecord receives only the slot, so both checks must be made here.
    if (Find() != nullptr) {
        RequireTopLevel("Tween::Complete");
        _manager->CompleteRecord(_slot);
    }
}

template <class Self>
void TweenHandleBase<Self>::Pause() const {
    if (Find() != nullptr) {
        // Flips just the flag; elapsed time and value stay put, so Play continues from the same
        // point.
        RequireTopLevel("Tween::Pause").playing = false;
    }
}

template <class Self>
void TweenHandleBase<Self>::Play() const {
    if (Find() != nullptr) {
        RequireTopLevel("Tween::Play").playing = true;
    }
}

template <class Self>
void TweenHandleBase<Self>::Restart() const {
    if (Find() != nullptr) {
        RequireTopLevel("Tween::Restart");
        _manager->RestartRecord(_slot);
    }
}

// The member bodies exist only here, and the headers declare these instantiations extern. Another
// handle type built on the base needs its own line, or its calls will not link.
template class TweenHandleBase<Tween>;
template class TweenHandleBase<Sequence>;

}  // namespace kit::tween
