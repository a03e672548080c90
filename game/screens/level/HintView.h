#pragma once
// The hint's ghost ("HintView" in view files), drawn over the level with the HUD: a ghost finger
// on the stroke to make, the stroke's path as a row of dots from its start marker to its end
// marker, a countdown or a pulse before its moment, and a caption. Its controller places the
// parts in screen pixels each frame; the view only turns them into canvas units.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/ui/DerivedComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UiView.h"

namespace game {

class HintView : public engine::DerivedComponent<HintView, UiView> {
public:
    static constexpr std::string_view TypeName = "HintView";
    static void Describe(engine::TypeBuilder<HintView>& t) {
        t.Field("_ghost", &HintView::_ghost);
        t.Field("_finger", &HintView::_finger);
        t.Field("_start", &HintView::_start);
        t.Field("_end", &HintView::_end);
        t.Field("_path", &HintView::_path);
        t.Field("_countdown", &HintView::_countdown);
        t.Field("_caption", &HintView::_caption);
    }

    /// What the ghost shows in a frame; points in screen pixels.
    struct Frame {
        engine::Vector2 From;
        engine::Vector2 To;
        /// The finger's point, and whether it presses (drawn full) or hovers (faint).
        engine::Vector2 Finger;
        bool Pressing = false;
        /// 0..1: the finger's size beat while it waits for the moment.
        float Pulse = 0.0f;
        /// "3", "2", "1", "NOW" or empty.
        std::string Countdown;
        std::string Caption;
    };

    /// Shows the ghost as frame says; scale: screen pixels per canvas unit.
    void Draw(const Frame& frame, float scale);
    /// Hides the ghost (the view stays, with the HUD).
    void HideGhost();
    bool GhostShown() const;

private:
    void Place(engine::RectTransform& part, engine::Vector2 screen, float scale);

    engine::Ref<engine::RectTransform> _ghost;
    engine::Ref<engine::RectTransform> _finger;
    engine::Ref<engine::RectTransform> _start;
    engine::Ref<engine::RectTransform> _end;
    /// Its children are the dots, spread evenly between the markers.
    engine::Ref<engine::RectTransform> _path;
    engine::Ref<engine::Text> _countdown;
    engine::Ref<engine::Text> _caption;
};

}  // namespace game
