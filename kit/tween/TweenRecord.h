#pragma once
// The pooled state of one tween or sequence. Records are owned by the TweenManager's pool and
// reached by callers only through generation-checked handles (Tween, Sequence).

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "kit/tween/Ease.h"
#include "kit/tween/TweenChannel.h"

namespace kit::tween {

enum class ELoopType {
    /// Every loop starts again from the start value.
    Restart,
    /// Every other loop plays backwards, so the value goes back and forth.
    Yoyo,
};

using TweenCallback = std::function<void()>;

namespace detail {

inline constexpr std::uint32_t NoSlot = std::numeric_limits<std::uint32_t>::max();

enum class ERecordKind { Value, Sequence };

enum class EItemKind { Child, Interval, Callback };

enum class EPlacement { Append, Join, Insert, Prepend };

/// One part of a sequence's timeline. Start, length and end are laid out when the sequence starts.
struct SequenceItem {
    EItemKind kind = EItemKind::Interval;
    EPlacement placement = EPlacement::Append;
    float insertTime = 0.0f;
    float intervalLength = 0.0f;
    std::uint32_t childSlot = NoSlot;
    std::uint32_t childGeneration = 0;
    TweenCallback callback;
    float start = 0.0f;
    float length = 0.0f;
    float end = 0.0f;
    bool fired = false;
};

struct TweenRecord {
    // The fields a frame touches come first, then the value channel, then the cold ones, so that
    // moving a tween on reads as few cache lines as possible.

    // Identity. The generation grows when the record dies, so old handles read as dead.
    std::uint32_t generation = 0;
    // Grows whenever something takes over the play state (a jump, a restart), so that a motion
    // interrupted by one of its own callbacks knows to stop.
    std::uint32_t epoch = 0;
    std::uint32_t parent = NoSlot;
    bool inUse = false;
    bool alive = false;
    ERecordKind kind = ERecordKind::Value;

    // Play state: delay spent, then the current loop and the time inside it.
    bool playing = true;
    bool started = false;
    bool complete = false;
    bool autoKill = true;
    bool snapping = false;
    ELoopType loopType = ELoopType::Restart;
    EEase ease = DefaultEase;
    int loops = 1;
    float duration = 0.0f;
    float delay = 0.0f;
    float delayElapsed = 0.0f;
    float time = 0.0f;
    std::int64_t loop = 0;
    const void* target = nullptr;

    ChannelSlot channel;

    TweenCallback onUpdate;
    TweenCallback onStepComplete;
    TweenCallback onComplete;
    TweenCallback onStart;
    TweenCallback onKill;
    EaseFunction customEase;

    // Sequences: the parts in the order given, their indices sorted by start time, every distinct
    // start and end time (the points a long step must stop at), and the timeline position.
    std::vector<SequenceItem> items;
    std::vector<std::uint32_t> order;
    std::vector<float> boundaries;
    float sequenceTime = 0.0f;

    bool IsTopLevel() const { return parent == NoSlot; }
};

}  // namespace detail
}  // namespace kit::tween
