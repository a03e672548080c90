/*
 * Runs scene loads, scene unloads and releases of unused assets from one queue, a step per Update,
 * and reports each through a shared AsyncOperation. Enqueue stamps a request with the current
 * frame and Update leaves it until a later one, so the asking call never does the work. A load
 * takes two steps, Read and then Place, while the other kinds take one. Errors of a load end up in
 * its operation, whereas LoadSceneNow bypasses the queue and lets them reach its caller.
 */
#include "engine/scene/SceneManager.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/WorkTimer.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneRuntime.h"

namespace engine {

// Callbacks added to an operation that has already reported completion; they run at the start of
// the manager's next Update, so that they too never run inside the call that adds them.
struct AsyncOperation::LateQueue {
    // Each entry shares ownership of its operation, so the operation outlives its caller's handle
    // until the callback has run.
    std::vector<std::pair<std::shared_ptr<const AsyncOperation>, Callback>> Entries;
};

void AsyncOperation::OnCompleted(Callback callback) {
    if (!callback) {
        throw std::invalid_argument("OnCompleted needs a callback.");
    }
    // The test is on notification, not on completion: between Finish and Notify the operation is
    // already done, yet a callback added then still joins the normal list.
    if (!_notified) {
        _callbacks.push_back(std::move(callback));
        return;
    }
    // An operation can outlive the manager, so it holds the queue weakly; a failed lock means no
    // Update will come to drain it.
    const std::shared_ptr<LateQueue> late = _late.lock();
    if (!late) {
        throw std::logic_error(
            "The scene manager that ran this operation is gone; no callback "
            "of it can run any more.");
    }
    late->Entries.emplace_back(shared_from_this(), std::move(callback));
}

SceneManager::SceneManager(SceneRuntime& runtime, AssetDatabase& assets, const FrameClock* clock)
    : _runtime(runtime),
      _assets(assets),
      _late(std::make_shared<AsyncOperation::LateQueue>()),
      _clock(clock) {}

// Requests still queued are dropped here without running their callbacks.
SceneManager::~SceneManager() = default;

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string name,
                                                             ELoadSceneMode mode) {
    return Enqueue(EKind::Load, std::move(name), mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string name) {
    // The mode is only a filler for this kind; Step reads it for loads alone.
    return Enqueue(EKind::Unload, std::move(name), ELoadSceneMode::Additive);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadUnusedAssets() {
    return Enqueue(EKind::ReleaseAssets, {}, ELoadSceneMode::Additive);
}

std::shared_ptr<AsyncOperation> SceneManager::Enqueue(EKind kind, std::string name,
                                                      ELoadSceneMode mode) {
    if (kind != EKind::ReleaseAssets && name.empty()) {
        throw std::invalid_argument("A scene operation needs the name of the scene.");
    }
    auto operation = std::make_shared<AsyncOperation>();
    operation->_late = _late;
    Request request;
    request.Kind = kind;
    request.Name = std::move(name);
    request.Mode = mode;
    // A request made in frame 7 is skipped by an Update in frame 7 (7 >= 7) and can start in frame
    // 8. With one Update per frame, a load then finishes in frame 9 at the earliest.
    request.AskedInFrame = CurrentFrame();
    request.Operation = operation;
    _queue.push_back(std::move(request));
    return operation;
}

Scene& SceneManager::LoadSceneNow(const std::string& name, ELoadSceneMode mode) {
    // The file is read completely before Place unloads anything, so a missing or broken file
    // leaves the loaded scenes as they were, even in Single mode.
    SceneContent content = Read(name);
    return Place(name, mode, content);
}

void SceneManager::Update() {
    ++_updates;
    // This comes before the early return below, so late callbacks run even when no request is
    // waiting.
    RunLateCallbacks();
    // One step of the oldest request per frame: requests run one after another, never together.
    if (_queue.empty() || _queue.front().AskedInFrame >= CurrentFrame()) {
        return;
    }
    if (Step(_queue.front())) {
        // The request may hold the last reference to its operation, so a copy keeps it alive past
        // the pop.
        std::shared_ptr<AsyncOperation> finished = _queue.front().Operation;
        _queue.pop_front();
        Notify(*finished);
    }
}

// Returns true once the request is over, whether it succeeded or failed; false keeps it at the
// front for another step.
bool SceneManager::Step(Request& request) {
    switch (request.Kind) {
        case EKind::Load:
            return StepLoad(request);
        case EKind::Unload: {
            // The lookup happens when the request's turn comes, not when it is queued, so an
            // unload queued right behind the load of the same scene finds it.
            Scene* scene = GetSceneByName(request.Name);
            if (scene == nullptr) {
                Finish(request,
                       "Cannot unload the scene \"" + request.Name + "\": it is not loaded.");
                return true;
            }
            {
                const ScopedWorkTimer timer(WorkLog(), "scene-unload", request.Name);
                _runtime.UnloadSceneImmediate(*scene);
            }
            Finish(request, {});
            return true;
        }
        case EKind::ReleaseAssets: {
            {
                const ScopedWorkTimer timer(WorkLog(), "assets-release", {});
                _assets.ReleaseUnused();
            }
            Finish(request, {});
            return true;
        }
    }
    return true;
}

bool SceneManager::StepLoad(Request& request) {
    // First step reads and wires the file in the template scene; the second places it, so the
    // life cycle of the new objects runs in a frame of its own.
    try {
        // Whether content is held tells the two steps apart: empty means the file is still to be
        // read.
        if (!request.Content) {
            request.Content.emplace(Read(request.Name));
            // Progress stays at 0.9 until Finish sets it to 1, whatever the size of the file.
            request.Operation->_progress = 0.9f;
            return false;
        }
        Place(request.Name, request.Mode, *request.Content);
        request.Content.reset();
        Finish(request, {});
    } catch (const SceneFileError& e) {
        Finish(request, e.what());
    } catch (const std::exception& e) {
        // A component's Awake or OnEnable failed while the scene was placed.
        request.Content.reset();
        Finish(request, "Loading the scene \"" + request.Name + "\" failed: " + e.what());
    }
    return true;
}

SceneContent SceneManager::Read(const std::string& name) {
    const std::string lead = "Cannot load the scene \"" + name + "\": ";
    const ScopedWorkTimer timer(WorkLog(), "scene-read", name);
    if (!_assets.SceneExists(name)) {
        throw SceneFileError(lead + "there is no file " + _assets.ScenePath(name).generic_string());
    }
    try {
        return _assets.Reader().ReadScene(_assets.ScenePath(name));
    } catch (const SceneFileError& e) {
        // Puts the scene's name in front of the reader's message and keeps the type, so callers
        // catch one exception for a missing and a broken file.
        throw SceneFileError(lead + e.what());
    }
}

Scene& SceneManager::Place(const std::string& name, ELoadSceneMode mode, SceneContent& content) {
    if (mode == ELoadSceneMode::Single) {
        for (Scene* loaded : _runtime.Scenes()) {
            // The name goes with the scene, and the timer reports after that.
            const std::string unloaded = WorkLog() != nullptr ? loaded->Name() : std::string();
            const ScopedWorkTimer timer(WorkLog(), "scene-unload", unloaded);
            _runtime.UnloadSceneImmediate(*loaded);
        }
    }
    const ScopedWorkTimer timer(WorkLog(), "scene-place", name);
    // Created after the unloading above, so a Single load does not unload its own scene.
    Scene& scene = _runtime.CreateScene(name);
    // Must precede MoveInto, which runs the life cycle: an Awake that asks for the active scene
    // then gets the new one.
    if (mode == ELoadSceneMode::Single) {
        _runtime.SetActiveScene(scene);
    }
    content.MoveInto(scene);
    return scene;
}

// Only records the outcome, with an empty error meaning success; callbacks wait for Notify, after
// the request has left the queue.
void SceneManager::Finish(Request& request, std::string error) {
    AsyncOperation& operation = *request.Operation;
    operation._progress = 1.0f;
    operation._done = true;
    operation._error = std::move(error);
    if (!operation._error.empty()) {
        Log::Error(operation._error);
    }
}

void SceneManager::Notify(AsyncOperation& operation) {
    // Set before the callbacks run, so one that adds another callback to this operation sends it
    // to the late queue instead of a list already taken.
    operation._notified = true;
    std::vector<AsyncOperation::Callback> callbacks;
    callbacks.swap(operation._callbacks);
    for (const AsyncOperation::Callback& callback : callbacks) {
        // A failing listener must not rob the ones after it (the next step of a loading chain).
        try {
            callback(operation);
        } catch (const std::exception& e) {
            Log::Error(std::string("A completion callback of a scene operation failed: ") +
                       e.what());
        }
    }
}

void SceneManager::RunLateCallbacks() {
    std::vector<std::pair<std::shared_ptr<const AsyncOperation>, AsyncOperation::Callback>> due;
    // Taking the entries out first lets a running callback add more without disturbing this loop;
    // those wait for the next Update.
    due.swap(_late->Entries);
    for (const auto& [operation, callback] : due) {
        try {
            callback(*operation);
        } catch (const std::exception& e) {
            Log::Error(std::string("A completion callback of a scene operation failed: ") +
                       e.what());
        }
    }
}

IWorkLog* SceneManager::WorkLog() const {
    return _runtime.GetService<IWorkLog>();
}

Scene* SceneManager::GetActiveScene() const {
    return _runtime.ActiveScene();
}

bool SceneManager::SetActiveScene(std::string_view name) {
    Scene* scene = _runtime.FindScene(name);
    if (scene == nullptr) {
        return false;
    }
    _runtime.SetActiveScene(*scene);
    return true;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    return _runtime.Scenes();
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    return _runtime.FindScene(name);
}

// Searches only the roots of the named scene; null means either the scene is not loaded or it has
// no such root.
GameObject* SceneManager::FindScopeObject(std::string_view sceneName,
                                          std::string_view objectName) const {
    const Scene* scene = _runtime.FindScene(sceneName);
    return scene != nullptr ? scene->FindRoot(objectName) : nullptr;
}

}  // namespace engine
