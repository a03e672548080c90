#pragma once
// Loads and unloads scenes by name on the main thread, spread over frames: requests queue up and
// run one after another in request order, each starting in a frame after the one it was asked
// in, and their completion callbacks run inside Update, never inside the request. Also keeps
// the active scene and finds the scope objects of loaded scenes.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FrameClock.h"
#include "engine/scene/SceneFile.h"

namespace engine {

class AssetDatabase;
class GameObject;
class IWorkLog;
class Scene;
class SceneRuntime;

enum class ELoadSceneMode {
    Single,    // the other loaded scenes are unloaded and the new one becomes active
    Additive,  // the new scene joins the loaded ones
};

/// A running scene operation, shared between the manager and whoever asked for it.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    using Callback = std::function<void(const AsyncOperation&)>;

    /// 0 until it starts; a load reads 0.9 once its file is read; 1 when done.
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    /// Why the operation failed; empty when it succeeded (or is still running).
    const std::string& Error() const { return _error; }
    bool Failed() const { return !_error.empty(); }
    /// Runs callback on the main thread in a later Update of the manager, once the operation
    /// is done; callbacks of one operation run in the order they were added.
    void OnCompleted(Callback callback);

private:
    friend class SceneManager;
    struct LateQueue;

    std::weak_ptr<LateQueue> _late;  // the manager's queue for callbacks added after the end
    std::vector<Callback> _callbacks;
    float _progress = 0.0f;
    bool _done = false;
    bool _notified = false;
    std::string _error;
};

class SceneManager {
public:
    /// With a clock, "a later frame" is told by its frame count, so a request made earlier in
    /// the same frame as Update still waits for the next one; without, every Update is a frame.
    SceneManager(SceneRuntime& runtime, AssetDatabase& assets, const FrameClock* clock = nullptr);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    /// Loads the scene file assets/scenes/<name>.json: read in a later frame (progress 0.9),
    /// placed in the scene the frame after, where its life cycle starts (progress 1, done).
    /// A missing or broken file completes the operation with an error, which is also logged.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string name,
                                                   ELoadSceneMode mode = ELoadSceneMode::Additive);
    /// Destroys the loaded scene's objects (with their callbacks) in a later frame.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string name);
    /// Frees the prefab templates nothing holds (AssetDatabase::ReleaseUnused) in a later frame.
    std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
    /// Loads a scene at once, outside the queue (the first scene, tools, tests). Throws
    /// SceneFileError for a missing or broken file; nothing is loaded then.
    Scene& LoadSceneNow(const std::string& name, ELoadSceneMode mode = ELoadSceneMode::Additive);

    /// Once per frame, in the frame loop's update phase.
    void Update();
    /// Operations asked for and not yet done.
    std::size_t PendingCount() const { return _queue.size(); }

    /// The active scene, or null when no scene is loaded.
    Scene* GetActiveScene() const;
    /// Makes the loaded scene with that name active; false if no such scene is loaded.
    bool SetActiveScene(std::string_view name);
    /// Loaded scenes in load order.
    std::vector<Scene*> LoadedScenes() const;
    /// The first loaded scene with that name, or null.
    Scene* GetSceneByName(std::string_view name) const;
    /// The root object named objectName of the loaded scene sceneName, or null.
    GameObject* FindScopeObject(std::string_view sceneName, std::string_view objectName) const;

private:
    enum class EKind { Load, Unload, ReleaseAssets };
    struct Request {
        EKind Kind = EKind::Load;
        std::string Name;
        ELoadSceneMode Mode = ELoadSceneMode::Additive;
        std::int64_t AskedInFrame = 0;
        std::shared_ptr<AsyncOperation> Operation;
        std::optional<SceneContent> Content;  // a load between reading and placing
    };

    std::shared_ptr<AsyncOperation> Enqueue(EKind kind, std::string name, ELoadSceneMode mode);
    bool Step(Request& request);  // true when the request is finished
    bool StepLoad(Request& request);
    Scene& Place(const std::string& name, ELoadSceneMode mode, SceneContent& content);
    SceneContent Read(const std::string& name);
    void Finish(Request& request, std::string error);
    void RunLateCallbacks();
    static void Notify(AsyncOperation& operation);
    /// Where reads, placements and unloads are timed; null (the usual case): not timed.
    IWorkLog* WorkLog() const;
    std::int64_t CurrentFrame() const { return _clock != nullptr ? _clock->FrameCount : _updates; }

    SceneRuntime& _runtime;
    AssetDatabase& _assets;
    std::deque<Request> _queue;
    std::shared_ptr<AsyncOperation::LateQueue> _late;
    const FrameClock* _clock;
    std::int64_t _updates = 0;
};

}  // namespace engine
