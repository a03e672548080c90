#pragma once
// Handles to tweens owned by a TweenManager. A handle is a small value (manager, slot,
// generation) that reads as dead once its tween is killed or has completed and been auto-killed:
// queries then answer false, Kill/Complete/Pause/Play/Restart do nothing, and setters throw,
// because configuring a tween that has ended is a mistake. A handle must not outlive its manager.
//
// Setters return the handle, so a tween is configured in one expression:
//   tweens.To(get, set, 1.0f, 0.5f).SetEase(EEase::OutBack).SetLoops(2, ELoopType::Yoyo);

#include <cstdint>

#include "kit/tween/Ease.h"
#include "kit/tween/TweenRecord.h"

namespace kit::tween {

class TweenManager;
class Sequence;

template <class Self>
class TweenHandleBase {
public:
    /// True until the tween is killed (also by auto-kill when it completes).
    bool IsActive() const;
    /// True while it is active, not paused, not complete (and its sequence, if any, is playing).
    bool IsPlaying() const;
    /// True once it reached its end; only observable with SetAutoKill(false) or inside callbacks.
    bool IsComplete() const;
    /// Seconds of one loop, or of every loop (infinity when endless); the delay is not included.
    float Duration(bool includeLoops = false) const;
    /// The loop count: -1 for endless.
    int Loops() const;
    /// The object the tween belongs to (see TweenManager::KillTweensOf), or null.
    const void* Target() const;

    /// Sets a built-in ease; value tweens start with DefaultEase, sequences with Linear.
    Self SetEase(EEase ease) const;
    /// Sets a custom curve from normalised time to progress.
    Self SetEase(EaseFunction curve) const;
    /// Plays count loops (-1: endless); set before the tween starts.
    Self SetLoops(int count, ELoopType type = ELoopType::Restart) const;
    /// Waits this many seconds before starting (once, not before every loop); set before start.
    Self SetDelay(float seconds) const;
    /// With autoKill (the default) a completed top-level tween dies at once; without it the
    /// tween stays, complete, until killed, and can be replayed with Restart.
    Self SetAutoKill(bool autoKill) const;
    /// Rounds every written value to whole numbers (off by default). Value tweens only.
    Self SetSnapping(bool snapping) const;
    /// Ties the tween to an object, so that KillTweensOf(object) finds it.
    Self SetTarget(const void* target) const;

    /// Called once, when the tween starts (after its delay, once its start value is read).
    Self OnStart(TweenCallback fn) const;
    /// Called after every frame's new value is written.
    Self OnUpdate(TweenCallback fn) const;
    /// Called at the end of every loop, the last one included.
    Self OnStepComplete(TweenCallback fn) const;
    /// Called when the tween reaches its end; not when it is killed without completing.
    Self OnComplete(TweenCallback fn) const;
    /// Called when the tween dies, whether killed or auto-killed after completing.
    Self OnKill(TweenCallback fn) const;

    /// Kills the tween: the value stays where it is and OnComplete is not called, unless
    /// complete is true, which jumps to the end first. A tween inside a sequence drops out of it.
    void Kill(bool complete = false) const;
    /// Jumps to the end (of the last loop; of the current loop when endless) and fires
    /// OnComplete; the parts of a sequence pass through their ends in order.
    void Complete() const;
    void Pause() const;
    void Play() const;
    /// Back to the start value and the start of the delay, then plays; the start value is the
    /// one read when the tween first started.
    void Restart() const;

    bool operator==(const TweenHandleBase&) const = default;

protected:
    TweenHandleBase() = default;
    TweenHandleBase(TweenManager* manager, std::uint32_t slot, std::uint32_t generation)
        : _manager(manager), _slot(slot), _generation(generation) {}

    detail::TweenRecord* Find() const;
    detail::TweenRecord& Require(const char* operation) const;
    /// Throws when a tween inside a sequence is asked to play on its own.
    detail::TweenRecord& RequireTopLevel(const char* operation) const;
    Self Me() const { return static_cast<const Self&>(*this); }

    TweenManager* _manager = nullptr;
    std::uint32_t _slot = detail::NoSlot;
    std::uint32_t _generation = 0;

    friend class TweenManager;
};

/// A handle to a value tween or, through conversion, to any sequence.
class Tween : public TweenHandleBase<Tween> {
public:
    /// An empty handle: never active.
    Tween() = default;

private:
    Tween(TweenManager* manager, std::uint32_t slot, std::uint32_t generation)
        : TweenHandleBase(manager, slot, generation) {}

    friend class TweenManager;
    friend class Sequence;
};

extern template class TweenHandleBase<Tween>;

}  // namespace kit::tween
