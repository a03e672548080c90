#include "tools/solver/LevelRun.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <set>
#include <stdexcept>

#include "app/GameHost.h"
#include "app/Options.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/ui/UiLocator.h"
#include "game/gameplay/CameraView.h"
#include "game/gameplay/RopeView.h"
#include "game/screens/loading/SceneContext.h"
#include "game/world/Components.h"
#include "game/world/EcsExtensions.h"
#include "kit/ecs/World.h"

namespace tools::solver {

namespace {

// A direct start shows the prompt within a frame or two; a level that needs longer is broken.
constexpr int PromptLimit = 600;
// Frames after the tap within which the stage must turn to Play.
constexpr int PlayLimit = 600;

app::Options HostOptions(const RunSetup& setup) {
    app::Options o;
    o.Headless = true;
    o.Scene = setup.Level;
    o.Assets = setup.Assets;
    o.DataDir = setup.DataDir;
    o.Width = setup.Width;
    o.Height = setup.Height;
    o.Dt = 1.0f / 60.0f;
    o.NoAudio = true;
    return o;
}

void FreshDataDir(const std::filesystem::path& dir) {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    std::filesystem::create_directories(dir);
}

struct RopeLine {
    std::string Name;
    Segment Line;
    float Z = 0.0f;
    bool Connected = false;
};

// A pixel position the input file writes as it was fed: to a tenth of a pixel.
engine::Vector2 FilePixels(engine::Vector3 screen) {
    return {static_cast<float>(std::round(screen.x * 10.0) / 10.0),
            static_cast<float>(std::round(screen.y * 10.0) / 10.0)};
}

class Runner {
public:
    Runner(const RunSetup& setup, RunResult& result)
        : _setup(setup), _result(result), _host(HostOptions(setup)) {
        _host.Start();
    }

    int Next() { return static_cast<int>(_host.Loop().Clock().FrameCount + 1); }

    void Frame() { _host.Frame(); }

    std::optional<game::EGameStage> Stage() { return _host.LevelStage(); }

    /// Whether the level has ended; records how.
    bool Ended() {
        const auto stage = Stage();
        if (stage == game::EGameStage::Complete || stage == game::EGameStage::Lose) {
            _result.Outcome = stage == game::EGameStage::Complete ? EOutcome::Win : EOutcome::Lose;
            _result.EndFrame = Next() - 1;
            return true;
        }
        return false;
    }

    bool PressStart() {
        while (!_host.StartPromptReady() || Next() < _setup.StartFrame) {
            if (Next() > PromptLimit + _setup.StartFrame) {
                return Fail(EOutcome::Error,
                            "the start prompt of " + _setup.Level + " never became pressable");
            }
            Frame();
        }
        const auto at = engine::UiLocator::ScreenCentreOf(_host.Runtime(), "StartToPlay");
        _result.PromptFrame = Next();
        Feed(engine::EPointerAction::Down, *at, false);
        Feed(engine::EPointerAction::Up, *at, false);
        _result.Events.push_back(
            {.Frame = _result.PromptFrame, .Event = {}, .Target = "StartToPlay"});
        Frame();
        while (Stage() != game::EGameStage::Play) {
            if (Next() > _result.PromptFrame + PlayLimit) {
                return Fail(EOutcome::Error,
                            "pressing the start prompt of " + _setup.Level + " did not start play");
            }
            Frame();
        }
        _result.PlayFrame = Next();
        for (const RopeLine& rope : Ropes()) {
            _result.Ropes.push_back(rope.Name);
            if (rope.Connected) {
                _result.Connected.push_back(rope.Name);
            }
        }
        return true;
    }

    /// Runs up to the cut's frame and makes it; false when the run stops here.
    bool MakeCut(const Cut& cut) {
        while (Next() < cut.Frame) {
            if (Ended()) {
                return false;
            }
            Frame();
        }
        if (Ended()) {
            return false;
        }
        if (Next() != cut.Frame || Stage() != game::EGameStage::Play) {
            return Fail(EOutcome::Invalid,
                        "frame " + std::to_string(cut.Frame) + " is not a frame of play");
        }
        if (cut.Stroke) {
            return DrawStroke(cut);
        }
        const std::vector<RopeLine> ropes = Ropes();
        std::vector<Segment> lines;
        std::optional<std::size_t> target;
        for (std::size_t i = 0; i < ropes.size(); ++i) {
            lines.push_back(ropes[i].Line);
            if (ropes[i].Name == cut.Rope && ropes[i].Connected) {
                target = i;
            }
        }
        if (!target) {
            return Fail(EOutcome::Invalid,
                        cut.Rope + " holds nothing at frame " + std::to_string(cut.Frame));
        }
        // Ropes that run close together (two ropes to one band) leave no room for the full
        // stroke: shorter strokes that pass nearer the others come next; the check after the
        // stroke still refuses any that cut more than the target.
        std::optional<std::vector<engine::Vector2>> stroke;
        for (const float scale : {1.0f, 0.6f, 0.35f}) {
            StrokeShape shape = _setup.Shape;
            shape.Length *= scale;
            shape.Clearance *= scale;
            stroke = PlanStroke(lines, *target, shape, CutterAt());
            if (stroke) {
                break;
            }
        }
        if (!stroke) {
            return Fail(EOutcome::Invalid, "no stroke crosses " + cut.Rope + " alone at frame " +
                                               std::to_string(cut.Frame));
        }
        const float z = PlaneZ(ropes[*target]);
        std::vector<engine::Vector3> points;
        for (const engine::Vector2& p : *stroke) {
            points.push_back({p.x, p.y, z});
        }
        if (!FeedStroke(points, "across " + cut.Rope)) {
            return false;
        }
        // Exactly the target must have gone: the stroke was planned on the rope's drawn line,
        // but ropes swing on during the stroke's frames.
        std::set<std::string> before;
        for (const RopeLine& rope : ropes) {
            before.insert(rope.Name);
        }
        for (const RopeLine& rope : Ropes()) {
            before.erase(rope.Name);
        }
        if (before != std::set<std::string>{cut.Rope}) {
            std::string gone;
            for (const std::string& name : before) {
                gone += (gone.empty() ? "" : ", ") + name;
            }
            return Fail(EOutcome::Invalid, "the stroke for " + cut.Rope + " at frame " +
                                               std::to_string(cut.Frame) + " cut " +
                                               (gone.empty() ? "nothing" : gone));
        }
        ++_result.CutsMade;
        return true;
    }

    void RunOut(int frames) {
        const int until = Next() + frames;
        while (Next() < until) {
            if (Ended()) {
                return;
            }
            Frame();
        }
        if (!Ended()) {
            _result.Outcome = EOutcome::Open;
        }
    }

private:
    // The designer's stroke, fed as the level lab feeds it: each point through the camera of
    // the frame it is fed in, on the cutting plane's camera-facing side.
    bool DrawStroke(const Cut& cut) {
        constexpr float PlaneZ = -0.25f;
        const WorldStroke& s = *cut.Stroke;
        const engine::Vector3 from{s.X1, s.Y1, PlaneZ};
        const engine::Vector3 to{s.X2, s.Y2, PlaneZ};
        const int steps = std::max(s.Steps, 1);
        std::vector<engine::Vector3> points;
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            points.push_back(from + (to - from) * t);
        }
        if (!FeedStroke(points, cut.Rope)) {
            return false;
        }
        ++_result.CutsMade;
        return true;
    }

    // A finger down on the first point, moved through the others, one a frame, each through the
    // camera of the frame it is fed in, then lifted; false (the run Invalid) when a point is off
    // the screen.
    bool FeedStroke(const std::vector<engine::Vector3>& points, const std::string& name) {
        engine::Vector2 last;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const auto screen = ScreenOf(points[i]);
            if (!screen) {
                return Fail(
                    EOutcome::Invalid,
                    "the stroke " + name + " leaves the screen at frame " + std::to_string(Next()));
            }
            last = *screen;
            Feed(i == 0 ? engine::EPointerAction::Down : engine::EPointerAction::Move, last);
            Frame();
        }
        Feed(engine::EPointerAction::Up, last);
        Frame();
        return true;
    }

    bool Fail(EOutcome outcome, std::string message) {
        _result.Outcome = outcome;
        _result.Message = std::move(message);
        return false;
    }

    void Feed(engine::EPointerAction action, engine::Vector2 at, bool record = true) {
        _host.QueueInput([action, at](engine::Input& input) { input.InjectPointer(action, at); });
        if (record) {
            _result.Events.push_back({.Frame = Next(), .Event = {action, at}, .Target = {}});
        }
    }

    std::vector<RopeLine> Ropes() {
        std::vector<RopeLine> out;
        for (game::RopeView* view : _host.Runtime().FindObjectsOfType<game::RopeView>()) {
            const kit::ecs::Entity entity = view->GetEntity();
            if (entity.IsNull()) {
                continue;
            }
            const auto* rope = entity.TryGet<game::RopeComponent>();
            if (rope == nullptr) {
                continue;
            }
            out.push_back(
                {.Name = view->GetGameObject().Name(),
                 .Line = {{rope->Point1.x, rope->Point1.y}, {rope->Point2.x, rope->Point2.y}},
                 .Z = rope->Point1.z,
                 .Connected = entity.TryGet<game::IsConnectedComponent>() != nullptr});
        }
        return out;
    }

    std::optional<engine::Vector2> CutterAt() {
        game::SceneContext* level = _host.RunningLevel();
        if (level == nullptr) {
            return std::nullopt;
        }
        const kit::ecs::Entity cutter = game::EcsExtensions::GetEntity<game::CutterComponent>(
            level->Scope().Resolve<kit::ecs::World>());
        if (cutter.IsNull()) {
            return std::nullopt;
        }
        const engine::Vector3 at = cutter.Get<game::CutterComponent>().LastPosition;
        return engine::Vector2{at.x, at.y};
    }

    engine::Camera* LevelCamera() {
        auto views = _host.Runtime().FindObjectsOfType<game::CameraView>();
        return views.empty() ? nullptr : &views.front()->GetCamera();
    }

    // The cutter follows the ray's hit on the cutting plane, which need not lie at the ropes'
    // depth; aiming at the plane's depth makes the hit land on the planned x and y.
    float PlaneZ(const RopeLine& rope) {
        engine::Camera* camera = LevelCamera();
        auto* physics = _host.Runtime().GetService<engine::PhysicsWorld>();
        if (camera == nullptr || physics == nullptr) {
            return rope.Z;
        }
        const engine::Vector2 mid = (rope.Line.A + rope.Line.B) * 0.5f;
        const engine::Vector3 screen = camera->WorldToScreenPoint({mid.x, mid.y, rope.Z});
        const engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
        engine::RaycastHit hit;
        if (physics->Raycast(ray.origin, ray.direction, camera->FarClipPlane(),
                             engine::Layers::GetMask({"RopeRaycastPlane"}), hit)) {
            return hit.Point.z;
        }
        return rope.Z;
    }

    std::optional<engine::Vector2> ScreenOf(engine::Vector3 world) {
        engine::Camera* camera = LevelCamera();
        if (camera == nullptr) {
            return std::nullopt;
        }
        const engine::Vector2 at = FilePixels(camera->WorldToScreenPoint(world));
        if (at.x < 0.0f || at.y < 0.0f || at.x > static_cast<float>(_setup.Width) ||
            at.y > static_cast<float>(_setup.Height)) {
            return std::nullopt;
        }
        return at;
    }

    const RunSetup& _setup;
    RunResult& _result;
    app::GameHost _host;
};

}  // namespace

std::string_view OutcomeName(EOutcome outcome) {
    switch (outcome) {
        case EOutcome::Win:
            return "win";
        case EOutcome::Lose:
            return "lose";
        case EOutcome::Open:
            return "open";
        case EOutcome::Invalid:
            return "invalid";
        case EOutcome::Error:
            return "error";
    }
    return "error";
}

EOutcome OutcomeFromName(std::string_view name) {
    for (EOutcome o : {EOutcome::Win, EOutcome::Lose, EOutcome::Open, EOutcome::Invalid}) {
        if (OutcomeName(o) == name) {
            return o;
        }
    }
    return EOutcome::Error;
}

RunResult PlayLevel(const RunSetup& setup, const RunJob& job) {
    RunResult result;
    try {
        FreshDataDir(setup.DataDir);
        Runner run(setup, result);
        if (!run.PressStart()) {
            return result;
        }
        std::vector<Cut> cuts = job.Cuts;
        std::stable_sort(cuts.begin(), cuts.end(),
                         [](const Cut& a, const Cut& b) { return a.Frame < b.Frame; });
        for (const Cut& cut : cuts) {
            if (!run.MakeCut(cut)) {
                return result;
            }
        }
        run.RunOut(job.FramesAfter);
    } catch (const std::exception& e) {
        result.Outcome = EOutcome::Error;
        result.Message = setup.Level + ": " + e.what();
    }
    return result;
}

RunResult ReplayInputFile(const RunSetup& setup, const std::filesystem::path& input, int frames) {
    RunResult result;
    try {
        FreshDataDir(setup.DataDir);
        app::Options o = HostOptions(setup);
        o.InputFile = input;
        app::GameHost host(o);
        host.Start();
        result.Outcome = EOutcome::Open;
        for (int f = 0; f < frames; ++f) {
            host.Frame();
            const auto stage = host.LevelStage();
            if (stage == game::EGameStage::Complete || stage == game::EGameStage::Lose) {
                result.Outcome =
                    stage == game::EGameStage::Complete ? EOutcome::Win : EOutcome::Lose;
                result.EndFrame = static_cast<int>(host.Loop().Clock().FrameCount);
                break;
            }
        }
    } catch (const std::exception& e) {
        result.Outcome = EOutcome::Error;
        result.Message = setup.Level + ": " + e.what();
    }
    return result;
}

}  // namespace tools::solver
