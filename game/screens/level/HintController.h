#pragma once
// The hint of the level being played. It keeps the run's own account all through play (the
// frames since START, and which ropes each press cut) so that a hint asked for at any moment
// knows whether the run still follows the stored solution; once asked for, it draws the next
// stroke's ghost with the HUD and reports "hint" each time it shows a stroke. When the run leaves
// the solution while the hint is on, it pauses into the menu, whose HINT then offers the way
// back (the undo, or a restart).

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/FrameClock.h"
#include "engine/core/Vector3.h"
#include "engine/input/Input.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/ui/Canvas.h"
#include "game/gameplay/HintGuide.h"
#include "game/gameplay/HintPlan.h"
#include "game/gameplay/HintSession.h"
#include "game/gameplay/ILevelUndo.h"
#include "game/screens/level/HintView.h"
#include "game/services/IAnalyticsService.h"
#include "game/ui/UiController.h"
#include "kit/di/Deps.h"
#include "kit/di/Hooks.h"
#include "kit/ecs/World.h"
#include "kit/signals/SignalBus.h"

namespace game {

class HintController : public UiController<HintView>,
                       public kit::di::IInitializable,
                       public kit::di::ITickable {
public:
    using Inject =
        kit::di::Deps<kit::ecs::World&, kit::signals::SignalBus&, IAnalyticsService&, HintSession&,
                      engine::AssetDatabase&, kit::di::Optional<engine::Input>,
                      kit::di::Optional<engine::Canvas>, kit::di::Optional<ILevelUndo>,
                      kit::di::Optional<const engine::FrameClock>>;
    using Interfaces =
        kit::di::Interfaces<IUiController, kit::di::IInitializable, kit::di::ITickable>;

    /// The analytics event of a stroke shown.
    static constexpr const char* HintEvent = "hint";
    /// Where the hint files lie under the assets folder.
    static constexpr const char* HintFolder = "levels/hints";
    /// The frame time the solver plays at (the headless default), seconds: a hint file's frames
    /// are frames of this length.
    static constexpr float SolutionFrameTime = 1.0f / 60.0f;

    HintController(kit::ecs::World& world, kit::signals::SignalBus& signalBus,
                   IAnalyticsService& analytics, HintSession& session,
                   engine::AssetDatabase& assets, engine::Input* input, engine::Canvas* canvas,
                   ILevelUndo* undo, const engine::FrameClock* clock = nullptr)
        : _world(world),
          _signalBus(signalBus),
          _analytics(analytics),
          _session(session),
          _assets(assets),
          _input(input),
          _canvas(canvas),
          _undo(undo),
          _clock(clock) {}

    /// Reads the level's hint file and takes over what an undo of the hint left.
    void Initialize() override;
    /// One frame of the run's account, then the ghost.
    void Tick() override;

    /// Whether this level has a hint (a hint file that read).
    bool Available() const { return _plan.has_value(); }
    /// The level's hint file as read; nothing without one.
    const std::optional<HintPlan>& Plan() const { return _plan; }
    /// The HINT button: the hint goes on, and what it advises now is done as far as the hint
    /// can (an undo is asked for here); the caller closes its screen for Show and Undo and
    /// restarts the level for Restart.
    HintAdvice Ask();
    /// What the hint advises now.
    HintAdvice Advice() const;
    /// The menu's line under HINT for advice that leads back onto the solution.
    static std::string Offer(const HintAdvice& advice);

    bool Active() const { return _session.Active(_level); }
    /// A loss on this level; from the second, the game-over screen offers the hint.
    void CountLoss() { _session.CountLoss(_level); }
    bool OfferedAfterLoss() const {
        return Available() && _session.Losses(_level) >= HintSession::LossesForHint;
    }
    /// Frames since the strokes' origin: START's frame, or the solution's START frame after the
    /// level's load if START came earlier. Frames of SolutionFrameTime: a window's frames may be
    /// shorter or longer (a fast display, a slow machine), and the level's time is what the
    /// solution's moments are. Meaningful once Started().
    int Now() const { return _now; }
    bool Started() const { return _started; }
    const std::vector<MadeStroke>& Made() const { return _made; }

    /// The ghost of the coming frame: the plan stroke shown, its cue, and the finger's point on
    /// the cutting plane (world units). Nothing while no ghost shows.
    struct Ghost {
        int Stroke = 0;
        HintCueState Cue;
        engine::Vector3 Finger;
    };
    std::optional<Ghost> CurrentGhost() const;

private:
    /// The part of a stroke's path (0..1 along it) on the screen now.
    struct Span {
        float From = 0.0f;
        float To = 1.0f;
    };
    Span VisibleSpan(const HintStroke& stroke) const;
    /// The ghost finger's point at step of stroke, on the part of its path on the screen.
    engine::Vector3 FingerAt(const HintStroke& stroke, int step) const;
    void TrackRun();
    std::set<std::string> IntactRopes();
    /// Whether the ropes still linked are others than at the last call (by their views).
    bool RopesChanged();
    void Resume(HintSession::AfterUndo state);
    void DrawGhost();
    void OfferWayBack();
    int Undoable() const;
    int LevelNumber() const;
    /// This frame's length in frames of the solution (1 where no clock is given).
    double FrameStep() const;

    kit::ecs::World& _world;
    kit::signals::SignalBus& _signalBus;
    IAnalyticsService& _analytics;
    HintSession& _session;
    engine::AssetDatabase& _assets;
    engine::Input* _input;
    engine::Canvas* _canvas;
    ILevelUndo* _undo;
    const engine::FrameClock* _clock;

    std::string _level;
    std::optional<HintPlan> _plan;
    // Ticks of the level before START, and the frames since the strokes' origin after it
    // (negative while START came before the solution's own).
    // Both counted in frames of the solution (FrameStep), and kept whole in _now.
    double _sinceLoad = -1.0;
    bool _started = false;
    double _nowTime = 0.0;
    int _now = 0;
    int _lastPress = -1;
    bool _held = false;
    std::vector<MadeStroke> _made;
    std::set<std::string> _intact;
    // The views of the intact ropes at the last look, and the buffer of the present one.
    std::vector<const void*> _views;
    std::vector<const void*> _viewsNow;
    bool _undoing = false;
    // The stroke whose ghost was last reported: "hint" goes once per showing of a stroke (again
    // after a restart or an undo), not every frame, nor after a pause.
    int _reportedStroke = -1;
    // The menu is opened once per way off the solution, not every frame the run stays off it.
    bool _offered = false;
};

}  // namespace game
