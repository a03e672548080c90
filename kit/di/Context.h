#pragma once
// A scope described by data: a name and two installer lists. It does not start by itself; the
// owner (the project's start-up, or the scene loader that finds "[GAME CONTEXT]" by name) calls
// Run, which builds the scope under a parent and starts it:
//   1. data-asset installers, in list order, 2. scene-object installers, in list order,
//   3. Container::Start (eager objects, then start-up hooks).
// The context owns the running scope; End() or the context's destruction ends it.

#include <memory>
#include <string>
#include <vector>

#include "kit/di/Container.h"
#include "kit/di/IInstaller.h"

namespace kit::di {

class Context {
public:
    explicit Context(std::string name);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    /// Adds an installer whose settings live in an asset; the caller keeps it alive.
    Context& AddDataAssetInstaller(IInstaller& installer);
    /// As above; the context owns it.
    Context& AddDataAssetInstaller(std::unique_ptr<IInstaller> installer);
    /// Adds an installer that is an object of the scene; the caller keeps it alive.
    Context& AddSceneObjectInstaller(IInstaller& installer);
    /// As above; the context owns it.
    Context& AddSceneObjectInstaller(std::unique_ptr<IInstaller> installer);

    const std::string& Name() const { return _name; }
    bool IsRunning() const { return _scope != nullptr; }
    /// The running scope; throws when the context is not running.
    Container& Scope() const;

    /// Builds and starts this context's scope as a child of parent. If an installer or a
    /// start-up hook throws, the half-built scope is ended and the error propagates.
    Container& Run(Container& parent);
    /// Builds and starts this context's scope as a project (root) scope.
    Container& RunAsProject();
    /// Ends the running scope (see Container::Dispose); does nothing when not running.
    void End();

private:
    Container& Build(std::unique_ptr<Container> scope);
    void ThrowIfRunning() const;

    std::string _name;
    std::vector<IInstaller*> _dataAssetInstallers;
    std::vector<IInstaller*> _sceneObjectInstallers;
    std::vector<std::unique_ptr<IInstaller>> _ownedInstallers;
    std::unique_ptr<Container> _scope;
};

}  // namespace kit::di
