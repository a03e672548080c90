#pragma once
// Operations over the container that installers may use; the game's own installers need none
// of them but the substitution hooks (game/util/ResourceSubstitute.h).
//
//   ContainerExtensions::RebindValue<IClock>(container, [&] { return testClock; });
//   ContainerExtensions::BindFactoryInterface<IEnemy, EnemyFactory, int>(container);
//   ContainerContextExtensions::Run(decorator, container);

#include <functional>
#include <memory>
#include <vector>

#include "kit/di/Container.h"
#include "kit/di/IInstaller.h"

namespace game {

/// Makes TContract values from the parameters given to Create.
template <typename TContract, typename... TParams>
class IFactory {
public:
    virtual ~IFactory() = default;
    virtual std::unique_ptr<TContract> Create(TParams... params) = 0;
};

struct ContainerExtensions {
    /// Takes the TContract the container hands out now as the default, then registers TContract
    /// again in this scope as one shared value: factory's, or the default when factory returns
    /// null. The default's owner must keep it alive as long as the scope.
    template <typename TContract>
    static void RebindValue(kit::di::Container& container, std::function<TContract*()> factory) {
        TContract* fallback = &container.Resolve<TContract>();
        container.Unbind<TContract>();
        container.Bind<TContract>()
            .FromFactory([fallback, factory = std::move(factory)](kit::di::Container&) {
                TContract* made = factory ? factory() : nullptr;
                return made != nullptr ? made : fallback;
            })
            .AsSingle();
    }

    /// Registers TFactory, one shared instance, as the IFactory of TContract made from TParams
    /// (none, one, two or three of them).
    template <typename TContract, typename TFactory, typename... TParams>
    static kit::di::Binder BindFactoryInterface(kit::di::Container& container) {
        static_assert(sizeof...(TParams) <= 3, "a factory takes at most three parameters");
        return container.Bind<IFactory<TContract, TParams...>>().template To<TFactory>().AsSingle();
    }
};

/// Bindings that decorate a scope that already exists (a test's extra services, a debug
/// overlay): three installer lists run into that scope in order.
class DecoratorContext {
public:
    DecoratorContext& AddDecoratorSceneBinding(kit::di::IInstaller& installer) {
        _sceneBindings.push_back(&installer);
        return *this;
    }
    DecoratorContext& AddDecoratorInstaller(kit::di::IInstaller& installer) {
        _installers.push_back(&installer);
        return *this;
    }
    DecoratorContext& AddLateDecoratorInstaller(kit::di::IInstaller& installer) {
        _lateInstallers.push_back(&installer);
        return *this;
    }

    /// The scope decorated by the last Run; null before.
    kit::di::Container* Container() const { return _container; }

private:
    friend struct ContainerContextExtensions;
    kit::di::Container* _container = nullptr;
    std::vector<kit::di::IInstaller*> _sceneBindings;
    std::vector<kit::di::IInstaller*> _installers;
    std::vector<kit::di::IInstaller*> _lateInstallers;
};

struct ContainerContextExtensions {
    /// Takes container as the context's scope, then runs its scene bindings, its installers and
    /// its late installers into it, in this order. The scope must not have started yet.
    static void Run(DecoratorContext& context, kit::di::Container& container) {
        context._container = &container;
        for (auto* list : {&context._sceneBindings, &context._installers, &context._lateInstallers}) {
            for (kit::di::IInstaller* installer : *list) {
                container.Install(*installer);
            }
        }
    }
};

}  // namespace game
