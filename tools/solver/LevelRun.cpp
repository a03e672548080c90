#include "tools/solver/LevelRun.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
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
#include "tools/solver/SolutionFile.h"
#include "tools/solver/WorkerPool.h"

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

// Threads of this process, from /proc (the truth, whatever started them).
int ThreadCount() {
    std::error_code error;
    int count = 0;
    for (std::filesystem::directory_iterator it("/proc/self/task", error), end; !error && it != end;
         it.increment(error)) {
        ++count;
    }
    return error ? -1 : count;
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

    /// Whether this process holds the game's only thread and nothing the game waits on.
    bool CanFork() const { return _host.CanFork() && ThreadCount() == 1; }

    void Frame() { _host.Frame(); }

    /// The screen the run's events are pixels of.
    engine::ScreenSize Screen() const { return {_setup.Width, _setup.Height}; }

    std::optional<game::EGameStage> Stage() {
        game::SceneContext* level = Level();
        return level != nullptr ? app::GameHost::StageOf(*level) : std::nullopt;
    }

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
        const std::vector<std::string> names = RopesOf(cut.Rope);
        std::vector<Segment> lines;
        std::vector<std::size_t> targets;
        for (const std::string& name : names) {
            for (std::size_t i = 0; i < ropes.size(); ++i) {
                if (ropes[i].Name == name && ropes[i].Connected) {
                    targets.push_back(i);
                }
            }
        }
        for (const RopeLine& rope : ropes) {
            lines.push_back(rope.Line);
        }
        if (targets.size() != names.size() || targets.size() > 2 ||
            (targets.size() == 2 && targets[0] == targets[1])) {
            return Fail(EOutcome::Invalid,
                        cut.Rope + " holds nothing at frame " + std::to_string(cut.Frame));
        }
        // Ropes that run close together (two ropes to one band) leave no room for the full
        // stroke: shorter strokes that pass nearer the others come next; the check after the
        // stroke still refuses any that cut more than the targets.
        std::optional<std::vector<engine::Vector2>> stroke;
        for (const float scale : {1.0f, 0.6f, 0.35f}) {
            StrokeShape shape = _setup.Shape;
            shape.Length *= scale;
            shape.Clearance *= scale;
            stroke = targets.size() == 1
                         ? PlanStroke(lines, targets[0], shape, CutterAt())
                         : PlanPairStroke(lines, targets[0], targets[1], shape, CutterAt());
            if (stroke) {
                break;
            }
        }
        if (!stroke) {
            return Fail(EOutcome::Invalid, "no stroke crosses " + cut.Rope + " alone at frame " +
                                               std::to_string(cut.Frame));
        }
        const float z = PlaneZ(ropes[targets[0]]);
        std::vector<engine::Vector3> points;
        for (const engine::Vector2& p : *stroke) {
            points.push_back({p.x, p.y, z});
        }
        if (!FeedStroke(points, "across " + cut.Rope)) {
            return false;
        }
        // Exactly the targets must have gone: the stroke was planned on the ropes' drawn lines,
        // but ropes swing on during the stroke's frames.
        std::set<std::string> before;
        for (const RopeLine& rope : ropes) {
            before.insert(rope.Name);
        }
        for (const RopeLine& rope : Ropes()) {
            before.erase(rope.Name);
        }
        if (before != std::set<std::string>(names.begin(), names.end())) {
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
        std::set<std::string> intact;
        for (const RopeLine& rope : Ropes()) {
            intact.insert(rope.Name);
        }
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
        StrokeRecord record{points.front(), points.back(), static_cast<int>(points.size()) - 1, {}};
        for (const RopeLine& rope : Ropes()) {
            intact.erase(rope.Name);
        }
        record.Ropes.assign(intact.begin(), intact.end());
        _result.Strokes.push_back(std::move(record));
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

    // The level's scope object, found once: it stays for the whole run (the solver never leaves
    // the level), and finding it searches every object.
    game::SceneContext* Level() {
        if (_level == nullptr) {
            _level = _host.RunningLevel();
        }
        return _level;
    }

    std::optional<engine::Vector2> CutterAt() {
        game::SceneContext* level = Level();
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
    game::SceneContext* _level = nullptr;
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

namespace {

std::vector<Cut> InFrameOrder(std::vector<Cut> cuts) {
    std::stable_sort(cuts.begin(), cuts.end(),
                     [](const Cut& a, const Cut& b) { return a.Frame < b.Frame; });
    return cuts;
}

// The rest of a job once the cuts before from are made: its own cuts, the frames after, and the
// input file of a win when asked for.
void PlayOn(Runner& run, RunResult& result, const std::vector<Cut>& cuts, std::size_t from,
            const RunJob& job) {
    for (std::size_t i = from; i < cuts.size(); ++i) {
        if (!run.MakeCut(cuts[i])) {
            return;
        }
    }
    run.RunOut(job.FramesAfter);
    if (result.Outcome == EOutcome::Win && !job.SaveWin.empty()) {
        SaveSolution(job.SaveWin, result.Events, run.Screen());
    }
}

// A copy of this process plays on from where run stands (sofar is what run has recorded); what
// it ends with comes back through a pipe. The copy never returns from here, and no destructor of
// this process's objects runs in it. Nothing when no copy could be made.
std::optional<RunResult> PlayOnInCopy(Runner& run, RunResult& sofar, const std::vector<Cut>& cuts,
                                      std::size_t from, const RunJob& job,
                                      const std::string& level) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        return std::nullopt;
    }
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        ::close(pipeFds[0]);
        // A copy that never ends would stall the walk for good.
        ::alarm(600);
        // The runner writes to sofar: in the copy, it is the copy's own.
        RunResult& result = sofar;
        try {
            PlayOn(run, result, cuts, from, job);
        } catch (const std::exception& e) {
            result.Outcome = EOutcome::Error;
            result.Message = level + ": " + e.what();
        }
        result.Shared = true;
        const std::string line = EncodeResult(result) + "\n";
        std::size_t done = 0;
        while (done < line.size()) {
            const ssize_t n = ::write(pipeFds[1], line.data() + done, line.size() - done);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                ::_exit(1);
            }
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const auto end = text.find('\n');
    if (end == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        RunResult failed = sofar;
        failed.Outcome = EOutcome::Error;
        failed.Message =
            level + ": the copy of the game that played the run " +
            (WIFSIGNALED(status) ? "was ended by signal " + std::to_string(WTERMSIG(status))
                                 : "gave no result");
        return failed;
    }
    return DecodeResult(text.substr(0, end));
}

}  // namespace

std::vector<std::string> RopesOf(const std::string& name) {
    std::vector<std::string> ropes;
    std::size_t from = 0;
    for (;;) {
        const auto plus = name.find('+', from);
        ropes.push_back(name.substr(from, plus == std::string::npos ? plus : plus - from));
        if (plus == std::string::npos) {
            return ropes;
        }
        from = plus + 1;
    }
}

RunResult PlayLevel(const RunSetup& setup, const RunJob& job) {
    if (!job.Replay.empty()) {
        return ReplayInputFile(setup, job.Replay, job.FramesAfter);
    }
    RunResult result;
    try {
        FreshDataDir(setup.DataDir);
        Runner run(setup, result);
        if (!run.PressStart()) {
            return result;
        }
        PlayOn(run, result, InFrameOrder(job.Cuts), 0, job);
    } catch (const std::exception& e) {
        result.Outcome = EOutcome::Error;
        result.Message = setup.Level + ": " + e.what();
    }
    return result;
}

std::vector<RunResult> PlaySweep(const RunSetup& setup, const std::vector<RunJob>& jobs) {
    std::vector<RunResult> results(jobs.size());
    std::vector<std::size_t> plays;
    std::vector<std::vector<Cut>> cuts(jobs.size());
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (!jobs[i].Replay.empty()) {
            results[i] = PlayLevel(setup, jobs[i]);
        } else {
            cuts[i] = InFrameOrder(jobs[i].Cuts);
            plays.push_back(i);
        }
    }
    if (plays.empty()) {
        return results;
    }
    // The cuts every job makes first, in the same frames with the same strokes.
    std::size_t shared = cuts[plays.front()].size();
    for (std::size_t i : plays) {
        std::size_t same = 0;
        while (same < shared && same < cuts[i].size() &&
               cuts[i][same] == cuts[plays.front()][same]) {
            ++same;
        }
        shared = same;
    }
    // Where each job's own cuts begin; a job with none of its own parts first.
    auto ownFrom = [&](std::size_t i) {
        return cuts[i].size() > shared ? cuts[i][shared].Frame : INT_MIN;
    };
    std::stable_sort(plays.begin(), plays.end(),
                     [&](std::size_t a, std::size_t b) { return ownFrom(a) < ownFrom(b); });

    // Played this way, a job meets the same game as in PlayLevel: the shared cuts come first in
    // its own frame order too, the walk never passes a job's first own cut (jobs go in that
    // order), and a cut the walk has passed anyway (inside a shared stroke) is refused in the
    // copy exactly as PlayLevel refuses it.
    std::size_t next = 0;
    while (next < plays.size()) {
        RunResult base;
        try {
            FreshDataDir(setup.DataDir);
            auto run = std::make_unique<Runner>(setup, base);
            bool ready = run->PressStart();
            for (std::size_t c = 0; ready && c < shared; ++c) {
                ready = run->MakeCut(cuts[plays.front()][c]);
            }
            if (!ready) {
                // The walk stopped before any own cut: every job ends as it did.
                for (; next < plays.size(); ++next) {
                    results[plays[next]] = base;
                    results[plays[next]].Shared = true;
                }
                break;
            }
            for (; next < plays.size(); ++next) {
                const std::size_t i = plays[next];
                while (run->Next() < ownFrom(i) && !run->Ended()) {
                    run->Frame();
                }
                std::optional<RunResult> r;
                if (run->CanFork()) {
                    r = PlayOnInCopy(*run, base, cuts[i], shared, jobs[i], setup.Level);
                }
                if (!r) {
                    // Played on in place; the jobs after it start a new walk.
                    PlayOn(*run, base, cuts[i], shared, jobs[i]);
                    results[i] = base;
                    ++next;
                    break;
                }
                results[i] = *r;
            }
        } catch (const std::exception& e) {
            for (; next < plays.size(); ++next) {
                results[plays[next]] = base;
                results[plays[next]].Outcome = EOutcome::Error;
                results[plays[next]].Message = setup.Level + ": " + e.what();
            }
        }
    }
    return results;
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
