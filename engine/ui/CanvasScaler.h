#pragma once
// Scales a root canvas so that a layout made for one reference screen (1080 x 1920, portrait)
// keeps its proportions on every screen: with ScaleWithScreenSize the canvas is sized in
// reference units and drawn at the factor the match mode gives for the real screen.

#include <string_view>

#include "engine/core/Vector2.h"
#include "engine/render/NamedEnumField.h"
#include "engine/scene/Component.h"

namespace engine {

enum class EUiScaleMode {
    /// The canvas is drawn at scaleFactor: one canvas unit is that many pixels.
    ConstantPixelSize = 0,
    /// The canvas is sized in reference-resolution units for any screen.
    ScaleWithScreenSize = 1,
};

enum class EScreenMatchMode {
    /// Blends (in log space) between matching the width (0) and the height (1).
    MatchWidthOrHeight = 0,
    /// The canvas is never smaller than the reference resolution.
    Expand = 1,
    /// The canvas is never larger than the reference resolution.
    Shrink = 2,
};

template <>
struct EnumNames<EUiScaleMode> {
    static constexpr std::array<std::pair<std::string_view, EUiScaleMode>, 2> Items{{
        {"ConstantPixelSize", EUiScaleMode::ConstantPixelSize},
        {"ScaleWithScreenSize", EUiScaleMode::ScaleWithScreenSize},
    }};
};
template <>
struct FieldTraits<EUiScaleMode> : NamedEnumTraits<EUiScaleMode> {};
template <>
struct EnumNames<EScreenMatchMode> {
    static constexpr std::array<std::pair<std::string_view, EScreenMatchMode>, 3> Items{{
        {"MatchWidthOrHeight", EScreenMatchMode::MatchWidthOrHeight},
        {"Expand", EScreenMatchMode::Expand},
        {"Shrink", EScreenMatchMode::Shrink},
    }};
};
template <>
struct FieldTraits<EScreenMatchMode> : NamedEnumTraits<EScreenMatchMode> {};

class CanvasScaler : public ComponentT<CanvasScaler> {
public:
    static constexpr std::string_view TypeName = "CanvasScaler";
    /// The portrait phone screen the game's views are laid out for, in pixels.
    static constexpr Vector2 DefaultReferenceResolution{1080.0f, 1920.0f};
    /// In files: uiScaleMode, scaleFactor, referenceResolution, screenMatchMode,
    /// matchWidthOrHeight.
    static void Describe(TypeBuilder<CanvasScaler>& t);

    EUiScaleMode UiScaleMode() const { return _uiScaleMode; }
    void SetUiScaleMode(EUiScaleMode mode) { _uiScaleMode = mode; }
    /// Pixels per canvas unit with ConstantPixelSize; > 0.
    float ScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float scale);
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    /// Both sides > 0.
    void SetReferenceResolution(Vector2 resolution);
    EScreenMatchMode ScreenMatchMode() const { return _screenMatchMode; }
    void SetScreenMatchMode(EScreenMatchMode mode) { _screenMatchMode = mode; }
    /// 0 matches the width, 1 the height, in between blends; clamped to 0..1.
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);

    /// Pixels per canvas unit for a canvas covering screenSize pixels.
    float ComputeScaleFactor(Vector2 screenSize) const;

private:
    EUiScaleMode _uiScaleMode = EUiScaleMode::ScaleWithScreenSize;
    float _scaleFactor = 1.0f;
    Vector2 _referenceResolution = DefaultReferenceResolution;
    EScreenMatchMode _screenMatchMode = EScreenMatchMode::MatchWidthOrHeight;
    float _matchWidthOrHeight = 0.0f;
};

}  // namespace engine
