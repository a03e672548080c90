/*
 * Collects installers and turns them into one running container scope. Run and RunAsProject differ
 * only in where the new container comes from; both refuse a second start and hand it to Build. The
 * scope is stored only after Start returns, so Scope() still throws while installers and start-up
 * hooks run.
 */
#include "kit/di/Context.h"

#include <utility>

namespace kit::di {

Context::Context(std::string name) : _name(std::move(name)) {}

Context::~Context() = default;  // _scope's destructor ends the scope

Context& Context::AddDataAssetInstaller(IInstaller& installer) {
    _dataAssetInstallers.push_back(&installer);
    return *this;
}

Context& Context::AddDataAssetInstaller(std::unique_ptr<IInstaller> installer) {
    // The installer list keeps raw pointers; they stay valid when this vector grows, because only
    // the unique_ptr moves, not the installer.
    _ownedInstallers.push_back(std::move(installer));
    return AddDataAssetInstaller(*_ownedInstallers.back());
}

Context& Context::AddSceneObjectInstaller(IInstaller& installer) {
    _sceneObjectInstallers.push_back(&installer);
    return *this;
}

Context& Context::AddSceneObjectInstaller(std::unique_ptr<IInstaller> installer) {
    _ownedInstallers.push_back(std::move(installer));
    return AddSceneObjectInstaller(*_ownedInstallers.back());
}

Container& Context::Scope() const {
    if (_scope == nullptr) {
        throw ContainerError("Context '" + _name + "' is not running; call Run(parent) first");
    }
    return *_scope;
}

Container& Context::Run(Container& parent) {
    ThrowIfRunning();
    return Build(parent.CreateChild(_name));
}

Container& Context::RunAsProject() {
    ThrowIfRunning();
    return Build(std::make_unique<Container>(_name));
}

Container& Context::Build(std::unique_ptr<Container> scope) {
    // Should an installer or a hook throw, the local unique_ptr ends the half-built scope.
    for (IInstaller* installer : _dataAssetInstallers) {
        scope->Install(*installer);
    }
    for (IInstaller* installer : _sceneObjectInstallers) {
        scope->Install(*installer);
    }
    scope->Start();
    _scope = std::move(scope);
    return *_scope;
}

void Context::End() {
    if (_scope == nullptr) {
        return;
    }
    // Emptying _scope first makes a nested End() from a dispose hook return at once. If Dispose
    // throws, the local still destroys the container and the context counts as not running.
    std::unique_ptr<Container> scope = std::move(_scope);
    scope->Dispose();
}

void Context::ThrowIfRunning() const {
    if (_scope != nullptr) {
        throw ContainerError("Context '" + _name + "' is already running; End() it first");
    }
}

}  // namespace kit::di
