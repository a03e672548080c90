#include "game/screens/level/HintController.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/gameplay/CameraView.h"
#include "game/gameplay/LinkedView.h"
#include "game/gameplay/RopeView.h"
#include "game/screens/level/InGameMenuWindow.h"
#include "game/ui/SignalExtensions.h"
#include "game/world/Components.h"
#include "game/world/EcsExtensions.h"

namespace game {

namespace {

EGameStage StageOf(kit::ecs::World& world) {
    return EcsExtensions::GetGameStage(world).Get<GameStageComponent>().Value;
}

// Closest a ghost point may come to the screen's edge, pixels: a press off the screen is no
// press at all.
constexpr float EdgeMargin = 4.0f;
// Steps of the search for the part of a stroke on the screen.
constexpr int ClipSamples = 200;

const engine::Camera* LevelCamera(kit::ecs::World& world) {
    const kit::ecs::Entity camera = EcsExtensions::GetEntity<CameraComponent>(world);
    if (camera.IsNull() || !camera.Has<LinkComponent>() ||
        camera.Get<LinkComponent>().View.Get() == nullptr) {
        return nullptr;
    }
    return &LinkedView<CameraView>(camera.Get<LinkComponent>()).GetCamera();
}

bool OnScreen(const engine::Camera& eye, engine::Vector3 world) {
    const engine::Vector3 p = eye.WorldToScreenPoint(world);
    return p.z > 0.0f && p.x >= EdgeMargin && p.y >= EdgeMargin &&
           p.x <= static_cast<float>(eye.PixelWidth()) - EdgeMargin &&
           p.y <= static_cast<float>(eye.PixelHeight()) - EdgeMargin;
}

// A count of solution frames kept whole: a frame that ends within a hair of a whole frame has
// reached it (sums of frame times carry rounding).
int WholeFrames(double frames) {
    return static_cast<int>(std::floor(frames + 1e-6));
}

}  // namespace

double HintController::FrameStep() const {
    if (_clock == nullptr || _clock->DeltaTime <= 0.0f) {
        return 1.0;
    }
    return static_cast<double>(_clock->DeltaTime) / static_cast<double>(SolutionFrameTime);
}

HintController::Span HintController::VisibleSpan(const HintStroke& stroke) const {
    // The solution's strokes were drawn with the camera where it stood in the solver's run;
    // the camera glides on during a pause while the figure waits, so a stroke that began at
    // the screen's edge there may begin past it here. The ropes it cuts lie well inside, so
    // the part of its path on the screen cuts them too.
    const engine::Camera* eye = LevelCamera(_world);
    if (eye == nullptr || (OnScreen(*eye, stroke.From) && OnScreen(*eye, stroke.To))) {
        return {0.0f, 1.0f};
    }
    Span span{2.0f, -1.0f};
    for (int i = 0; i <= ClipSamples; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(ClipSamples);
        if (OnScreen(*eye, stroke.From + (stroke.To - stroke.From) * t)) {
            span.From = std::min(span.From, t);
            span.To = std::max(span.To, t);
        }
    }
    return span.From <= span.To ? span : Span{0.0f, 1.0f};
}

engine::Vector3 HintController::FingerAt(const HintStroke& stroke, int step) const {
    const Span span = VisibleSpan(stroke);
    if (span.From == 0.0f && span.To == 1.0f) {
        return stroke.PointAt(step);
    }
    const float t = span.From + (span.To - span.From) *
                                    static_cast<float>(std::clamp(step, 0, stroke.Steps)) /
                                    static_cast<float>(stroke.Steps);
    return stroke.From + (stroke.To - stroke.From) * t;
}

void HintController::Initialize() {
    _level = View->GetGameObject().GetScene().Name();
    try {
        _plan = LoadHintPlan(_assets.Root() / HintFolder, _level);
    } catch (const std::exception& e) {
        // A broken file costs the hint, not the level.
        engine::Log::Error(std::string("[HintController] ") + e.what());
    }
    if (!_session.Active(_level) && !_session.UndoPending(_level)) {
        // Another level: the hint asked for on the one before ends with it.
        _session.End();
    }
    // A level rebuilt for the hint's undo takes the account over once the undo has played the
    // kept strokes again, so that their cuts are not counted twice.
    if (_undo != nullptr && _undo->UndoInProgress()) {
        _undoing = true;
    } else if (auto state = _session.TakeAfterUndo(_level)) {
        Resume(std::move(*state));
    }
}

void HintController::Tick() {
    if (!_plan) {
        return;
    }
    if (_undo != nullptr && _undo->UndoInProgress()) {
        // The frames an undo plays again are the run's own past, already counted.
        _undoing = true;
        return;
    }
    if (_undoing) {
        _undoing = false;
        if (auto state = _session.TakeAfterUndo(_level)) {
            Resume(std::move(*state));
        }
    }
    TrackRun();
    if (Active() && View->IsShow()) {
        DrawGhost();
    } else {
        View->HideGhost();
    }
    OfferWayBack();
}

void HintController::TrackRun() {
    const EGameStage stage = StageOf(_world);
    if (!_started) {
        _sinceLoad += FrameStep();
        if (stage != EGameStage::Play) {
            return;
        }
        // The scope ticks before the frame's world update: the stage turned in the frame
        // before, START's own (its press reaches the world in the frame it came in). The
        // strokes count from there, or from the frame the solution pressed START in if that
        // comes later: before it the figure still sways out of its spawn pose.
        _started = true;
        const int startFrame = WholeFrames(_sinceLoad) - 1;
        _nowTime = 1 - std::max(_plan->Start - startFrame, 0);
        _now = WholeFrames(_nowTime);
        _intact = IntactRopes();
        RopesChanged();
        return;
    }
    if (stage != EGameStage::Play) {
        return;
    }
    _nowTime += FrameStep();
    _now = WholeFrames(_nowTime);
    if (_input != nullptr && _input->GetMouseButtonDown(0)) {
        _lastPress = _now;
    }
    _held = _input != nullptr && _input->GetMouseButton(0) && _lastPress >= 0;
    // Names are compared only in a frame whose set of ropes changed: most frames cut nothing.
    if (!RopesChanged()) {
        return;
    }
    const std::set<std::string> intact = IntactRopes();
    std::vector<std::string> cut;
    std::set_difference(_intact.begin(), _intact.end(), intact.begin(), intact.end(),
                        std::back_inserter(cut));
    _intact = intact;
    if (cut.empty()) {
        return;
    }
    if (_made.empty() || _made.back().PressFrame != _lastPress) {
        _made.push_back({_lastPress, {}});
    }
    _made.back().Ropes.insert(_made.back().Ropes.end(), cut.begin(), cut.end());
    _offered = _offered && Advice().Kind != EHintAdvice::Show;
}

bool HintController::RopesChanged() {
    auto& ropes = _world.GetFilter<kit::ecs::Include<RopeComponent, LinkComponent>>();
    _viewsNow.clear();  // keeps its capacity: no allocation from frame to frame
    for (std::size_t i = 0; i < ropes.GetEntitiesCount(); ++i) {
        if (const auto* view = ropes.Get<LinkComponent>(i).View.Get(); view != nullptr) {
            _viewsNow.push_back(view);
        }
    }
    if (_viewsNow == _views) {
        return false;
    }
    _views.swap(_viewsNow);
    return true;
}

std::set<std::string> HintController::IntactRopes() {
    auto& ropes = _world.GetFilter<kit::ecs::Include<RopeComponent, LinkComponent>>();
    std::set<std::string> names;
    for (std::size_t i = 0; i < ropes.GetEntitiesCount(); ++i) {
        if (ropes.Get<LinkComponent>(i).View.Get() != nullptr) {
            names.insert(LinkedView<RopeView>(ropes.Get<LinkComponent>(i)).GetGameObject().Name());
        }
    }
    return names;
}

void HintController::Resume(HintSession::AfterUndo state) {
    _started = true;
    _nowTime = state.Now;
    _now = state.Now;
    _made = std::move(state.Made);
    _lastPress = -1;
    _held = false;
    _reportedStroke = -1;
    _intact = IntactRopes();
    RopesChanged();
    _offered = false;
}

int HintController::Undoable() const {
    return _undo != nullptr ? _undo->UndoableStrokes() : 0;
}

HintAdvice HintController::Advice() const {
    if (!_plan) {
        return {EHintAdvice::Restart, 0, 0};
    }
    // A stroke still being drawn is judged when the finger lifts, as of its press: until then
    // it may cut more of the ropes it is meant for, and it was on time if its press was.
    if (_held) {
        std::vector<MadeStroke> closed = _made;
        if (!closed.empty() && closed.back().PressFrame == _lastPress) {
            closed.pop_back();
        }
        return Advise(*_plan, closed, _lastPress, Undoable());
    }
    return Advise(*_plan, _made, std::max(_now, 0), Undoable());
}

HintAdvice HintController::Ask() {
    _session.Activate(_level);
    const HintAdvice advice = Advice();
    if (advice.Kind == EHintAdvice::Undo) {
        const std::size_t keep = _made.size() - static_cast<std::size_t>(advice.UndoCount);
        HintSession::AfterUndo after{_level,
                                     _made[keep].PressFrame - 1,
                                     {_made.begin(), _made.begin() + static_cast<long>(keep)}};
        if (_undo->Undo(advice.UndoCount)) {
            _session.SetAfterUndo(after);
            // An undo done within the call (no frames of replay) is taken over at once.
            if (!_undo->UndoInProgress()) {
                Resume(*_session.TakeAfterUndo(_level));
            }
        }
    }
    _offered = false;
    return advice;
}

std::string HintController::Offer(const HintAdvice& advice) {
    switch (advice.Kind) {
        case EHintAdvice::Undo:
            // One line under CONTINUE on a portrait screen: at most about 34 characters.
            return advice.UndoCount == 1
                       ? "Off track: HINT takes back 1 cut"
                       : "Off track: HINT takes back " + std::to_string(advice.UndoCount) + " cuts";
        case EHintAdvice::Restart:
            return "Off track: HINT restarts the level";
        case EHintAdvice::Show:
        case EHintAdvice::Done:
            break;
    }
    return "";
}

std::optional<HintController::Ghost> HintController::CurrentGhost() const {
    if (!_plan || !Active() || !_started) {
        return std::nullopt;
    }
    const HintAdvice advice = Advice();
    if (advice.Kind != EHintAdvice::Show) {
        return std::nullopt;
    }
    const HintStroke& stroke = _plan->Strokes[static_cast<std::size_t>(advice.Stroke)];
    // The ghost shows where the finger goes in the coming frame, so that a finger that follows
    // it presses in the stroke's own frame.
    const HintCueState cue = HintCue::At(stroke, _now + 1);
    const bool drawing = cue.Cue == EHintCue::Drawing || cue.Cue == EHintCue::Again;
    return Ghost{advice.Stroke, cue, FingerAt(stroke, drawing ? cue.Step : 0)};
}

void HintController::DrawGhost() {
    const std::optional<Ghost> ghost = CurrentGhost();
    const engine::Camera* camera = LevelCamera(_world);
    if (!ghost || camera == nullptr) {
        View->HideGhost();
        return;
    }
    if (ghost->Stroke != _reportedStroke) {
        _reportedStroke = ghost->Stroke;
        _analytics.SendEvent(HintEvent, {{"level", LevelNumber()}, {"stroke", ghost->Stroke + 1}});
    }
    const engine::Camera& eye = *camera;
    auto screen = [&eye](engine::Vector3 world) {
        const engine::Vector3 p = eye.WorldToScreenPoint(world);
        return engine::Vector2{p.x, p.y};
    };
    const HintStroke& stroke = _plan->Strokes[static_cast<std::size_t>(ghost->Stroke)];
    HintView::Frame frame;
    frame.From = screen(FingerAt(stroke, 0));
    frame.To = screen(FingerAt(stroke, stroke.Steps));
    frame.Finger = screen(ghost->Finger);
    const HintCueState& cue = ghost->Cue;
    frame.Pressing =
        (cue.Cue == EHintCue::Drawing || cue.Cue == EHintCue::Again) && cue.Step <= stroke.Steps;
    frame.Pulse = cue.Cue == EHintCue::Ready ? 1.0f - cue.Pulse : 0.0f;
    if (cue.Cue == EHintCue::Ready && cue.Count > 0) {
        frame.Countdown = std::to_string(cue.Count);
    } else if (cue.Cue == EHintCue::Drawing || cue.Cue == EHintCue::Again) {
        frame.Countdown = "NOW";
    }
    frame.Caption = "HINT " + std::to_string(ghost->Stroke + 1) + "/" +
                    std::to_string(_plan->Strokes.size()) +
                    (stroke.Narrow() ? ": CUT ON TIME" : ": CUT HERE");
    View->Draw(frame, _canvas != nullptr ? _canvas->ScaleFactor() : 1.0f);
}

void HintController::OfferWayBack() {
    if (!Active() || _offered || !_started || StageOf(_world) != EGameStage::Play) {
        return;
    }
    const EHintAdvice kind = Advice().Kind;
    if (kind != EHintAdvice::Undo && kind != EHintAdvice::Restart) {
        return;
    }
    // Off the solution: the menu pauses the level and its HINT offers the way back.
    _offered = true;
    SignalExtensions::OpenWindow<InGameMenuWindow>(_signalBus, EWindowLayer::Local);
    EcsExtensions::SetStage(_world, EGameStage::Pause);
}

int HintController::LevelNumber() const {
    const std::size_t at = _level.find('_');
    try {
        return at == std::string::npos ? 0 : std::stoi(_level.substr(at + 1));
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace game
