/*
 * Applies the state handed over by the HUD's controller to the label, the joystick images and the
 * undo parts. CacheJoystickRects has to run before UpdateJoystick can move anything; until then
 * the images are only shown or hidden.
 */
#include "game/screens/level/InGameButtonsView.h"

#include "engine/scene/GameObject.h"
#include "game/screens/level/LevelScreens.h"

namespace game {

void InGameButtonsView::SetLevelLabel(std::string label) {
    LevelScreens::Require(_levelN, TypeName, "_levelN").SetText(std::move(label));
}

// Looks the rects up once per call, so the joystick updates need no component search of their own.
// Call it again if the images are rebound.
void InGameButtonsView::CacheJoystickRects() {
    _joystickButtonRT = LevelScreens::Require(JoystickButton, TypeName, "JoystickButton")
                            .GetGameObject()
                            .GetComponent<engine::RectTransform>();
    _joystickOriginRT = LevelScreens::Require(JoystickOrigin, TypeName, "JoystickOrigin")
                            .GetGameObject()
                            .GetComponent<engine::RectTransform>();
}

void InGameButtonsView::UpdateJoystick(const SignalJoystickUpdate& update) {
    engine::Image& button = LevelScreens::Require(JoystickButton, TypeName, "JoystickButton");
    engine::Image& origin = LevelScreens::Require(JoystickOrigin, TypeName, "JoystickOrigin");
    button.GetGameObject().SetActive(update.IsPressed);
    origin.GetGameObject().SetActive(update.IsPressed);
    // On release the images are already hidden and keep their last positions; the update's
    // positions are not read.
    if (!update.IsPressed) {
        return;
    }
    if (engine::RectTransform* rect = _joystickButtonRT.Get()) {
        rect->SetAnchoredPosition(update.ButtonPosition);
    }
    if (engine::RectTransform* rect = _joystickOriginRT.Get()) {
        rect->SetAnchoredPosition(update.OriginPosition);
    }
}

// Called each tick, so an object is switched only when its state differs. The two flags act
// separately: the rewind cue can show while the button is hidden. Either part may be unbound and
// is then skipped.
void InGameButtonsView::UpdateUndo(bool undoable, bool rewinding) {
    if (CustomButton* undo = UndoButton.Get(); undo != nullptr) {
        if (undo->GetGameObject().ActiveSelf() != undoable) {
            undo->GetGameObject().SetActive(undoable);
        }
    }
    if (engine::Image* cue = UndoRewind.Get(); cue != nullptr) {
        if (cue->GetGameObject().ActiveSelf() != rewinding) {
            cue->GetGameObject().SetActive(rewinding);
        }
    }
}

}  // namespace game
