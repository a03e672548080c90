/*
 * Computes how many pixels one canvas unit takes, either as a fixed factor or from the ratio of
 * the screen to a reference resolution. The setters refuse or clamp bad values, but fields loaded
 * through Describe bypass them, so ComputeScaleFactor guards its inputs again. It keeps no state
 * between calls.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& t) {
    t.Field("uiScaleMode", &CanvasScaler::_uiScaleMode);
    t.Field("scaleFactor", &CanvasScaler::_scaleFactor);
    t.Field("referenceResolution", &CanvasScaler::_referenceResolution);
    t.Field("screenMatchMode", &CanvasScaler::_screenMatchMode);
    t.Field("matchWidthOrHeight", &CanvasScaler::_matchWidthOrHeight);
}

void CanvasScaler::SetScaleFactor(float scale) {
    if (!(scale > 0.0f)) {
        throw std::invalid_argument("A canvas scaler's scale factor must be positive; got " +
                                    std::to_string(scale) + ".");
    }
    _scaleFactor = scale;
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    if (!(resolution.x > 0.0f && resolution.y > 0.0f)) {
        throw std::invalid_argument("A reference resolution needs two positive sides; got " +
                                    std::to_string(resolution.x) + " x " +
                                    std::to_string(resolution.y) + " (1080 x 1920 is usual).");
    }
    _referenceResolution = resolution;
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    _matchWidthOrHeight = Mathf::Clamp01(match);
}

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const {
    if (_uiScaleMode == EUiScaleMode::ConstantPixelSize) {
        return _scaleFactor > 0.0f ? _scaleFactor : 1.0f;
    }
    // One bad side discards the whole reference, so the two sides always belong together and
    // neither division is by zero.
    const Vector2 reference = _referenceResolution.x > 0.0f && _referenceResolution.y > 0.0f
                                  ? _referenceResolution
                                  : DefaultReferenceResolution;
    const float byWidth = screenSize.x / reference.x;
    const float byHeight = screenSize.y / reference.y;
    switch (_screenMatchMode) {
        case EScreenMatchMode::Expand:
            // With a 1080 x 1920 reference, a 1080 x 2400 screen gives 1 by width and 1.25 by
            // height. Expand takes 1, for a canvas of 1080 x 2400 units; Shrink takes 1.25, for
            // 864 x 1920.
            return std::min(byWidth, byHeight);
        case EScreenMatchMode::Shrink:
            return std::max(byWidth, byHeight);
        case EScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending the logarithms keeps a screen twice as wide and half as high at factor 1 for a
    // match of 0.5, which a plain average of the two factors would not.
    const float match = Mathf::Clamp01(_matchWidthOrHeight);
    // Factors 2 and 1 have logarithms 1 and 0; a match of 0.5 gives 0.5, and 2^0.5 is about 1.41.
    const float logWeighted = Mathf::LerpUnclamped(std::log2(byWidth), std::log2(byHeight), match);
    return std::exp2(logWeighted);
}

}  // namespace engine
