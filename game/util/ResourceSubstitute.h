#pragma once
// The substitution store through which installers let tests replace bindings. A test registers
// a replacement instance or type for a contract before a scope is built; the installers bind
// through the Bind* operations below, which take the replacement when there is one and the
// default otherwise. The game registers none, so every binding falls back to its default.
//
// Instances are not owned: whoever adds one keeps it alive while scopes that bound it live.
// A replacement type must declare `using Interfaces = kit::di::Interfaces<...>;` listing the
// contract, because BindSubstituteInterfacesTo binds all of its interfaces.

#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "kit/di/Container.h"

namespace game {

class ResourceSubstitute {
public:
    /// Registers instance as the replacement for TContract; a second one for the same contract
    /// is an error (use ReplaceSubstitute).
    template <typename TContract>
    static void AddSubstitute(TContract& instance) {
        PutInstance(typeid(TContract), kit::di::TypeName<TContract>(), &instance, false);
    }

    /// Registers TConcrete as the replacement type for TContract; a second one for the same
    /// contract is an error (use ReplaceSubstitute).
    template <typename TContract, typename TConcrete>
    static void AddSubstitute() {
        CheckReplacementType<TContract, TConcrete>();
        PutType(typeid(TContract), kit::di::TypeName<TContract>(), &BindInterfacesOf<TConcrete>,
                false);
    }

    /// Registers or overwrites the replacement instance for TContract.
    template <typename TContract>
    static void ReplaceSubstitute(TContract& instance) {
        PutInstance(typeid(TContract), kit::di::TypeName<TContract>(), &instance, true);
    }

    /// Registers or overwrites the replacement type for TContract.
    template <typename TContract, typename TConcrete>
    static void ReplaceSubstitute() {
        CheckReplacementType<TContract, TConcrete>();
        PutType(typeid(TContract), kit::di::TypeName<TContract>(), &BindInterfacesOf<TConcrete>,
                true);
    }

    /// Removes TContract's replacement instance and type; true if either was registered.
    template <typename TContract>
    static bool RemoveSubstitute() {
        return Remove(typeid(TContract));
    }

    /// Removes every replacement.
    static void Clear();

    /// Binds TContract to the replacement instance if there is one, else to a new TType; the
    /// caller sets the lifetime on the result.
    template <typename TContract, typename TType>
    static kit::di::Binder BindFromSubstitute(kit::di::Container& container) {
        if (TContract* substitute = FindInstance<TContract>()) {
            return container.Bind<TContract>().FromInstance(*substitute);
        }
        return container.Bind<TContract>().template To<TType>();
    }

    /// Binds TContract to the replacement instance if there is one, else to instance.
    template <typename TContract>
    static kit::di::Binder BindFromSubstitute(kit::di::Container& container, TContract& instance) {
        return FromSubstitute<TContract>(container.Bind<TContract>(), instance);
    }

    /// Completes binder with the replacement instance of TContract if there is one, else with
    /// instance.
    template <typename TContract, typename... TContracts>
    static kit::di::Binder FromSubstitute(kit::di::ContractBinder<TContracts...> binder,
                                          TContract& instance) {
        TContract* substitute = FindInstance<TContract>();
        return binder.FromInstance(substitute != nullptr ? *substitute : instance);
    }

    /// Binds every interface of the replacement type of TContract if there is one, else every
    /// interface of TConcrete (its `Interfaces` list); the caller sets the lifetime.
    template <typename TContract, typename TConcrete>
    static kit::di::Binder BindSubstituteInterfacesTo(kit::di::Container& container) {
        CheckReplacementType<TContract, TConcrete>();
        if (BindFn bind = FindType(typeid(TContract))) {
            return bind(container);
        }
        return container.BindInterfacesTo<TConcrete>();
    }

    /// Binds each instance under its own type, to the replacement instance for that type if there
    /// is one, else to the instance itself.
    template <typename... T>
    static void BindFromSubstitutions(kit::di::Container& container, T&... instances) {
        (BindFromSubstitute<T>(container, instances), ...);
    }

private:
    using BindFn = kit::di::Binder (*)(kit::di::Container&);

    template <typename TContract, typename TConcrete>
    static void CheckReplacementType() {
        static_assert(std::is_convertible_v<TConcrete*, TContract*>,
                      "the replacement type must derive publicly from the contract");
        static_assert(
            requires { typename TConcrete::Interfaces; },
            "the replacement type must declare `using Interfaces = "
            "kit::di::Interfaces<...>;` listing the contract");
        static_assert(
            ListsInterface<TContract>(static_cast<typename TConcrete::Interfaces*>(nullptr)),
            "the replacement type's Interfaces list must include the contract");
    }

    template <typename TContract, typename... Is>
    static constexpr bool ListsInterface(kit::di::Interfaces<Is...>*) {
        return (std::is_same_v<TContract, Is> || ...);
    }

    template <typename TConcrete>
    static kit::di::Binder BindInterfacesOf(kit::di::Container& container) {
        return container.BindInterfacesTo<TConcrete>();
    }

    template <typename TContract>
    static TContract* FindInstance() {
        return static_cast<TContract*>(FindInstanceErased(typeid(TContract)));
    }

    static void PutInstance(std::type_index contract, const std::string& name, void* instance,
                            bool replace);
    static void PutType(std::type_index contract, const std::string& name, BindFn bind,
                        bool replace);
    static bool Remove(std::type_index contract);
    static void* FindInstanceErased(std::type_index contract);
    static BindFn FindType(std::type_index contract);

    // Function-local statics, so that a static initialiser elsewhere may already add substitutes.
    /// Replacement types by contract, each kept as the operation that binds its interfaces.
    static std::unordered_map<std::type_index, BindFn>& SubstituteType();
    /// Replacement instances by contract, as pointers to the contract.
    static std::unordered_map<std::type_index, void*>& SubstituteData();
};

}  // namespace game
