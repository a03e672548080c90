/*
 * Checks the order in which UI is drawn and how strongly it shows, without rendering anything.
 * Each test builds a small hierarchy, lets UiDrawList::Collect turn it into batches of items, and
 * compares object names or alpha values. Order is settled on two levels: between batches by
 * camera, sorting order and hierarchy, and inside a batch by the position of the objects in the
 * tree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiDrawList.h"

namespace engine::testing {
namespace {

class CanvasOrderTest : public UiFixture {
protected:
    Camera& MakeCamera(const std::string& name, float depth) {
        Camera& camera = runtime.CreateGameObject(name).AddComponent<Camera>();
        camera.SetDepth(depth);
        return camera;
    }
    Canvas& MakeCameraCanvas(const std::string& name, Camera& camera, int order) {
        Canvas& canvas = MakeCanvas(name, order);
        canvas.SetRenderMode(ECanvasRenderMode::ScreenSpaceCamera);
        canvas.SetWorldCamera(&camera);
        return canvas;
    }
    // Lists one name per batch, taken from the canvas that sorts it, so a nested canvas drawn with
    // its parent does not appear.
    std::vector<std::string> BatchOrder() {
        std::vector<std::string> names;
        for (const UiCanvasBatch& batch : UiDrawList::Collect(runtime)) {
            names.push_back(batch.SortingCanvas->GetGameObject().Name());
        }
        return names;
    }
};

TEST_F(CanvasOrderTest, CanvasesDrawByCameraDepthThenSortingOrderThenHierarchy) {
    // The camera with the greater depth is created first, so creation order alone would give the
    // wrong result.
    Camera& near = MakeCamera("Near", 5.0f);
    Camera& far = MakeCamera("Far", 0.0f);
    MakeCanvas("Overlay", 0);
    // The order of -100 does not bring this canvas forward: its camera has depth 5 and draws after
    // the one with depth 0, whatever the sorting orders are.
    MakeCameraCanvas("NearCanvas", near, -100);
    MakeCameraCanvas("FarOrder3", far, 3);
    MakeCameraCanvas("FarOrder1", far, 1);
    // Overlay canvases come after all camera canvases. Among them -10 goes before 0, and the two
    // with 0 keep their order in the hierarchy.
    MakeCanvas("OverlayLow", -10);
    MakeCanvas("OverlayLater", 0);
    EXPECT_EQ(BatchOrder(), (std::vector<std::string>{"FarOrder1", "FarOrder3", "NearCanvas",
                                                      "OverlayLow", "Overlay", "OverlayLater"}));
}

TEST_F(CanvasOrderTest, ANestedCanvasThatOverridesSortingTakesItsOwnPlace) {
    Canvas& low = MakeCanvas("Low", 1);
    MakeCanvas("High", 3);
    RectTransform& lifted = MakeRect(low, "Lifted", Vector2::Zero(), {10.0f, 10.0f});
    Canvas& nested = lifted.GetGameObject().AddComponent<Canvas>();
    nested.SetOverrideSorting(true);
    // 2 lies between Low with 1 and High with 3, so the nested canvas must land between them
    // although it is a child of Low.
    nested.SetSortingOrder(2);
    RectTransform& inline_ = MakeRect(low, "Inline", Vector2::Zero(), {10.0f, 10.0f});
    inline_.GetGameObject().AddComponent<Canvas>();  // without override: drawn with Low
    EXPECT_EQ(BatchOrder(), (std::vector<std::string>{"Low", "Lifted", "High"}));

    // The sorting order is still 2 but no longer counts, so the nested canvas loses its own batch.
    nested.SetOverrideSorting(false);
    EXPECT_EQ(BatchOrder(), (std::vector<std::string>{"Low", "High"}));
}

TEST_F(CanvasOrderTest, LaterSiblingsAndChildrenDrawOnTop) {
    Canvas& canvas = MakeCanvas();
    Image& back = MakeImage(canvas.GetGameObject(), "Back", Vector2::Zero(), {100.0f, 100.0f});
    MakeImage(back.GetGameObject(), "BackChild", Vector2::Zero(), {10.0f, 10.0f});
    MakeImage(canvas.GetGameObject(), "Front", Vector2::Zero(), {100.0f, 100.0f});
    Image& hidden = MakeImage(canvas.GetGameObject(), "Hidden", Vector2::Zero(), {100.0f, 100.0f});
    // An inactive object and a disabled component are two separate ways to hide an image; neither
    // may leave an item in the list.
    hidden.GetGameObject().SetActive(false);
    Image& off = MakeImage(canvas.GetGameObject(), "Off", Vector2::Zero(), {100.0f, 100.0f});
    off.SetEnabled(false);

    const std::vector<UiCanvasBatch> batches = UiDrawList::Collect(runtime);
    ASSERT_EQ(batches.size(), 1u);
    std::vector<std::string> drawn;
    for (const UiDrawItem& item : batches[0].Items) {
        drawn.push_back(item.Target->GetGameObject().Name());
    }
    // A parent comes before its child, and the whole branch comes before the next sibling.
    EXPECT_EQ(drawn, (std::vector<std::string>{"Back", "BackChild", "Front"}));

    // Moving Back to the end takes its child along, so BackChild still draws right after it.
    back.GetTransform().SetAsLastSibling();
    drawn.clear();
    const std::vector<UiCanvasBatch> after = UiDrawList::Collect(runtime);
    for (const UiDrawItem& item : after[0].Items) {
        drawn.push_back(item.Target->GetGameObject().Name());
    }
    EXPECT_EQ(drawn, (std::vector<std::string>{"Front", "Back", "BackChild"}));
}

TEST_F(CanvasOrderTest, CanvasGroupOpacityMultipliesDownUnlessAGroupIgnoresItsParents) {
    Canvas& canvas = MakeCanvas();
    RectTransform& outer = MakeRect(canvas, "Outer", Vector2::Zero(), {100.0f, 100.0f});
    // Outer has no graphic of its own, so the first item in the list is Inner.
    outer.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Image& inner = MakeImage(outer.GetGameObject(), "Inner", Vector2::Zero(), {10.0f, 10.0f});
    CanvasGroup& own = inner.GetGameObject().AddComponent<CanvasGroup>();
    own.SetAlpha(0.5f);
    inner.SetColor({1.0f, 1.0f, 1.0f, 0.8f});

    // Both groups count: 0.5 * 0.5 = 0.25. The image's own alpha of 0.8 is not part of GroupAlpha
    // and enters only in DrawColor, 0.25 * 0.8 = 0.2.
    EXPECT_FLOAT_EQ(UiDrawList::Collect(runtime)[0].Items[0].GroupAlpha, 0.25f);
    EXPECT_FLOAT_EQ(inner.DrawColor().a, 0.2f);
    // Cuts off the outer group, leaving the inner 0.5 alone, and 0.5 * 0.8 = 0.4 for the drawn
    // colour.
    own.SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(UiDrawList::Collect(runtime)[0].Items[0].GroupAlpha, 0.5f);
    EXPECT_FLOAT_EQ(inner.DrawColor().a, 0.4f);
}

}  // namespace
}  // namespace engine::testing
