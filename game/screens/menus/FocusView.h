#pragma once
// The focus overlay: its own canvas (outside the level canvas) holding the dimming image.

#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DerivedComponent.h"
#include "engine/ui/Image.h"
#include "game/ui/UiView.h"

namespace game {

class FocusView : public engine::DerivedComponent<FocusView, UiView> {
public:
    static constexpr std::string_view TypeName = "FocusView";
    /// In files: canvas, image (object paths).
    static void Describe(engine::TypeBuilder<FocusView>& t) {
        t.Field("canvas", &FocusView::canvas);
        t.Field("image", &FocusView::image);
    }

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Image> image;
};

}  // namespace game
