/*
 * Runs UI tweens at 1/60 s a frame through Idle and checks the values they leave, that they end,
 * and that losing their target is harmless.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

namespace engine::testing {
namespace {

class UiTweensTest : public UiFixture {
protected:
    UiTweensTest() : canvas(MakeCanvas()) {}
    Canvas& canvas;
};

TEST_F(UiTweensTest, FadesReachTheirOpacity) {
    CanvasGroup& group = canvas.GetGameObject().AddComponent<CanvasGroup>();
    Image& image =
        MakeImage(canvas.GetGameObject(), "Image", Vector2::Zero(), {10.0f, 10.0f}, Color::Red());
    DOFade(tweens, group, 0.0f, 0.2f);
    DOFade(tweens, image, 0.25f, 0.2f);
    // 0.2 s is 12 frames: after 6 the fade is under way, after 16 it is over.
    Idle(6);
    EXPECT_GT(group.Alpha(), 0.0f);
    EXPECT_LT(group.Alpha(), 1.0f);
    Idle(10);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
    EXPECT_EQ(image.GetColor(), Color(1.0f, 0.0f, 0.0f, 0.25f));
}

TEST_F(UiTweensTest, OneAxisSlidesLeaveTheOtherAxisFree) {
    RectTransform& panel = MakeRect(canvas, "Panel", {-3000.0f, 40.0f}, {10.0f, 10.0f});
    DOAnchorPosX(tweens, panel, 0.0f, 0.7f);
    DOAnchorPosY(tweens, panel, 100.0f, 0.1f);
    // Y arrives after about 6 frames and X after about 42, so an X slide that wrote both axes
    // would spoil Y's 100.
    Idle(60);
    EXPECT_EQ(panel.AnchoredPosition(), Vector2(0.0f, 100.0f));
    EXPECT_EQ(DOKill(tweens, panel), 0) << "finished tweens are gone";
}

TEST_F(UiTweensTest, ATweenOfADestroyedComponentDoesNothing) {
    RectTransform& panel = MakeRect(canvas, "Panel", Vector2::Zero(), {10.0f, 10.0f});
    DOAnchorPos(tweens, panel, {50.0f, 50.0f}, 0.5f);
    runtime.DestroyImmediate(panel.GetGameObject());
    // 40 frames go past the 30 the tween would last.
    Idle(40);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

}  // namespace
}  // namespace engine::testing
