#include "game/screens/level/InGameMenuController.h"

#include "engine/scene/DisposeWithObject.h"
#include "game/gameplay/LevelAttempt.h"
#include "game/screens/level/LevelScreens.h"
#include "game/screens/menus/SettingsWindow.h"
#include "game/ui/CustomUIComponentExtensions.h"
#include "game/ui/SignalExtensions.h"
#include "game/world/Components.h"
#include "game/world/EcsExtensions.h"

namespace game {

void InGameMenuController::Initialize() {
    CustomButton& resume =
        LevelScreens::Require(View->Continue, InGameMenuView::TypeName, "Continue");
    CustomButton& restart =
        LevelScreens::Require(View->Restart, InGameMenuView::TypeName, "Restart");
    engine::AddTo(CustomUIComponentExtensions::OnClickAsObservable(resume).Subscribe(
                      [this] { OnContinue(); }),
                  resume.GetGameObject());
    engine::AddTo(CustomUIComponentExtensions::OnClickAsObservable(restart).Subscribe(
                      [this] { OnRestart(); }),
                  restart.GetGameObject());
    if (CustomButton* settings = View->Settings.Get()) {
        engine::AddTo(CustomUIComponentExtensions::OnClickAsObservable(*settings).Subscribe([this] {
            SignalExtensions::OpenWindow<SettingsWindow>(_signalBus, EWindowLayer::Local);
        }),
                      settings->GetGameObject());
    }
    if (CustomButton* hint = View->Hint.Get(); hint != nullptr && _hint != nullptr) {
        engine::AddTo(
            CustomUIComponentExtensions::OnClickAsObservable(*hint).Subscribe([this] { OnHint(); }),
            hint->GetGameObject());
    }
}

void InGameMenuController::OnShow() {
    _pauseService.PauseGame(true);
    View->SlideInPanels();
    // The hint's file is read as the level starts, after the menu was made.
    const bool hinted = _hint != nullptr && _hint->Available();
    if (CustomButton* hint = View->Hint.Get()) {
        hint->GetGameObject().SetActive(hinted);
    }
    if (engine::Text* offer = View->HintOffer.Get()) {
        const bool offering = hinted && _hint->Active() &&
                              _hint->Advice().Kind != EHintAdvice::Show &&
                              _hint->Advice().Kind != EHintAdvice::Done;
        offer->SetText(offering ? HintController::Offer(_hint->Advice()) : "");
    }
}

void InGameMenuController::OnHint() {
    const HintAdvice advice = _hint->Ask();
    if (advice.Kind == EHintAdvice::Restart) {
        OnRestart();
        return;
    }
    // The ghost shows with the HUD; after an undo, from the frame the undo went back to.
    OnContinue();
}

void InGameMenuController::OnContinue() {
    SignalExtensions::BackWindow(_signalBus, EWindowLayer::Local);
    // Replaces the Pause stage that the HUD's menu button set when it opened this window.
    EcsExtensions::SetStage(_world, EGameStage::Play);
}

void InGameMenuController::OnRestart() {
    // One reload per level: a second press while the black screen fades in would start a second
    // scene change, and Continue would hand play back to the attempt being left.
    View->Restart->SetInteractable(false);
    View->Continue->SetInteractable(false);
    // The stage Start lets physics run again during the fade: the abandoned figure falls on,
    // and must not lose (or win) the level the player is restarting.
    LevelAttempt::Leave(_world);
    EcsExtensions::SetStage(_world, EGameStage::Start);
    _sceneLoadingManager.ReloadScene();
}

bool InGameMenuController::OnWindowKey(engine::EKey key) {
    if (key == engine::EKey::Escape || key == engine::EKey::P) {
        CustomButton* resume = View->Continue.Get();
        if (resume != nullptr && resume->IsActive() && resume->IsInteractable()) {
            resume->Press();
        }
        return true;
    }
    return key == engine::EKey::R && RestartByKey();
}

bool InGameMenuController::OnShortcutKey(engine::EKey key) {
    return key == engine::EKey::R && RestartByKey();
}

bool InGameMenuController::RestartByKey() {
    const EGameStage stage = EcsExtensions::GetGameStage(_world).Get<GameStageComponent>().Value;
    CustomButton* restart = View->Restart.Get();
    // The button's own one-press guard holds for the key too.
    if ((stage != EGameStage::Play && stage != EGameStage::Pause) || restart == nullptr ||
        !restart->Interactable()) {
        return false;
    }
    OnRestart();
    return true;
}

}  // namespace game
