/*
 * Maps normalised time to eased progress with closed formulas, holding no state. Evaluate is the
 * entry point: it rejects Custom, settles both ends itself, then computes the power curves
 * directly and passes the rest to two grouped helpers. The helpers can therefore count on t lying
 * strictly between 0 and 1, which keeps the square roots real. In, Out and InOut variants are
 * mostly one shape, mirrored or halved and joined at t = 0.5.
 */
#include "kit/tween/Ease.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace kit::tween {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float BackOvershoot = 1.70158f;
constexpr float BackOvershootInOut = BackOvershoot * 1.525f;
// The formulas multiply t by 10 before this factor, so one full swing takes 3/10 of the tween. The
// InOut factor goes with 20·t, which gives a swing of 4.5/20 = 0.225.
constexpr float ElasticStep = 2.0f * Pi / 3.0f;
constexpr float ElasticStepInOut = 2.0f * Pi / 4.5f;

float Power(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) {
        r *= t;
    }
    return r;
}

float InPower(float t, int n) {
    return Power(t, n);
}

float OutPower(float t, int n) {
    return 1.0f - Power(1.0f - t, n);
}

// Each half is the power curve squeezed into half the time and half the height. The factor 2^(n-1)
// makes the halves meet: for n = 3 and t = 0.5, the first form gives 4 · 0.125 = 0.5 and the
// second 1 - 1/2 = 0.5. At t = 0.25 the result is 4 · 0.015625 = 0.0625.
float InOutPower(float t, int n) {
    return t < 0.5f ? Power(2.0f, n - 1) * Power(t, n) : 1.0f - Power(-2.0f * t + 2.0f, n) / 2.0f;
}

// Four parabolas with the same steepness n. Because n = d · d, the first reaches n / (d · d) = 1
// exactly at t = 1/d, and the later ones start and end at 1 too. Changing n, d or an offset alone
// would make the curve jump at a boundary.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        // Moves t to the middle of this arc, its lowest point. The edges lie 0.5/d away, where n ·
        // t · t = 0.25, and 0.25 + 0.75 = 1 joins the neighbouring arcs.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float SineExpoCirc(EEase ease, float t) {
    switch (ease) {
        case EEase::InSine:
            return 1.0f - std::cos(t * Pi / 2.0f);
        case EEase::OutSine:
            return std::sin(t * Pi / 2.0f);
        case EEase::InOutSine:
            return -(std::cos(Pi * t) - 1.0f) / 2.0f;
        case EEase::InExpo:
            // As t nears 0 this tends to 2^-10, about 0.001, not 0. Evaluate's exact ends hide
            // that small step, and the matching one at the end of OutExpo.
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case EEase::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case EEase::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case EEase::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case EEase::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case EEase::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - Power(-2.0f * t + 2.0f, 2)) + 1.0f) / 2.0f;
        default:
            break;
    }
    // Reached only if Evaluate routes an ease here that the switch lacks, so the two case lists
    // must be changed together.
    throw std::logic_error("kit::tween::Evaluate: ease not handled by the sine/expo/circ group");
}

float BackElasticBounce(EEase ease, float t) {
    switch (ease) {
        case EEase::InBack:
            // The subtracted square term pulls the curve below 0 first: at t = 0.5 it gives 0.3377
            // - 0.4254, about -0.088.
            return (BackOvershoot + 1.0f) * t * t * t - BackOvershoot * t * t;
        case EEase::OutBack:
            return 1.0f + (BackOvershoot + 1.0f) * Power(t - 1.0f, 3) +
                   BackOvershoot * Power(t - 1.0f, 2);
        case EEase::InOutBack: {
            constexpr float c = BackOvershootInOut;
            return t < 0.5f
                       ? (Power(2.0f * t, 2) * ((c + 1.0f) * 2.0f * t - c)) / 2.0f
                       : (Power(2.0f * t - 2.0f, 2) * ((c + 1.0f) * (t * 2.0f - 2.0f) + c) + 2.0f) /
                             2.0f;
        }
        case EEase::InElastic:
            return -std::pow(2.0f, 10.0f * t - 10.0f) *
                   std::sin((t * 10.0f - 10.75f) * ElasticStep);
        case EEase::OutElastic:
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * ElasticStep) + 1.0f;
        case EEase::InOutElastic: {
            const float s = std::sin((20.0f * t - 11.125f) * ElasticStepInOut);
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f
                            : (std::pow(2.0f, -20.0f * t + 10.0f) * s) / 2.0f + 1.0f;
        }
        case EEase::InBounce:
            // Runs the bounce backwards in time and upside down, so the small bounces come first.
            return 1.0f - OutBounce(1.0f - t);
        case EEase::OutBounce:
            return OutBounce(t);
        case EEase::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
        default:
            break;
    }
    throw std::invalid_argument("kit::tween::Evaluate: unknown EEase value " +
                                std::to_string(static_cast<int>(ease)));
}

}  // namespace

float Evaluate(EEase ease, float t) {
    if (ease == EEase::Custom) {
        throw std::invalid_argument(
            "kit::tween::Evaluate: EEase::Custom has no built-in curve; give the curve to "
            "SetEase(EaseFunction) instead");
    }
    // The ends are returned exactly so that every tween starts and finishes on its values,
    // whatever rounding the formulas carry.
    if (!(t > 0.0f)) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    switch (ease) {
        case EEase::Linear:
            return t;
        case EEase::InQuad:
            return InPower(t, 2);
        case EEase::OutQuad:
            // Expanded form of 1 - (1 - t)², equal to OutPower(t, 2); t = 0.5 gives 0.75.
            return t * (2.0f - t);
        case EEase::InOutQuad:
            return InOutPower(t, 2);
        case EEase::InCubic:
            return InPower(t, 3);
        case EEase::OutCubic:
            return OutPower(t, 3);
        case EEase::InOutCubic:
            return InOutPower(t, 3);
        case EEase::InQuart:
            return InPower(t, 4);
        case EEase::OutQuart:
            return OutPower(t, 4);
        case EEase::InOutQuart:
            return InOutPower(t, 4);
        case EEase::InQuint:
            return InPower(t, 5);
        case EEase::OutQuint:
            return OutPower(t, 5);
        case EEase::InOutQuint:
            return InOutPower(t, 5);
        case EEase::InSine:
        case EEase::OutSine:
        case EEase::InOutSine:
        case EEase::InExpo:
        case EEase::OutExpo:
        case EEase::InOutExpo:
        case EEase::InCirc:
        case EEase::OutCirc:
        case EEase::InOutCirc:
            return SineExpoCirc(ease, t);
        // Takes the Back, Elastic and Bounce eases, and also values outside the enum, which the
        // helper reports as invalid_argument.
        default:
            return BackElasticBounce(ease, t);
    }
}

}  // namespace kit::tween
