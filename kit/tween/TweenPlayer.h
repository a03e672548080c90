#pragma once
// The timing of tweens and sequences: delays, loops, eases, the sequence timeline and the order
// in which values and callbacks happen when one frame covers a long stretch of time.
//
// A top-level record is moved on by a frame's dt (Advance); a record inside a sequence is moved
// to a position on its own timeline by its sequence (Goto), forwards or backwards. Callbacks fire
// only while time moves forwards. After every callback a motion checks that its record is still
// alive and that nobody took over its play state (the epoch), and stops otherwise.

#include <cstdint>

#include "kit/tween/TweenPool.h"

namespace kit::tween::detail {

class TweenPlayer {
public:
    explicit TweenPlayer(TweenPool& pool) : _pool(pool) {}

    /// Moves a top-level record on by dt seconds.
    void Advance(std::uint32_t slot, float dt);
    /// Jumps to the end (of the last loop; of the current loop when endless), firing OnComplete.
    void Complete(std::uint32_t slot);
    /// Back to the start value and the start of the delay, playing.
    void Restart(std::uint32_t slot);
    /// Kills a record and, for a sequence, its parts; completes it first when asked.
    void Kill(std::uint32_t slot, bool complete);
    /// Places a sequence's parts on its timeline and returns the length of one loop.
    float Layout(std::uint32_t slot);

private:
    /// A record as a motion found it; records never move, so the pointer stays good.
    struct Guard {
        TweenRecord* record = nullptr;
        std::uint32_t slot = NoSlot;
        std::uint32_t generation = 0;
        std::uint32_t epoch = 0;
    };
    struct Target {
        std::int64_t loop = 0;
        float time = 0.0f;
        bool completes = false;
    };

    Guard Enter(std::uint32_t slot);
    static bool Valid(const Guard& g) {
        return g.record->alive && g.record->generation == g.generation &&
               g.record->epoch == g.epoch;
    }
    bool Fire(const Guard& g, TweenCallback TweenRecord::*callback);
    bool Start(std::uint32_t slot);
    void KillNow(std::uint32_t slot);

    Target AdvanceTarget(const TweenRecord& r, float dt) const;
    Target GotoTarget(TweenRecord& r, float pos, bool atEnd) const;
    void Goto(std::uint32_t slot, float pos, bool atEnd, bool emit);
    void MoveForward(std::uint32_t slot, Target to, bool emit);
    void MoveBackward(std::uint32_t slot, Target to);
    bool ApplyAt(const Guard& g, std::int64_t loop, float time, bool emit);

    bool SetSequenceTime(const Guard& g, float t, bool emit);
    bool StepItems(const Guard& g, float t, bool forward, bool emit);
    bool BeginLoop(const Guard& g);
    bool Rewind(const Guard& g);
    float ChildLength(const SequenceItem& item);

    TweenPool& _pool;
};

}  // namespace kit::tween::detail
