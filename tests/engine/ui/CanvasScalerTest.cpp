/*
 * Feeds a table of modes, match settings and screen sizes to a fresh scaler for each row and
 * compares the factor it computes with a hand-worked one. The reference resolution is not set
 * here, so the expected factors rest on the scaler's default. A second test covers input that is
 * refused and input that is clamped.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"

namespace engine {
namespace {

struct ScaleCase {
    EUiScaleMode Mode;
    EScreenMatchMode Match;
    float MatchWidthOrHeight;
    Vector2 Screen;
    float Expected;
};

// Reference 1080 x 1920.
const ScaleCase kCases[] = {
    {EUiScaleMode::ScaleWithScreenSize,
     EScreenMatchMode::MatchWidthOrHeight,
     0.0f,
     {540.0f, 960.0f},
     0.5f},
    {EUiScaleMode::ScaleWithScreenSize,
     EScreenMatchMode::MatchWidthOrHeight,
     0.0f,
     {1440.0f, 2560.0f},
     4.0f / 3.0f},
    // Width only: a landscape screen scales by its width.
    {EUiScaleMode::ScaleWithScreenSize,
     EScreenMatchMode::MatchWidthOrHeight,
     0.0f,
     {1920.0f, 1080.0f},
     1920.0f / 1080.0f},
    {EUiScaleMode::ScaleWithScreenSize,
     EScreenMatchMode::MatchWidthOrHeight,
     1.0f,
     {1920.0f, 1080.0f},
     1080.0f / 1920.0f},
    // Halfway in log space: twice as wide and half as high is no change at all.
    {EUiScaleMode::ScaleWithScreenSize,
     EScreenMatchMode::MatchWidthOrHeight,
     0.5f,
     {2160.0f, 960.0f},
     1.0f},
    {EUiScaleMode::ScaleWithScreenSize,
     EScreenMatchMode::Expand,
     0.0f,
     {1920.0f, 1080.0f},
     1080.0f / 1920.0f},
    {EUiScaleMode::ScaleWithScreenSize,
     EScreenMatchMode::Shrink,
     0.0f,
     {1920.0f, 1080.0f},
     1920.0f / 1080.0f},
    {EUiScaleMode::ConstantPixelSize,
     EScreenMatchMode::MatchWidthOrHeight,
     0.0f,
     {1920.0f, 1080.0f},
     2.0f},
};

TEST(CanvasScalerTest, ScaleFactorsForScreens) {
    for (const ScaleCase& c : kCases) {
        CanvasScaler scaler;
        scaler.SetUiScaleMode(c.Mode);
        scaler.SetScreenMatchMode(c.Match);
        scaler.SetMatchWidthOrHeight(c.MatchWidthOrHeight);
        // Set for each row, although only the ConstantPixelSize row expects 2. In the other rows
        // it proves that ScaleWithScreenSize ignores the fixed factor: 540 x 960 must still give
        // 0.5, not 1.
        scaler.SetScaleFactor(2.0f);
        EXPECT_NEAR(scaler.ComputeScaleFactor(c.Screen), c.Expected, 1e-4f)
            << "screen " << c.Screen.x << "x" << c.Screen.y << ", match " << c.MatchWidthOrHeight;
    }
}

TEST(CanvasScalerTest, RejectsSizesThatCannotScale) {
    CanvasScaler scaler;
    EXPECT_THROW(scaler.SetReferenceResolution({0.0f, 1920.0f}), std::invalid_argument);
    EXPECT_THROW(scaler.SetScaleFactor(0.0f), std::invalid_argument);
    // An out-of-range match value is not an error like a zero size or factor: 3 is pulled back to
    // the upper limit, 1.
    scaler.SetMatchWidthOrHeight(3.0f);
    EXPECT_EQ(scaler.MatchWidthOrHeight(), 1.0f);
}

}  // namespace
}  // namespace engine
