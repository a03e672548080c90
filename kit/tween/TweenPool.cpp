/*
 * Hands out tween records by slot number and recycles them through two lists. A slot goes from
 * Acquire to MarkDead, waits in _dead until ReclaimDead resets it, and then sits in _free for the
 * next Acquire; ReleaseUnused skips the wait. Both ways out of use raise the generation, which
 * Find compares with the caller's, so an old slot and generation pair stays invalid after the slot
 * is reused.
 */
#include "kit/tween/TweenPool.h"

#include <stdexcept>

namespace kit::tween::detail {

std::uint32_t TweenPool::Acquire(ERecordKind kind) {
    std::uint32_t slot = NoSlot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        // NoSlot is the largest 32-bit value and means "none", so the last usable index is NoSlot
        // - 1.
        if (_records.size() >= NoSlot) {
            throw std::length_error("TweenPool: too many tweens alive at once");
        }
        slot = static_cast<std::uint32_t>(_records.size());
        _records.emplace_back();
    }
    TweenRecord& r = _records[slot];
    r.inUse = true;
    r.alive = true;
    r.kind = kind;
    // Only these fields need setting: a new record has its defaults, and Reset restored the others
    // on a reused one.
    r.ease = kind == ERecordKind::Sequence ? DefaultSequenceEase : DefaultEase;
    return slot;
}

void TweenPool::ReleaseUnused(std::uint32_t slot) {
    TweenRecord& r = _records[slot];
    ++r.generation;
    Reset(r);
    _free.push_back(slot);
}

void TweenPool::MarkDead(std::uint32_t slot) {
    TweenRecord& r = _records[slot];
    r.alive = false;
    // A handle taken at generation 0 stops matching here, and still fails once the slot is live
    // again at generation 1.
    ++r.generation;
    _dead.push_back(slot);
}

void TweenPool::ReclaimDead() {
    for (const std::uint32_t slot : _dead) {
        Reset(_records[slot]);
        _free.push_back(slot);
    }
    _dead.clear();
}

TweenRecord* TweenPool::Find(std::uint32_t slot, std::uint32_t generation) {
    if (slot >= _records.size()) {
        return nullptr;
    }
    TweenRecord& r = _records[slot];
    return r.alive && r.generation == generation ? &r : nullptr;
}

const TweenRecord* TweenPool::Find(std::uint32_t slot, std::uint32_t generation) const {
    if (slot >= _records.size()) {
        return nullptr;
    }
    const TweenRecord& r = _records[slot];
    return r.alive && r.generation == generation ? &r : nullptr;
}

void TweenPool::Reset(TweenRecord& r) {
    // Field by field rather than assigning a fresh record: the generation must survive, and the
    // vectors keep their capacity so that a reused record allocates nothing.
    r.inUse = false;
    r.alive = false;
    r.kind = ERecordKind::Value;
    r.parent = NoSlot;
    r.target = nullptr;
    r.duration = 0.0f;
    r.delay = 0.0f;
    r.loops = 1;
    r.loopType = ELoopType::Restart;
    r.ease = DefaultEase;
    r.customEase = nullptr;
    r.autoKill = true;
    r.snapping = false;
    r.playing = true;
    r.started = false;
    r.complete = false;
    r.delayElapsed = 0.0f;
    r.loop = 0;
    r.time = 0.0f;
    r.epoch = 0;
    r.channel.Reset();
    r.onStart = nullptr;
    r.onUpdate = nullptr;
    r.onStepComplete = nullptr;
    r.onComplete = nullptr;
    r.onKill = nullptr;
    r.items.clear();
    r.order.clear();
    r.boundaries.clear();
    r.sequenceTime = 0.0f;
}

}  // namespace kit::tween::detail
