#pragma once
// The fluent side of registration. Container::Bind<IA, IB>() returns a ContractBinder, which
// chooses what answers the contracts (To<T>, FromInstance, FromFactory); every call returns a
// Binder that sets the remaining options:
//
//     container.Bind<ISpawnService>().To<SpawnService>().AsSingle();
//     container.BindInterfacesAndSelfTo<WindowsController>().AsSingle().Eager()
//         .WithArguments(layer).WithStartupOrder(-1000);
//     container.Bind<Camera>().WithId(ECameraType::GameCamera).FromInstance(camera).Eager();
//
// A registration made with To<T> or FromFactory needs a lifetime (AsSingle or AsTransient); an
// instance is always handed out as it is, so a lifetime on it changes nothing.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "kit/di/Identifier.h"
#include "kit/di/Registration.h"

namespace kit::di {

class Container;

namespace detail {

/// Arguments are kept by value; a C string becomes a std::string, std::ref(x) stays a reference.
template <typename T>
std::any StoreArgument(T&& value) {
    using TValue = std::decay_t<T>;
    if constexpr (std::is_same_v<TValue, const char*> || std::is_same_v<TValue, char*>) {
        return std::any(std::string(value));
    } else {
        return std::any(TValue(std::forward<T>(value)));
    }
}

}  // namespace detail

class Binder {
public:
    Binder(Container& scope, detail::Registration& registration);

    /// One shared object per scope, made when first needed (or at build with Eager).
    Binder AsSingle();
    /// A new object for every consumer; the scope owns each one until it ends.
    Binder AsTransient();
    /// Makes the object while the scope is built instead of on first need.
    Binder Eager();
    /// Start-up order of the object's Initialize: ascending, ties in registration order.
    Binder WithStartupOrder(int order);
    /// Only requests carrying an equal identifier match this registration.
    Binder WithId(Identifier id);

    /// Values handed to the constructor before the container resolves anything: each parameter
    /// of the dependency list takes the first unused argument of its type.
    template <typename... TArgs>
    Binder WithArguments(TArgs&&... arguments) {
        (AddArgument(detail::StoreArgument(std::forward<TArgs>(arguments))), ...);
        return *this;
    }

    /// Hands the object only to these consumer types; to everybody else it does not exist.
    template <typename... TConsumers>
    Binder WhenInjectedInto() {
        (AddConsumer(std::type_index(typeid(TConsumers))), ...);
        return *this;
    }

protected:
    void SetLifetime(detail::ELifetime lifetime);
    void AddArgument(std::any argument);
    void AddConsumer(std::type_index consumer);
    void ThrowIfSourceSet(const char* what) const;

    Container* _scope = nullptr;
    detail::Registration* _registration = nullptr;
};

template <typename... TContracts>
class ContractBinder : public Binder {
public:
    ContractBinder(Container& scope, detail::Registration& registration)
        : Binder(scope, registration) {}

    /// The contracts are answered by a TConcrete that the container constructs.
    template <typename TConcrete>
    Binder To();
    /// The contracts are answered by an object owned by the caller, who keeps it alive for the
    /// scope's life.
    template <typename T>
    Binder FromInstance(T& instance);
    /// The contracts are answered by an object that the scope now owns.
    template <typename T>
    Binder FromInstance(std::unique_ptr<T> instance);
    /// The contracts are answered by factory(Container&), which returns std::unique_ptr<T> (the
    /// scope owns the result) or T* (the factory's owner does).
    template <typename TFactory>
    Binder FromFactory(TFactory factory);

    /// As Binder::WithId, before the source is chosen.
    ContractBinder WithId(Identifier id) {
        Binder::WithId(std::move(id));
        return *this;
    }

private:
    template <typename TConcrete>
    void SetConcrete();
};

}  // namespace kit::di
