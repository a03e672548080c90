#include "game/gameplay/HintGuide.h"

#include <algorithm>

namespace game {

namespace {

bool SameRopes(std::vector<std::string> a, std::vector<std::string> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

// The fewest strokes to take back, from at least fewest, so that the frame before the earliest
// one's press lies inside the window of the plan stroke that comes next there; 0 when none does.
int UndoBack(const HintPlan& plan, const std::vector<MadeStroke>& made, int fewest, int undoable) {
    const int count = static_cast<int>(made.size());
    for (int back = std::max(fewest, 1); back <= std::min(count, undoable); ++back) {
        const int next = count - back;
        if (next < static_cast<int>(plan.Strokes.size()) &&
            made[static_cast<std::size_t>(next)].PressFrame - 1 <=
                plan.Strokes[static_cast<std::size_t>(next)].Last) {
            return back;
        }
    }
    return 0;
}

HintAdvice BackOnto(const HintPlan& plan, const std::vector<MadeStroke>& made, int fewest,
                    int undoable) {
    const int back = UndoBack(plan, made, fewest, undoable);
    if (back == 0) {
        return {EHintAdvice::Restart, 0, 0};
    }
    return {EHintAdvice::Undo, static_cast<int>(made.size()) - back, back};
}

}  // namespace

int FollowedStrokes(const HintPlan& plan, const std::vector<MadeStroke>& made) {
    int followed = 0;
    for (const MadeStroke& stroke : made) {
        if (followed >= static_cast<int>(plan.Strokes.size())) {
            break;
        }
        const HintStroke& planned = plan.Strokes[static_cast<std::size_t>(followed)];
        if (!SameRopes(stroke.Ropes, planned.Ropes) || stroke.PressFrame < planned.First ||
            stroke.PressFrame > planned.Last) {
            break;
        }
        ++followed;
    }
    return followed;
}

HintAdvice Advise(const HintPlan& plan, const std::vector<MadeStroke>& made, int now,
                  int undoable) {
    const int followed = FollowedStrokes(plan, made);
    const int count = static_cast<int>(made.size());
    if (followed < count) {
        return BackOnto(plan, made, count - followed, undoable);
    }
    if (followed == static_cast<int>(plan.Strokes.size())) {
        return {EHintAdvice::Done, followed, 0};
    }
    if (now > plan.Strokes[static_cast<std::size_t>(followed)].Last) {
        // Late: the stroke before is taken back too, to its press, where the swing still was
        // the solution's.
        return BackOnto(plan, made, 1, undoable);
    }
    return {EHintAdvice::Show, followed, 0};
}

HintCueState HintCue::At(const HintStroke& stroke, int now) {
    const int drawn = stroke.Steps + 2;  // the press, the moves, the lift
    if (now >= stroke.Frame + drawn) {
        return {EHintCue::Again, 0, (now - stroke.Frame - drawn) % drawn, 0.0f};
    }
    if (now >= stroke.Frame) {
        return {EHintCue::Drawing, 0, now - stroke.Frame, 0.0f};
    }
    const int before = stroke.Frame - now;
    if (before > ReadyFrames) {
        return {EHintCue::Ahead, 0, 0, 0.0f};
    }
    const int count = stroke.Narrow() ? (before + CountFrames - 1) / CountFrames : 0;
    const int period = CountFrames;
    const float pulse =
        static_cast<float>((ReadyFrames - before) % period) / static_cast<float>(period);
    return {EHintCue::Ready, count, 0, pulse};
}

}  // namespace game
