/*
 * Owns the tweens and drives them frame by frame. Records live in a pool and are named by slot;
 * _active lists the slots Update should advance, and the player does the actual advancing, killing
 * and completing. Creation acquires a record and then activates it, while adding a tween to a
 * sequence gives it a parent, which takes it out of direct updates. Callbacks can re-enter the
 * manager, so _busy marks running operations, and cleanup of dead records and stale list entries
 * waits until none is running.
 */
#include "kit/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace kit::tween {

using detail::ERecordKind;
using detail::TweenRecord;

TweenManager::TweenManager() : _player(_pool) {}

TweenManager::~TweenManager() = default;

Sequence TweenManager::CreateSequence() {
    const std::uint32_t slot = _pool.Acquire(ERecordKind::Sequence);
    const Tween handle = Activate(slot);
    // Activate returns a plain Tween, so its slot and generation are wrapped again as a Sequence
    // handle to the same record.
    return Sequence(this, handle._slot, handle._generation);
}

std::uint32_t TweenManager::AcquireValue(const void* target, float duration,
                                         const char* operation) {
    // Tested before Acquire, so a bad duration throws without taking a slot. The negated form also
    // catches NaN; zero is a valid duration.
    if (!(duration >= 0.0f) || !std::isfinite(duration)) {
        throw std::invalid_argument(std::string(operation) +
                                    ": duration must be a finite number of seconds >= 0, got " +
                                    std::to_string(duration));
    }
    const std::uint32_t slot = _pool.Acquire(ERecordKind::Value);
    TweenRecord& r = _pool.At(slot);
    r.target = target;
    r.duration = duration;
    return slot;
}

// Separate from acquiring, so a record can be filled in before it is listed for Update. The
// generation is read now to tie the handle to this use of the slot.
Tween TweenManager::Activate(std::uint32_t slot) {
    _active.push_back(slot);
    return Tween(this, slot, _pool.At(slot).generation);
}

void TweenManager::Update(float dt) {
    // A nested tick would advance tweens in the middle of another operation, so it is refused
    // while _busy is raised.
    if (_busy > 0) {
        throw std::logic_error(
            "TweenManager::Update: called from inside a tween callback or tween operation; tick "
            "the manager once per frame from the frame loop only");
    }
    if (!(dt >= 0.0f) || !std::isfinite(dt)) {
        throw std::invalid_argument(
            "TweenManager::Update: dt must be a finite number of seconds >= 0, got " +
            std::to_string(dt));
    }
    // Clears what died or joined a sequence since the last frame, before the list is counted and
    // walked.
    Reclaim();
    {
        BusyScope busy(*this);
        // Only the tweens that existed when the frame began; those made by callbacks wait for
        // the next frame.
        const std::size_t count = _active.size();
        // Walks by index because a callback may create tweens, and push_back can reallocate
        // _active and invalidate iterators.
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t slot = _active[i];
            const TweenRecord& r = _pool.At(slot);
            // Tested for each slot at its turn, since a callback earlier in this loop may have
            // killed the tween or put it into a sequence.
            if (r.alive && r.IsTopLevel()) {
                _player.Advance(slot, dt);
            }
        }
    }
    // Stands outside the scope above: inside it _busy would still be raised, and Reclaim would
    // return without doing anything.
    Reclaim();
}

void TweenManager::Reclaim() {
    // The dirty flag is needed besides HasDead, because a tween moved into a sequence leaves a
    // stale entry although nothing died.
    if (_busy > 0 || (!_pool.HasDead() && !_activeDirty)) {
        return;
    }
    // Both cleanups belong in one pass. If a freed slot were acquired again while its old entry
    // was still listed, it would appear twice and be advanced twice a frame.
    _pool.ReclaimDead();
    std::erase_if(_active, [this](std::uint32_t slot) {
        const TweenRecord& r = _pool.At(slot);
        return !r.alive || !r.IsTopLevel();
    });
    _activeDirty = false;
}

int TweenManager::KillTweensOf(const void* target, bool complete) {
    if (target == nullptr) {
        throw std::invalid_argument(
            "TweenManager::KillTweensOf: target is null; use KillAll to stop every tween");
    }
    _killList.clear();
    // Scans the whole pool rather than _active, so that parts inside sequences are found too.
    for (std::uint32_t slot = 0; slot < _pool.Size(); ++slot) {
        const TweenRecord& r = _pool.At(slot);
        if (r.alive && r.target == target) {
            _killList.emplace_back(slot, r.generation);
        }
    }
    return KillCollected(complete);
}

int TweenManager::KillAll(bool complete) {
    _killList.clear();
    for (const std::uint32_t slot : _active) {
        const TweenRecord& r = _pool.At(slot);
        // Collects top-level records only, so a sequence counts as one in the result, whatever it
        // contains.
        if (r.alive && r.IsTopLevel()) {
            _killList.emplace_back(slot, r.generation);
        }
    }
    return KillCollected(complete);
}

int TweenManager::KillCollected(bool complete) {
    // The list is taken before anything dies, so tweens made by OnComplete or OnKill callbacks
    // during the kill survive it. Swapped out because a callback may kill again.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> victims;
    victims.swap(_killList);
    BusyScope busy(*this);
    int killed = 0;
    for (const auto& [slot, generation] : victims) {
        // An earlier kill, or a callback it ran, may have ended this victim already. The
        // generation check skips it, even if its slot has a new owner, and leaves it out of the
        // count.
        if (_pool.Alive(slot, generation)) {
            _player.Kill(slot, complete);
            ++killed;
        }
    }
    victims.clear();
    // Hands the larger buffer back to _killList, so that later kills can collect without
    // allocating. It was cleared first, so no old victims come back with it.
    if (_killList.capacity() < victims.capacity()) {
        _killList.swap(victims);
    }
    return killed;
}

bool TweenManager::IsTweening(const void* target) const {
    if (target == nullptr) {
        return false;
    }
    for (std::uint32_t slot = 0; slot < _pool.Size(); ++slot) {
        const TweenRecord& r = _pool.At(slot);
        // Looks at alive alone, so paused tweens count, as do completed ones kept by
        // SetAutoKill(false), and parts of sequences.
        if (r.alive && r.target == target) {
            return true;
        }
    }
    return false;
}

int TweenManager::ActiveCount() const {
    // The list's size would be too high between cleanups. After creating two tweens and a sequence
    // and appending one tween to it, _active holds 3 entries, but the count is 2.
    return static_cast<int>(std::count_if(_active.begin(), _active.end(), [this](auto slot) {
        const TweenRecord& r = _pool.At(slot);
        return r.alive && r.IsTopLevel();
    }));
}

// --- Backend of the handles -------------------------------------------------------------------

TweenRecord* TweenManager::Find(std::uint32_t slot, std::uint32_t generation) {
    return _pool.Find(slot, generation);
}

TweenRecord& TweenManager::Require(std::uint32_t slot, std::uint32_t generation,
                                   const char* operation) {
    TweenRecord* r = _pool.Find(slot, generation);
    if (r == nullptr) {
        throw std::logic_error(std::string(operation) +
                               ": the tween has already ended (completed or killed), so its "
                               "handle is dead; check IsActive() before using a kept handle");
    }
    return *r;
}

bool TweenManager::IsPlaying(std::uint32_t slot) const {
    // Climbs from the tween through its enclosing sequences; one that is paused, complete or dead
    // stops everything beneath it.
    for (; slot != detail::NoSlot; slot = _pool.At(slot).parent) {
        const TweenRecord& r = _pool.At(slot);
        if (!r.alive || !r.playing || r.complete) {
            return false;
        }
    }
    return true;
}

float TweenManager::Duration(std::uint32_t slot) {
    TweenRecord& r = _pool.At(slot);
    // Until a sequence starts, parts can still be added, so its length is worked out on request.
    // Once it has started, the stored duration is used.
    if (r.kind == ERecordKind::Sequence && !r.started) {
        return _player.Layout(slot);
    }
    return r.duration;
}

void TweenManager::KillRecord(std::uint32_t slot, std::uint32_t generation, bool complete) {
    // Makes killing through a dead handle do nothing, and protects a newer tween in the same slot.
    if (!_pool.Alive(slot, generation)) {
        return;
    }
    BusyScope busy(*this);
    _player.Kill(slot, complete);
}

// Trusts the slot as given, so callers must first establish that the handle is alive and
// top-level, as TweenHandleBase::Complete does. RestartRecord relies on the same.
void TweenManager::CompleteRecord(std::uint32_t slot) {
    BusyScope busy(*this);
    _player.Complete(slot);
}

void TweenManager::RestartRecord(std::uint32_t slot) {
    BusyScope busy(*this);
    _player.Restart(slot);
}

void TweenManager::RequireNotStarted(std::uint32_t slot, const char* operation) const {
    for (; slot != detail::NoSlot; slot = _pool.At(slot).parent) {
        const TweenRecord& r = _pool.At(slot);
        // A tween partway through its delay is not yet started, so the elapsed delay is tested
        // too. Climbing to the parents locks a part as soon as a sequence around it is under way.
        if (r.started || r.delayElapsed > 0.0f) {
            throw std::logic_error(std::string(operation) +
                                   ": the tween (or its sequence) has already started; set "
                                   "loops and delay right after creating it");
        }
    }
}

// Runs every check before the first write, so a rejected part leaves both the sequence and the
// child unchanged.
void TweenManager::AddItem(std::uint32_t slot, std::uint32_t generation, detail::SequenceItem item,
                           const Tween* child, const char* operation) {
    TweenRecord& sequence = Require(slot, generation, operation);
    const std::string op(operation);
    if (sequence.started || sequence.delayElapsed > 0.0f) {
        throw std::logic_error(op +
                               ": the sequence has already started; add every part right after "
                               "CreateSequence, before the next Update");
    }
    if (child != nullptr) {
        // Comes before the child's lookup because slot and generation mean something only within
        // their own manager; here the same numbers could match an unrelated tween.
        if (child->_manager != this) {
            throw std::logic_error(op + (child->_manager == nullptr
                                             ? ": the tween handle is empty"
                                             : ": the tween belongs to another TweenManager"));
        }
        TweenRecord& c = Require(child->_slot, child->_generation, operation);
        if (child->_slot == slot) {
            throw std::logic_error(op + ": a sequence can't contain itself");
        }
        if (!c.IsTopLevel()) {
            throw std::logic_error(op + ": the tween is already part of a sequence");
        }
        if (c.started || c.delayElapsed > 0.0f) {
            throw std::logic_error(op +
                                   ": the tween has already started playing on its own; add "
                                   "tweens to a sequence right after creating them");
        }
        // Catches indirect cycles. If A contains B, then B.Append(A) passes the top-level test
        // because A has no parent, but climbing from B reaches A. Linking them would make parent
        // walks such as IsPlaying loop forever.
        for (std::uint32_t p = sequence.parent; p != detail::NoSlot; p = _pool.At(p).parent) {
            if (p == child->_slot) {
                throw std::logic_error(op +
                                       ": the sequence is inside that tween, so adding it "
                                       "would make the sequence contain itself");
            }
        }
        item.childSlot = child->_slot;
        // Kept with the slot so that the part can be told from a later tween that reuses its slot.
        item.childGeneration = child->_generation;
        c.parent = slot;
        // The child's entry in _active is now stale, but it is only flagged: this may run in a
        // callback while Update walks the list, so the removal is left to Reclaim.
        _activeDirty = true;
    }
    sequence.items.push_back(std::move(item));
}

}  // namespace kit::tween
