#pragma once
// Name lookups over named scene objects (game objects, and components by their object's name),
// small tests over collections of strings, and Base64 of UTF-8 text.
//
// Elements are handles that can be null (GameObject*, Transform*, a component pointer,
// engine::Ref<T>); "nothing" is the null handle. Null elements and components attached to no
// object have no name and never match. Case-insensitive comparisons fold ASCII letters only, so
// they give the same answer whatever the machine's locale.

#include <algorithm>
#include <concepts>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/util/ContainerTools.h"

namespace game {

namespace detail {

/// Equal after folding ASCII letters to lower case; other bytes compare as they are.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
/// text with ASCII letters folded to lower case; other bytes (UTF-8 included) unchanged.
std::string ToLowerAscii(std::string_view text);

template <typename E>
concept HasOwnName = requires(const E& element) {
    { element->Name() } -> std::convertible_to<std::string_view>;
};

template <typename E>
concept HasObjectName = requires(const E& element) {
    { element->GetGameObject().Name() } -> std::convertible_to<std::string_view>;
};

}  // namespace detail

/// A nullable handle to something with a Name() or a GetGameObject().Name().
template <typename E>
concept NamedElement = NullableHandle<E> &&(detail::HasOwnName<E> || detail::HasObjectName<E>);

template <typename R>
concept NamedRange = std::ranges::input_range<R> && NamedElement<ElementOf<R>>;

/// A range of texts: std::string, std::string_view or const char* elements.
template <typename R>
concept TextRange = std::ranges::input_range<R> &&
    std::convertible_to<std::ranges::range_reference_t<R>, std::string_view>;

namespace detail {

// test(name) for an element that has a name; false for the others.
template <NamedElement E, typename Test>
bool NameMatches(const E& element, Test&& test) {
    if (element == nullptr) {
        return false;
    }
    if constexpr (HasOwnName<E>) {
        return test(std::string_view(element->Name()));
    } else {
        if constexpr (requires { element->HasGameObject(); }) {
            if (!element->HasGameObject()) {
                return false;
            }
        }
        return test(std::string_view(element->GetGameObject().Name()));
    }
}

// The element's own active flag (its object's, for a component). Only the object's own switch
// counts, not its parents', so copies kept under an inactive holder are still told apart.
template <NamedElement E>
bool IsInactiveObject(const E& element) {
    if (element == nullptr) {
        return false;
    }
    if constexpr (requires { element->ActiveSelf(); }) {
        return !element->ActiveSelf();
    } else {
        if constexpr (requires { element->HasGameObject(); }) {
            if (!element->HasGameObject()) {
                return false;
            }
        }
        return !element->GetGameObject().ActiveSelf();
    }
}

template <typename R, typename Test>
ElementOf<R> FirstNamed(R&& list, Test&& test) {
    for (auto&& element : list) {
        if (NameMatches(element, test)) {
            return element;
        }
    }
    return ElementOf<R>{};
}

}  // namespace detail

struct CollectionExtensions {
    /// The first element whose name equals name exactly; null when none does.
    template <NamedRange R>
    static ElementOf<R> GetByName(R&& list, std::string_view name) {
        return detail::FirstNamed(list, [&](std::string_view n) { return n == name; });
    }

    /// Whether GetByName finds an element.
    template <NamedRange R>
    static bool ContainsName(R&& list, std::string_view name) {
        return !(GetByName(list, name) == nullptr);
    }

    /// The first element whose name equals name ignoring ASCII case; null when none does.
    template <NamedRange R>
    static ElementOf<R> GetWithName(R&& list, std::string_view name) {
        return detail::FirstNamed(
            list, [&](std::string_view n) { return detail::EqualsIgnoreCase(n, name); });
    }

    /// Whether some element's name equals name ignoring ASCII case.
    template <NamedRange R>
    static bool Contains(R&& list, std::string_view name) {
        return !(GetWithName(list, name) == nullptr);
    }

    /// The first element whose name contains name (exact substring); null when none does.
    template <NamedRange R>
    static ElementOf<R> GetWithNameContaining(R&& array, std::string_view name) {
        return detail::FirstNamed(
            array, [&](std::string_view n) { return n.find(name) != std::string_view::npos; });
    }

    /// The first element whose own object is switched off (ActiveSelf false); null when none is.
    template <NamedRange R>
    static ElementOf<R> GetFirstInactiveOrNull(R&& list) {
        for (auto&& element : list) {
            if (detail::IsInactiveObject(element)) {
                return element;
            }
        }
        return ElementOf<R>{};
    }

    /// The value stored under name lower-cased (the map's keys are kept lower-case); null when
    /// there is none.
    template <Dictionary M>
    requires NullableHandle<typename M::mapped_type> &&
        std::constructible_from<typename M::key_type, std::string>
    static typename M::mapped_type GetWithCaseInsensitiveNameOrNull(const M& map,
                                                                    std::string_view name) {
        const auto it = map.find(typename M::key_type(detail::ToLowerAscii(name)));
        return it != map.end() ? it->second : typename M::mapped_type{};
    }

    /// Appends element and returns true unless an equal element is already there (false).
    template <typename T, typename A>
    requires std::equality_comparable<T>
    static bool AddIfNotPresent(std::vector<T, A>& list, const std::type_identity_t<T>& element) {
        if (std::find(list.begin(), list.end(), element) != list.end()) {
            return false;
        }
        list.push_back(element);
        return true;
    }

    /// A new list: the elements of array followed by addition.
    template <std::ranges::input_range R>
    static std::vector<ElementOf<R>> AddAndReturn(R&& array, const ElementOf<R>& addition) {
        std::vector<ElementOf<R>> out;
        if constexpr (std::ranges::sized_range<R>) {
            out.reserve(std::ranges::size(array) + 1);
        }
        for (auto&& element : array) {
            out.push_back(element);
        }
        out.push_back(addition);
        return out;
    }

    /// Whether some text of array equals element ignoring ASCII case.
    template <TextRange R>
    static bool Contains(R&& array, std::string_view element) {
        return ContainsIgnoreCase(array, element);
    }

    /// Whether some text of list equals element ignoring ASCII case; null texts never match.
    template <TextRange R>
    static bool ContainsIgnoreCase(R&& list, std::string_view element) {
        for (auto&& text : list) {
            if constexpr (std::is_pointer_v<std::remove_cvref_t<decltype(text)>>) {
                if (text == nullptr) {
                    continue;
                }
            }
            if (detail::EqualsIgnoreCase(std::string_view(text), element)) {
                return true;
            }
        }
        return false;
    }

    /// Standard Base64 (with '=' padding) of the bytes of plainText, which is UTF-8.
    static std::string Base64Encode(std::string_view plainText);
    /// The bytes that base64EncodedData stands for, returned as they are (meant as UTF-8 text).
    /// Whitespace is skipped; another character outside the alphabet, a length that is not a
    /// multiple of four or misplaced '=' padding throws std::invalid_argument.
    static std::string Base64Decode(std::string_view base64EncodedData);
};

}  // namespace game
