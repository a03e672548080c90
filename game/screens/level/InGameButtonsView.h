#pragma once
// The HUD's buttons ("InGameButtonsView" in view files): the level label and the pause button in
// a strip along the top, and the two joystick images (the knob under the finger and its anchor)
// that appear only while a finger is down. The view's rectangle covers the screen without a hit
// target of its own, so that touches below the strip reach the touch area beneath it.

#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/ui/DerivedComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/SignalJoystickUpdate.h"
#include "game/ui/CustomButton.h"
#include "game/ui/UiView.h"

namespace game {

class InGameButtonsView : public engine::DerivedComponent<InGameButtonsView, UiView> {
public:
    static constexpr std::string_view TypeName = "InGameButtonsView";
    static void Describe(engine::TypeBuilder<InGameButtonsView>& t) {
        t.Field("_levelN", &InGameButtonsView::_levelN);
        t.Field("InGameMenuButton", &InGameButtonsView::InGameMenuButton);
        t.Field("JoystickButton", &InGameButtonsView::JoystickButton);
        t.Field("JoystickOrigin", &InGameButtonsView::JoystickOrigin);
        t.Field("UndoButton", &InGameButtonsView::UndoButton);
        t.Field("UndoRewind", &InGameButtonsView::UndoRewind);
    }

    void SetLevelLabel(std::string label);
    /// Takes the layout rectangles of the two joystick images, so that updates can move them.
    void CacheJoystickRects();
    /// Shows both images while pressed (placed at the update's positions once the rectangles are
    /// cached) and hides both otherwise, leaving them where they are.
    void UpdateJoystick(const SignalJoystickUpdate& update);
    /// Shows the UNDO button while a cut can be taken back, and the rewind's cue while an undo
    /// plays the level back; either may be missing from a view file.
    void UpdateUndo(bool undoable, bool rewinding);

    engine::Ref<CustomButton> InGameMenuButton;
    engine::Ref<engine::Image> JoystickButton;
    engine::Ref<engine::Image> JoystickOrigin;
    /// Optional: the UNDO button, top left.
    engine::Ref<CustomButton> UndoButton;
    /// Optional: the cue shown while an undo plays the level back.
    engine::Ref<engine::Image> UndoRewind;

private:
    engine::Ref<engine::Text> _levelN;
    // Runtime caches, not template data: empty until the HUD was first shown.
    engine::Ref<engine::RectTransform> _joystickButtonRT;
    engine::Ref<engine::RectTransform> _joystickOriginRT;
};

}  // namespace game
