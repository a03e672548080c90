#pragma once
// Owns and runs every tween of the program. The frame loop calls Update once per frame with the
// real (unscaled) frame time; tweens know nothing of a game's pause and keep running through it.
//
// A value tween reads its start value through its getter when it starts, that is on its first
// Update after creation (after its delay, if it has one), not when it is created: whatever moves
// the value in between is taken into account, and inside a sequence a tween starts from where
// the parts before it left the value. Tweens made during an Update (from a callback) first move
// on the next Update. Records are pooled and reused; in steady state neither running nor making
// tweens allocates, as long as getters and setters are small (a few pointers) and callbacks fit
// std::function's small buffer.
//
// Helpers for concrete types are one-liners on top of To, e.g. beside an engine type:
//   Tween DOMove(TweenManager& m, Transform& t, Vector3 to, float s) {
//       return m.To(&t, [&t] { return t.Position(); }, [&t](Vector3 p) { t.SetPosition(p); },
//                   to, s);
//   }

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "kit/tween/Sequence.h"
#include "kit/tween/Tween.h"
#include "kit/tween/TweenChannel.h"
#include "kit/tween/TweenPlayer.h"
#include "kit/tween/TweenPool.h"
#include "kit/tween/ValueTraits.h"

namespace kit::tween {

namespace detail {
template <class Getter>
using ValueOf = std::remove_cvref_t<std::invoke_result_t<Getter&>>;
}  // namespace detail

class TweenManager {
public:
    TweenManager();
    /// Destroys every tween without calling any callback (their owners are going away too).
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// A tween that moves a value from where getter reads it at the start to end over duration
    /// seconds, writing every frame's value through setter. The value type needs a Lerper.
    template <class Getter, class Setter>
    Tween To(Getter getter, Setter setter, const detail::ValueOf<Getter>& end, float duration) {
        return To(nullptr, std::move(getter), std::move(setter), end, duration);
    }
    /// The same, tied to target (see KillTweensOf).
    template <class Getter, class Setter>
    Tween To(const void* target, Getter getter, Setter setter, const detail::ValueOf<Getter>& end,
             float duration);

    /// A tween that turns a rotation to end along the shortest arc. The type needs a Slerper
    /// (built in for quaternion-like types with float x, y, z, w).
    template <class Getter, class Setter>
    Tween ToRotation(Getter getter, Setter setter, const detail::ValueOf<Getter>& end,
                     float duration) {
        return ToRotation(nullptr, std::move(getter), std::move(setter), end, duration);
    }
    template <class Getter, class Setter>
    Tween ToRotation(const void* target, Getter getter, Setter setter,
                     const detail::ValueOf<Getter>& end, float duration);

    /// An empty sequence, to be filled with Append, Join, Insert and friends.
    Sequence CreateSequence();

    /// Moves every playing tween on by dt seconds (real frame time, >= 0).
    void Update(float dt);

    /// Kills every tween and sequence tied to target (tweens inside sequences too) and returns
    /// how many. Without complete, values stay where they are and no OnComplete fires.
    int KillTweensOf(const void* target, bool complete = false);
    /// Kills every tween and sequence and returns how many.
    int KillAll(bool complete = false);
    /// True if a live tween or sequence is tied to target.
    bool IsTweening(const void* target) const;
    /// Live tweens and sequences run by the manager itself (parts of sequences not counted).
    int ActiveCount() const;

private:
    template <class Self>
    friend class TweenHandleBase;
    friend class Sequence;

    template <class T, class Getter, class Setter, class Blend>
    Tween MakeValueTween(const void* target, Getter getter, Setter setter, const T& end,
                         float duration, const char* operation);

    std::uint32_t AcquireValue(const void* target, float duration, const char* operation);
    Tween Activate(std::uint32_t slot);
    void Reclaim();
    int KillCollected(bool complete);

    // Used by the handles.
    detail::TweenRecord* Find(std::uint32_t slot, std::uint32_t generation);
    detail::TweenRecord& Require(std::uint32_t slot, std::uint32_t generation,
                                 const char* operation);
    bool IsPlaying(std::uint32_t slot) const;
    float Duration(std::uint32_t slot);
    void KillRecord(std::uint32_t slot, std::uint32_t generation, bool complete);
    void CompleteRecord(std::uint32_t slot);
    void RestartRecord(std::uint32_t slot);
    void RequireNotStarted(std::uint32_t slot, const char* operation) const;
    void AddItem(std::uint32_t slot, std::uint32_t generation, detail::SequenceItem item,
                 const Tween* child, const char* operation);

    /// Counts the operations in progress; records die at once but are reclaimed only at zero.
    struct BusyScope {
        explicit BusyScope(TweenManager& m) : manager(m) { ++manager._busy; }
        ~BusyScope() { --manager._busy; }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;
        TweenManager& manager;
    };

    detail::TweenPool _pool;
    detail::TweenPlayer _player;
    std::vector<std::uint32_t> _active;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> _killList;
    int _busy = 0;
    bool _activeDirty = false;
};

template <class Getter, class Setter>
Tween TweenManager::To(const void* target, Getter getter, Setter setter,
                       const detail::ValueOf<Getter>& end, float duration) {
    using T = detail::ValueOf<Getter>;
    static_assert(Lerpable<T>,
                  "TweenManager::To: this value type has no blend; add a free Lerp(a, b, t) "
                  "beside the type or specialise kit::tween::Lerper (kit/tween/ValueTraits.h)");
    static_assert(std::is_invocable_v<Setter&, const T&>,
                  "TweenManager::To: the setter must accept the value type the getter returns");
    return MakeValueTween<T, Getter, Setter, detail::LinearBlend<T>>(
        target, std::move(getter), std::move(setter), end, duration, "TweenManager::To");
}

template <class Getter, class Setter>
Tween TweenManager::ToRotation(const void* target, Getter getter, Setter setter,
                               const detail::ValueOf<Getter>& end, float duration) {
    using T = detail::ValueOf<Getter>;
    static_assert(Slerpable<T>,
                  "TweenManager::ToRotation: this value type is not a rotation; use a quaternion "
                  "with float x, y, z, w or specialise kit::tween::Slerper "
                  "(kit/tween/ValueTraits.h)");
    static_assert(std::is_invocable_v<Setter&, const T&>,
                  "TweenManager::ToRotation: the setter must accept the value type the getter "
                  "returns");
    return MakeValueTween<T, Getter, Setter, detail::RotationBlend<T>>(
        target, std::move(getter), std::move(setter), end, duration, "TweenManager::ToRotation");
}

template <class T, class Getter, class Setter, class Blend>
Tween TweenManager::MakeValueTween(const void* target, Getter getter, Setter setter, const T& end,
                                   float duration, const char* operation) {
    using Channel = detail::TweenChannel<T, Getter, Setter, Blend>;
    const std::uint32_t slot = AcquireValue(target, duration, operation);
    try {
        _pool.At(slot).channel.Emplace<Channel>(std::move(getter), std::move(setter), end);
    } catch (...) {
        _pool.ReleaseUnused(slot);
        throw;
    }
    return Activate(slot);
}

}  // namespace kit::tween
