#pragma once
// How a class tells the container what it needs and what it is. Declared once per class, next to
// the constructor they describe:
//
//     class GameInitializer : public IInitializable, public IGameInitializer {
//     public:
//         using Inject = kit::di::Deps<ISignalBus&, std::vector<IUiInitializable*>,
//                                      kit::di::WithId<Camera&, ECameraType::GameCamera>>;
//         using Interfaces = kit::di::Interfaces<IInitializable, IGameInitializer>;
//         GameInitializer(ISignalBus& bus, std::vector<IUiInitializable*> inits, Camera& camera);
//     };
//
// Parameter forms: `T&` or `T*` (the one registration of T, required), `std::vector<T*>` (every
// registration of T in the building scope, in registration order), `Container&` (the building
// scope), `Optional<T>` (a T* that is null when nothing is registered), `WithId<P, Id>` (P,
// matched against registrations with that identifier), and plain values such as `std::string`
// (an argument of that type given with the registration, else a copy of the registered value).
//
// Objects made outside the container take their dependencies through a method instead:
// `using InjectMethod = kit::di::Deps<...>;` plus `void Construct(...)` taking the same
// parameters; the container calls it right after construction, and Container::Inject calls it
// on an existing object.

#include <algorithm>
#include <cstddef>

namespace kit::di {

/// The parameter list of a constructor (`Inject`) or of `Construct` (`InjectMethod`).
template <typename... TParams>
struct Deps {};

/// The interfaces a class is registered under by BindInterfacesTo and BindInterfacesAndSelfTo.
template <typename... TInterfaces>
struct Interfaces {};

/// A parameter resolved against registrations carrying the identifier IdValue (an enum value,
/// an integer or a FixedName).
template <typename TParam, auto IdValue>
struct WithId {};

/// A parameter that receives a null T* when nothing is registered for T.
template <typename T>
struct Optional {};

/// A text usable as a template argument, for WithId<T&, FixedName{"main"}>.
template <std::size_t N>
struct FixedName {
    constexpr FixedName(const char (&text)[N]) { std::copy_n(text, N, Text); }  // NOLINT
    char Text[N] = {};
};

}  // namespace kit::di
