#pragma once
// One scope of the dependency-injection container. The project scope is a Container made
// directly; every scene scope is a child made by CreateChild (usually through Context::Run). A
// child sees its parent's registrations, the parent never sees a child's, and each object is
// built in the scope that holds its registration, so a parent object never receives a child's.
//
// Building a scope: installers register bindings, then Start() makes every eager registration,
// then calls IInitializable::Initialize in ascending start-up order (ties in registration order).
// The project scope's Tick() runs once per frame and calls every ITickable of every started scope,
// parent before children, never in the frame in which a scope started. Dispose() (or destruction)
// ends a scope: its children end first, then IDisposable::Dispose runs newest object first, then
// the scope destroys what it owns, newest first.
//
// Sections of this file:
//   1. Container
//   2. Parameter resolution (detail): how each form of a Deps entry is satisfied
//   3. Definitions of the member templates of Container and ContractBinder

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kit/di/Binder.h"
#include "kit/di/ContainerError.h"
#include "kit/di/Deps.h"
#include "kit/di/Hooks.h"
#include "kit/di/IInstaller.h"
#include "kit/di/Identifier.h"
#include "kit/di/Registration.h"
#include "kit/di/TypeName.h"

namespace kit::di {

// ---------------------------------------------------------------------------------------------
// 1. Container
// ---------------------------------------------------------------------------------------------

class Container {
public:
    /// A project (root) scope named name.
    explicit Container(std::string name = "project");
    /// Ends the scope if it has not ended yet (see Dispose); a teardown error is reported on
    /// stderr because a destructor cannot throw.
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    /// A scope under this one, owned by the caller; it ends at the latest when this one ends.
    std::unique_ptr<Container> CreateChild(std::string name);

    const std::string& Name() const { return _name; }
    /// The enclosing scope; null for the project scope and for a scope that has ended.
    Container* Parent() const { return _parent; }
    bool IsStarted() const { return _state == EState::Started; }
    bool HasEnded() const { return _state == EState::Ended; }

    // --- Registration -------------------------------------------------------------------------

    /// Registers the given contracts; choose the source next (To, FromInstance, FromFactory). A
    /// single concrete contract (Bind<Foo>()) builds itself unless another source is chosen.
    template <typename... TContracts>
    ContractBinder<TContracts...> Bind();
    /// Registers every interface of T's `Interfaces` list, not T itself; choose the source next.
    template <typename T>
    auto BindInterfaces();
    /// As BindInterfaces, and T itself.
    template <typename T>
    auto BindInterfacesAndSelf();
    /// T, constructed by the container, answering each interface of its `Interfaces` list.
    template <typename T>
    Binder BindInterfacesTo();
    /// As BindInterfacesTo, and answering T itself.
    template <typename T>
    Binder BindInterfacesAndSelfTo();
    /// Removes this scope's registrations of TContract with identifier id; true if there were any.
    /// Objects they made stay owned by the scope until it ends.
    template <typename TContract>
    bool Unbind(const Identifier& id = {});

    /// Runs installer.InstallBindings on this scope.
    void Install(IInstaller& installer);
    /// Makes a TInstaller from args and runs it on this scope.
    template <typename TInstaller, typename... TArgs>
    void Install(TArgs&&... args);

    // --- Resolution ---------------------------------------------------------------------------

    /// The one object registered for T (with identifier id) in this scope or the nearest parent
    /// that has one. Throws when there is none or more than one.
    template <typename T>
    T& Resolve(const Identifier& id = {});
    /// As Resolve, but null when nothing is registered.
    template <typename T>
    T* TryResolve(const Identifier& id = {});
    /// Every object registered for T in this scope only (parents are not searched), in
    /// registration order; empty when there is none. This is what a std::vector<T*> parameter
    /// receives.
    template <typename T>
    std::vector<T*> ResolveAll(const Identifier& id = {});
    /// Whether this scope or a parent has a registration for T with identifier id.
    template <typename T>
    bool HasBinding(const Identifier& id = {}) const;
    /// A new T built with its dependencies from this scope and the given arguments; the caller
    /// owns it and the scope does not track it.
    template <typename T, typename... TArgs>
    std::unique_ptr<T> Instantiate(TArgs&&... arguments);
    /// Calls object.Construct with the dependencies of T's `InjectMethod` list, for objects made
    /// outside the container.
    template <typename T, typename... TArgs>
    void Inject(T& object, TArgs&&... arguments);

    // --- Life ---------------------------------------------------------------------------------

    /// Builds the scope after its installers ran: eager objects, then start-up hooks. Once.
    /// Hook objects are taken from the registrations present at this moment; a registration
    /// added later is resolvable but gets no start-up or per-frame hook.
    void Start();
    /// One frame of per-frame hooks over this scope and all its started children; call it on the
    /// project scope once per frame. Never allocates.
    void Tick();
    /// Ends the scope: children, dispose hooks, owned objects. Only objects that were made get
    /// their Dispose (a lazy one never asked for is not made for it). Nothing may be resolved
    /// from the scope afterwards, also not from a Dispose. Does nothing the second time. If a
    /// dispose hook throws, the teardown still completes and the first error is rethrown.
    void Dispose();
    /// Project scope only: the frame number source that tells "the frame a scope started in"
    /// from the next one (the engine passes its frame counter). Without one the number of Tick
    /// passes begun is used, which is right when scopes start during or after a tick pass but
    /// ticks a scope started early in a frame (before the pass) in that same frame.
    void SetFrameClock(std::function<std::int64_t()> clock);

private:
    template <typename...>
    friend class ContractBinder;
    friend class Binder;

    enum class EState { Installing, Starting, Started, Ended };

    struct Frame {
        const detail::Registration* Registration = nullptr;
        const std::type_info* Type = nullptr;
        const std::string* Name = nullptr;
    };

    /// Pushes the object being built on the root's build stack for cycle detection and for
    /// "asked for by" in messages.
    class FrameGuard {
    public:
        FrameGuard(Container& scope, const detail::Registration* registration,
                   const std::type_info& type, const std::string& name);
        ~FrameGuard();
        FrameGuard(const FrameGuard&) = delete;
        FrameGuard& operator=(const FrameGuard&) = delete;

    private:
        Container* _root = nullptr;
    };

    struct Record {
        detail::Registration* Registration = nullptr;
        detail::Made Made;
    };

    struct Match {
        detail::Registration* Registration = nullptr;
        detail::CastFn Cast = nullptr;
    };

    Container(std::string name, Container* parent);

    detail::Registration& AddRegistration(std::vector<detail::Contract> contracts);
    void Adopt(detail::Registration& registration, detail::Made made);
    bool UnbindErased(std::type_index type, const Identifier& id);

    void* ResolveErased(std::type_index type, const std::string& name, const Identifier& id,
                        bool required);
    std::vector<void*> ResolveAllErased(std::type_index type, const Identifier& id);
    bool HasBindingErased(std::type_index type, const Identifier& id) const;
    std::vector<Match> Matches(std::type_index type, const Identifier& id,
                               const std::type_info* consumer) const;
    void* ObjectOf(detail::Registration& registration);
    std::vector<void*> HookTargets(std::type_index hook);

    void PushFrame(const detail::Registration* registration, const std::type_info& type,
                   const std::string& name);
    void PopFrame();
    const std::type_info* CurrentConsumer() const;
    std::string Asker() const;
    std::string BuildPath() const;

    void RunStartupHooks();
    void CollectTickables();
    void TickTree(std::int64_t frame);
    void TearDown();
    void Unregister(Container* child);
    void CompactChildren();
    std::int64_t CurrentFrame() const;
    void ThrowIfEnded() const;
    void ThrowIfIncomplete(const detail::Registration& registration) const;

    std::string _name;
    Container* _parent = nullptr;
    Container* _root = this;
    EState _state = EState::Installing;
    std::vector<std::unique_ptr<detail::Registration>> _registrations;
    std::unordered_map<std::type_index, std::vector<detail::Registration*>> _index;
    /// Every object handed out by a registration, in creation order (owned or not).
    std::vector<Record> _instances;
    std::vector<ITickable*> _tickables;
    /// Live children in creation order; an ended child leaves a null slot until the pass that
    /// walks the list is over.
    std::vector<Container*> _children;
    bool _childrenDirty = false;
    int _tickDepth = 0;
    std::int64_t _startedAtFrame = 0;

    // Kept by the project scope for the whole tree.
    std::vector<Frame> _buildStack;
    std::int64_t _tickPasses = 0;
    std::function<std::int64_t()> _frameClock;
};

// ---------------------------------------------------------------------------------------------
// 2. Parameter resolution (detail)
// ---------------------------------------------------------------------------------------------

namespace detail {

/// Describes a registration for messages: "'Foo' as 'IA', 'IB' (identifier X)".
std::string Describe(const Registration& registration);

/// The arguments of one construction; each is used at most once, by the first parameter of its
/// type. Unused arguments are an error: they usually mean a wrong type.
class ArgumentPool {
public:
    ArgumentPool() = default;
    explicit ArgumentPool(std::vector<std::any>& values)
        : _values(&values), _used(values.size(), false) {}

    template <typename TValue, bool AcceptConst = false>
    auto Take() -> std::conditional_t<AcceptConst, const TValue*, TValue*> {
        if (_values == nullptr) {
            return nullptr;
        }
        for (std::size_t i = 0; i < _values->size(); ++i) {
            if (_used[i]) {
                continue;
            }
            std::any& value = (*_values)[i];
            if (TValue* held = std::any_cast<TValue>(&value)) {
                _used[i] = true;
                return held;
            }
            if (auto* ref = std::any_cast<std::reference_wrapper<TValue>>(&value)) {
                _used[i] = true;
                return &ref->get();
            }
            if constexpr (AcceptConst) {
                if (auto* ref = std::any_cast<std::reference_wrapper<const TValue>>(&value)) {
                    _used[i] = true;
                    return &ref->get();
                }
            }
        }
        return nullptr;
    }

    void ThrowIfUnused(const std::string& consumer) const;

private:
    std::vector<std::any>* _values = nullptr;
    std::vector<bool> _used;
};

template <typename T>
struct PointerList : std::false_type {};
template <typename T, typename TAlloc>
struct PointerList<std::vector<T*, TAlloc>> : std::true_type {
    using Element = T;
};

template <typename T>
struct IsFixedName : std::false_type {};
template <std::size_t N>
struct IsFixedName<FixedName<N>> : std::true_type {};

template <auto IdValue>
Identifier MakeIdentifier() {
    if constexpr (IsFixedName<std::remove_cvref_t<decltype(IdValue)>>::value) {
        return Identifier(std::string_view(IdValue.Text, sizeof(IdValue.Text) - 1));
    } else {
        return Identifier(IdValue);
    }
}

/// How one Deps entry P is fetched (Fetch, into Stored) and handed to the constructor (Pass).
template <typename P>
struct Param {
    using Passed = P;
    using Value = std::remove_cvref_t<P>;
    static constexpr bool IsList = PointerList<Value>::value;
    static constexpr bool IsRef = std::is_reference_v<P> && !IsList;
    using Referred = std::remove_reference_t<P>;
    using Stored = std::conditional_t<IsRef, Referred*, Value>;

    static Stored Fetch(Container& scope, ArgumentPool& pool, const Identifier& id) {
        if constexpr (IsList) {
            return scope.ResolveAll<typename PointerList<Value>::Element>(id);
        } else if constexpr (std::is_same_v<Value, Container> ||
                             std::is_same_v<Value, Container*>) {
            return &scope;
        } else if constexpr (std::is_pointer_v<Value>) {
            if (!id.IsSet()) {
                if (Value* given = pool.Take<Value>()) {
                    return *given;
                }
            }
            return &scope.Resolve<std::remove_pointer_t<Value>>(id);
        } else if constexpr (IsRef) {
            if (!id.IsSet()) {
                if (Referred* given = pool.Take<Value, std::is_const_v<Referred>>()) {
                    return given;
                }
            }
            return &scope.Resolve<Value>(id);
        } else {
            if (!id.IsSet()) {
                if (Value* given = pool.Take<Value>()) {
                    return *given;
                }
            }
            return scope.Resolve<Value>(id);
        }
    }

    static Passed Pass(Stored& stored) {
        if constexpr (IsRef) {
            return *stored;
        } else if constexpr (std::is_reference_v<P>) {
            return stored;
        } else {
            return std::move(stored);
        }
    }
};

template <typename P, auto IdValue>
struct Param<WithId<P, IdValue>> {
    using Passed = typename Param<P>::Passed;
    using Stored = typename Param<P>::Stored;

    static Stored Fetch(Container& scope, ArgumentPool& pool, const Identifier&) {
        return Param<P>::Fetch(scope, pool, MakeIdentifier<IdValue>());
    }
    static Passed Pass(Stored& stored) { return Param<P>::Pass(stored); }
};

template <typename T>
struct Param<Optional<T>> {
    using Passed = T*;
    using Stored = T*;

    static Stored Fetch(Container& scope, ArgumentPool&, const Identifier& id) {
        return scope.TryResolve<T>(id);
    }
    static Passed Pass(Stored& stored) { return stored; }
};

template <typename T>
concept DeclaresInject = requires {
    typename T::Inject;
};
template <typename T>
concept DeclaresInjectMethod = requires {
    typename T::InjectMethod;
};
template <typename T>
concept DeclaresInterfaces = requires {
    typename T::Interfaces;
};

template <typename T>
struct InjectListOf {
    using Type = Deps<>;
};
template <DeclaresInject T>
struct InjectListOf<T> {
    using Type = typename T::Inject;
};

template <typename T, typename TList>
struct ConstructibleFrom : std::false_type {};
template <typename T, typename... Ps>
struct ConstructibleFrom<T, Deps<Ps...>> : std::is_constructible<T, typename Param<Ps>::Passed...> {
};

/// T can be made by the container: a concrete class whose constructor takes its Inject list
/// (or nothing, when it declares none).
template <typename T>
concept Buildable = std::is_class_v<T> && !std::is_abstract_v<T> &&
                    ConstructibleFrom<T, typename InjectListOf<T>::Type>::value;

template <typename T, typename... Ps>
std::unique_ptr<T> ConstructWith([[maybe_unused]] Container& scope, ArgumentPool& pool,
                                 Deps<Ps...>) {
    // A braced list is evaluated left to right, so dependencies are made in declaration order.
    std::tuple<typename Param<Ps>::Stored...> stored{Param<Ps>::Fetch(scope, pool, {})...};
    pool.ThrowIfUnused(TypeName<T>());
    return std::apply([](auto&... held) { return std::make_unique<T>(Param<Ps>::Pass(held)...); },
                      stored);
}

template <typename T, typename... Ps>
void InjectWith([[maybe_unused]] Container& scope, ArgumentPool& pool, T& object, Deps<Ps...>) {
    std::tuple<typename Param<Ps>::Stored...> stored{Param<Ps>::Fetch(scope, pool, {})...};
    pool.ThrowIfUnused(TypeName<T>());
    std::apply([&object](auto&... held) { object.Construct(Param<Ps>::Pass(held)...); }, stored);
}

template <typename T>
void DeleteAs(void* object) {
    delete static_cast<T*>(object);
}

template <typename TContract, typename TConcrete>
void* CastTo(void* concrete) {
    return static_cast<TContract*>(static_cast<TConcrete*>(concrete));
}

template <typename TContract, typename TConcrete>
void SetCast(Registration& registration) {
    for (Contract& contract : registration.Contracts) {
        if (contract.Type == std::type_index(typeid(TContract))) {
            contract.Cast = &CastTo<TContract, TConcrete>;
        }
    }
}

template <typename T>
Made CreateInScope(Container& scope, Registration& registration) {
    ArgumentPool pool(registration.Arguments);
    std::unique_ptr<T> object = ConstructWith<T>(scope, pool, typename InjectListOf<T>::Type{});
    return Made{object.release(), &DeleteAs<T>};
}

template <typename T>
void InjectInScope(Container& scope, void* object) {
    ArgumentPool none;
    InjectWith<T>(scope, none, *static_cast<T*>(object), typename T::InjectMethod{});
}

template <typename>
inline constexpr bool AlwaysFalse = false;

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// 3. Definitions of the member templates
// ---------------------------------------------------------------------------------------------

template <typename... TContracts>
ContractBinder<TContracts...> Container::Bind() {
    static_assert(sizeof...(TContracts) > 0, "Bind<...>() needs at least one contract type");
    detail::Registration& registration =
        AddRegistration({detail::Contract{typeid(TContracts), &TypeName<TContracts>()}...});
    ContractBinder<TContracts...> binder(*this, registration);
    if constexpr (sizeof...(TContracts) == 1) {
        using TOnly = std::tuple_element_t<0, std::tuple<TContracts...>>;
        if constexpr (detail::Buildable<TOnly>) {
            binder.template To<TOnly>();
            registration.SourceIsDefault = true;
        }
    }
    return binder;
}

template <typename T>
auto Container::BindInterfaces() {
    static_assert(detail::DeclaresInterfaces<T>,
                  "BindInterfaces needs the class to declare its interfaces: add "
                  "`using Interfaces = kit::di::Interfaces<IA, IB>;` to it");
    return [this]<typename... Is>(Interfaces<Is...>*) {
        static_assert(sizeof...(Is) > 0, "the class declares an empty Interfaces list");
        return Bind<Is...>();
    }(static_cast<typename T::Interfaces*>(nullptr));
}

template <typename T>
auto Container::BindInterfacesAndSelf() {
    static_assert(detail::DeclaresInterfaces<T>,
                  "BindInterfacesAndSelf needs the class to declare its interfaces: add "
                  "`using Interfaces = kit::di::Interfaces<IA, IB>;` to it");
    return [this]<typename... Is>(Interfaces<Is...>*) {
        return Bind<Is..., T>();
    }(static_cast<typename T::Interfaces*>(nullptr));
}

template <typename T>
Binder Container::BindInterfacesTo() {
    return BindInterfaces<T>().template To<T>();
}

template <typename T>
Binder Container::BindInterfacesAndSelfTo() {
    return BindInterfacesAndSelf<T>().template To<T>();
}

template <typename TContract>
bool Container::Unbind(const Identifier& id) {
    return UnbindErased(typeid(TContract), id);
}

template <typename TInstaller, typename... TArgs>
void Container::Install(TArgs&&... args) {
    TInstaller installer(std::forward<TArgs>(args)...);
    installer.InstallBindings(*this);
}

template <typename T>
T& Container::Resolve(const Identifier& id) {
    return *static_cast<T*>(ResolveErased(typeid(T), TypeName<T>(), id, true));
}

template <typename T>
T* Container::TryResolve(const Identifier& id) {
    return static_cast<T*>(ResolveErased(typeid(T), TypeName<T>(), id, false));
}

template <typename T>
std::vector<T*> Container::ResolveAll(const Identifier& id) {
    std::vector<void*> objects = ResolveAllErased(typeid(T), id);
    std::vector<T*> typed;
    typed.reserve(objects.size());
    for (void* object : objects) {
        typed.push_back(static_cast<T*>(object));
    }
    return typed;
}

template <typename T>
bool Container::HasBinding(const Identifier& id) const {
    return HasBindingErased(typeid(T), id);
}

template <typename T, typename... TArgs>
std::unique_ptr<T> Container::Instantiate(TArgs&&... arguments) {
    static_assert(detail::Buildable<T>,
                  "the container cannot construct this type: it must be a concrete class with a "
                  "constructor taking the parameters of its `using Inject = kit::di::Deps<...>;`");
    ThrowIfEnded();
    std::vector<std::any> values{detail::StoreArgument(std::forward<TArgs>(arguments))...};
    detail::ArgumentPool pool(values);
    FrameGuard frame(*this, nullptr, typeid(T), TypeName<T>());
    std::unique_ptr<T> object =
        detail::ConstructWith<T>(*this, pool, typename detail::InjectListOf<T>::Type{});
    if constexpr (detail::DeclaresInjectMethod<T>) {
        detail::ArgumentPool none;
        detail::InjectWith<T>(*this, none, *object, typename T::InjectMethod{});
    }
    return object;
}

template <typename T, typename... TArgs>
void Container::Inject(T& object, TArgs&&... arguments) {
    static_assert(detail::DeclaresInjectMethod<T>,
                  "Inject needs the class to declare `using InjectMethod = kit::di::Deps<...>;` "
                  "and a `void Construct(...)` taking those parameters");
    ThrowIfEnded();
    std::vector<std::any> values{detail::StoreArgument(std::forward<TArgs>(arguments))...};
    detail::ArgumentPool pool(values);
    FrameGuard frame(*this, nullptr, typeid(T), TypeName<T>());
    detail::InjectWith<T>(*this, pool, object, typename T::InjectMethod{});
}

template <typename... TContracts>
template <typename TConcrete>
void ContractBinder<TContracts...>::SetConcrete() {
    static_assert((std::is_convertible_v<TConcrete*, TContracts*> && ...),
                  "the bound object must derive publicly from every contract it is bound as "
                  "(and must not be const)");
    _registration->ConcreteType = &typeid(TConcrete);
    _registration->ConcreteName = &TypeName<TConcrete>();
    (detail::SetCast<TContracts, TConcrete>(*_registration), ...);
}

template <typename... TContracts>
template <typename TConcrete>
Binder ContractBinder<TContracts...>::To() {
    static_assert(detail::Buildable<TConcrete>,
                  "To<T>() needs a concrete class with a constructor taking the parameters of its "
                  "`using Inject = kit::di::Deps<...>;` (or a default constructor)");
    ThrowIfSourceSet("To<T>()");
    SetConcrete<TConcrete>();
    _registration->Source = detail::ESource::Type;
    _registration->SourceIsDefault = false;
    _registration->Create = &detail::CreateInScope<TConcrete>;
    if constexpr (detail::DeclaresInjectMethod<TConcrete>) {
        _registration->Inject = &detail::InjectInScope<TConcrete>;
    } else {
        _registration->Inject = nullptr;
    }
    return *this;
}

template <typename... TContracts>
template <typename T>
Binder ContractBinder<TContracts...>::FromInstance(T& instance) {
    ThrowIfSourceSet("FromInstance");
    SetConcrete<T>();
    _registration->Source = detail::ESource::Instance;
    _registration->Instance = static_cast<void*>(std::addressof(instance));
    _scope->Adopt(*_registration, detail::Made{_registration->Instance, nullptr});
    return *this;
}

template <typename... TContracts>
template <typename T>
Binder ContractBinder<TContracts...>::FromInstance(std::unique_ptr<T> instance) {
    ThrowIfSourceSet("FromInstance");
    if (!instance) {
        throw ContainerError("FromInstance got a null pointer for " +
                             detail::Describe(*_registration) + "; pass an object");
    }
    SetConcrete<T>();
    _registration->Source = detail::ESource::Instance;
    _registration->Instance = static_cast<void*>(instance.release());
    _scope->Adopt(*_registration, detail::Made{_registration->Instance, &detail::DeleteAs<T>});
    return *this;
}

template <typename... TContracts>
template <typename TFactory>
Binder ContractBinder<TContracts...>::FromFactory(TFactory factory) {
    ThrowIfSourceSet("FromFactory");
    using TResult = std::invoke_result_t<TFactory&, Container&>;
    if constexpr (std::is_pointer_v<TResult>) {
        using T = std::remove_pointer_t<TResult>;
        SetConcrete<T>();
        _registration->Create = [factory = std::move(factory)](Container& scope,
                                                               detail::Registration& self) mutable {
            T* object = factory(scope);
            if (object == nullptr) {
                throw ContainerError("The factory of " + detail::Describe(self) +
                                     " returned null; it must return an object");
            }
            return detail::Made{static_cast<void*>(object), nullptr};
        };
    } else if constexpr (requires { typename TResult::element_type; }) {
        using T = typename TResult::element_type;
        static_assert(std::is_same_v<TResult, std::unique_ptr<T>>,
                      "a factory returns std::unique_ptr<T> (the scope owns it) or T*");
        SetConcrete<T>();
        _registration->Create = [factory = std::move(factory)](Container& scope,
                                                               detail::Registration& self) mutable {
            std::unique_ptr<T> object = factory(scope);
            if (!object) {
                throw ContainerError("The factory of " + detail::Describe(self) +
                                     " returned null; it must return an object");
            }
            return detail::Made{static_cast<void*>(object.release()), &detail::DeleteAs<T>};
        };
    } else {
        static_assert(detail::AlwaysFalse<TResult>,
                      "a factory takes Container& and returns std::unique_ptr<T> or T*");
    }
    _registration->Source = detail::ESource::Factory;
    _registration->Inject = nullptr;
    return *this;
}

}  // namespace kit::di
