#pragma once
// The container's record of one registration (internal to kit/di; use Container and Binder).
// A registration lists the contracts it answers, how to make its object and how long that object
// lives; one object answers all of its contracts, each through its own pointer cast.

#include <any>
#include <cstddef>
#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "kit/di/Identifier.h"

namespace kit::di {
class Container;
}

namespace kit::di::detail {

struct Registration;

/// Turns a pointer to the concrete object into a pointer to one contract (multiple inheritance
/// moves the address, so a plain reinterpretation would be wrong).
using CastFn = void* (*)(void* concrete);
using DeleteFn = void (*)(void* concrete);
using InjectFn = void (*)(Container& scope, void* concrete);

/// An object the container made; deleter is null when somebody else owns it.
struct Made {
    void* Object = nullptr;
    DeleteFn Deleter = nullptr;
};

using CreateFn = std::function<Made(Container& scope, Registration& registration)>;

struct Contract {
    std::type_index Type;
    const std::string* Name = nullptr;
    CastFn Cast = nullptr;
};

enum class ELifetime { Unset, Single, Transient };
enum class ESource { None, Type, Factory, Instance };

struct Registration {
    std::size_t Order = 0;
    std::vector<Contract> Contracts;
    Identifier Id;
    ESource Source = ESource::None;
    /// Bind<Foo>() builds a Foo unless the caller picks another source.
    bool SourceIsDefault = false;
    ELifetime Lifetime = ELifetime::Unset;
    bool Eager = false;
    int StartupOrder = 0;
    const std::type_info* ConcreteType = nullptr;
    const std::string* ConcreteName = nullptr;
    CreateFn Create;
    InjectFn Inject = nullptr;
    /// The single object once made, or the given instance.
    void* Instance = nullptr;
    std::vector<std::any> Arguments;
    /// When not empty, only these consumer types may receive the object.
    std::vector<std::type_index> Consumers;
};

}  // namespace kit::di::detail
