#pragma once
// Easing curves: how a tween's progress follows its normalised time. The families are the usual
// ones (Robert Penner's equations); Back overshoots by 1.70158, Elastic swings with a period of a
// third of the tween (In/Out) or 1/4.5 (InOut).

#include <functional>

namespace kit::tween {

enum class EEase {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    /// A curve of the caller's own, given to SetEase as an EaseFunction.
    Custom,
};

/// The ease of a value tween whose ease is left unset: quadratic ease-out, t·(2 − t).
inline constexpr EEase DefaultEase = EEase::OutQuad;
/// The ease of a sequence's own timeline, so its parts keep their own timing.
inline constexpr EEase DefaultSequenceEase = EEase::Linear;

/// A custom curve: normalised time in [0, 1] to progress (0 and 1 at the ends for a tween that
/// should start and end exactly at its values).
using EaseFunction = std::function<float(float)>;

/// Progress of a built-in ease at normalised time t (clamped to [0, 1]); exactly 0 at t = 0 and
/// exactly 1 at t = 1. Throws for EEase::Custom, which has no built-in curve.
float Evaluate(EEase ease, float t);

}  // namespace kit::tween
