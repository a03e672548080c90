#pragma once
// Null-tolerant collection operations with explicit fallbacks. A "collection" is any range
// (std::vector, std::array, std::span, a C array, a view); a "list" is a std::vector; a
// "dictionary" is a std::map or std::unordered_map, walked in the map's own order.
//
// A missing collection is a null pointer: the operations whose result depends on it (At,
// AtRandom, MinValue, MaxValue, IsNullOrEmpty) also take `const C*` and give their fallback for
// null. std::optional was the rejected alternative: it would copy the collection to wrap it.
// Results are returned by value, so a fallback passed as a temporary never dangles.

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <random>
#include <ranges>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace game {

/// A value that can be null: raw pointers, engine::Ref, std::shared_ptr.
template <typename T>
concept NullableHandle = std::default_initializable<T> && requires(const T& value) {
    { value == nullptr } -> std::convertible_to<bool>;
};

/// std::map and std::unordered_map (and anything with their find/key/mapped shape).
template <typename M>
concept Dictionary = std::ranges::input_range<M> && requires(const std::remove_cvref_t<M>& map) {
    typename std::remove_cvref_t<M>::key_type;
    typename std::remove_cvref_t<M>::mapped_type;
    map.find(std::declval<const typename std::remove_cvref_t<M>::key_type&>());
};

/// A range that can be indexed and counted (vector, array, span, deque, C array).
template <typename R>
concept IndexableRange = std::ranges::random_access_range<R> && std::ranges::sized_range<R>;

template <typename R>
using ElementOf = std::ranges::range_value_t<R>;

namespace detail {

template <typename T>
concept Printable = requires(std::ostream& out, const T& value) {
    out << value;
};

template <typename T>
std::string DescribeKey(const T& key) {
    if constexpr (Printable<T>) {
        std::ostringstream out;
        out << key;
        return "\"" + out.str() + "\"";
    } else {
        return "(a key that cannot be printed)";
    }
}

// Calls fn(element, index) when fn takes an index, else fn(element).
template <typename F, typename E>
decltype(auto) CallWithOptionalIndex(F& fn, E&& element, int index) {
    if constexpr (std::invocable<F&, E&&, int>) {
        return std::invoke(fn, std::forward<E>(element), index);
    } else {
        return std::invoke(fn, std::forward<E>(element));
    }
}

template <typename F, typename E>
concept ElementFunction = std::invocable<F&, E> || std::invocable<F&, E, int>;

// func(acc, element) can run a fold of E values into Acc.
template <typename F, typename Acc, typename E>
concept Folder = std::invocable<F&, Acc, const E&>;

// func(element) gives a key of type To.
template <typename F, typename E, typename To>
concept KeyFunction =
    std::invocable<F&, const E&> && std::convertible_to<std::invoke_result_t<F&, const E&>, To>;

template <typename F, typename E>
using ElementResult =
    std::decay_t<decltype(CallWithOptionalIndex(std::declval<F&>(), std::declval<E>(), 0))>;

}  // namespace detail

struct ContainerTools {
    // ---- Indexing --------------------------------------------------------------------------

    /// The element at index; ifNotInRange when index is outside [0, count).
    template <IndexableRange R>
    static ElementOf<R> At(R&& collection, int index, const ElementOf<R>& ifNotInRange) {
        const auto count = std::ranges::ssize(collection);
        if (index < 0 || index >= count) {
            return ifNotInRange;
        }
        return std::ranges::begin(collection)[index];
    }
    /// As above; ifNotInRange also when the collection is missing (null).
    template <IndexableRange C>
    static ElementOf<const C&> At(const C* collection, int index,
                                  const ElementOf<const C&>& ifNotInRange) {
        return collection != nullptr ? At(*collection, index, ifNotInRange) : ifNotInRange;
    }

    /// The value stored under key; ifAbsent when the map lacks the key.
    template <Dictionary M>
    static typename M::mapped_type At(const M& dict, const typename M::key_type& key,
                                      const typename M::mapped_type& ifAbsent) {
        const auto it = dict.find(key);
        return it != dict.end() ? it->second : ifAbsent;
    }
    /// As above; ifAbsent also when the map is missing (null).
    template <Dictionary M>
    static typename M::mapped_type At(const M* dict, const typename M::key_type& key,
                                      const typename M::mapped_type& ifAbsent) {
        return dict != nullptr ? At(*dict, key, ifAbsent) : ifAbsent;
    }

    /// The generator behind AtRandom. Seeded with a fixed default so that headless runs repeat;
    /// tests reseed or assign it. Stands in for the engine's global generator.
    static std::mt19937& RandomGenerator() {
        static std::mt19937 generator(std::mt19937::default_seed);
        return generator;
    }

    /// An element at a uniformly random index drawn from RandomGenerator(); ifEmpty when empty.
    template <IndexableRange R>
    static ElementOf<R> AtRandom(R&& collection, const ElementOf<R>& ifEmpty) {
        const auto count = std::ranges::ssize(collection);
        if (count == 0) {
            return ifEmpty;
        }
        std::uniform_int_distribution<std::ptrdiff_t> pick(0, count - 1);
        return std::ranges::begin(collection)[pick(RandomGenerator())];
    }
    /// As above; ifEmpty also when the collection is missing (null).
    template <IndexableRange C>
    static ElementOf<const C&> AtRandom(const C* collection, const ElementOf<const C&>& ifEmpty) {
        return collection != nullptr ? AtRandom(*collection, ifEmpty) : ifEmpty;
    }

    /// The last element; ifEmpty when empty.
    template <IndexableRange R>
    static ElementOf<R> Last(R&& list, const ElementOf<R>& ifEmpty) {
        const auto count = std::ranges::ssize(list);
        return count > 0 ? std::ranges::begin(list)[count - 1] : ifEmpty;
    }

    /// True when the collection (list, array or dictionary) has no elements.
    template <std::ranges::sized_range R>
    static bool IsNullOrEmpty(const R& collection) {
        return std::ranges::empty(collection);
    }
    /// True when the collection is missing (null) or has no elements.
    template <std::ranges::sized_range C>
    static bool IsNullOrEmpty(const C* collection) {
        return collection == nullptr || std::ranges::empty(*collection);
    }

    // ---- Building new lists ----------------------------------------------------------------

    /// A new list of the elements for which func is true, in order.
    template <std::ranges::input_range R, std::predicate<const ElementOf<R>&> F>
    static std::vector<ElementOf<R>> Filter(R&& collection, F func) {
        std::vector<ElementOf<R>> out;
        for (auto&& element : collection) {
            if (std::invoke(func, std::as_const(element))) {
                out.push_back(element);
            }
        }
        return out;
    }

    /// A new list of func(element) or func(element, index), in order.
    template <std::ranges::input_range R, detail::ElementFunction<const ElementOf<R>&> F>
    static auto Map(R&& collection, F func) {
        std::vector<detail::ElementResult<F, const ElementOf<R>&>> out;
        int index = 0;
        for (auto&& element : collection) {
            out.push_back(detail::CallWithOptionalIndex(func, std::as_const(element), index++));
        }
        return out;
    }

    /// A new list of the map's values in its enumeration order.
    template <Dictionary M>
    static std::vector<typename M::mapped_type> ToList(const M& dictionary) {
        std::vector<typename M::mapped_type> out;
        out.reserve(dictionary.size());
        for (const auto& entry : dictionary) {
            out.push_back(entry.second);
        }
        return out;
    }

    /// A new list of the values whose entry passes func (called with the key-value pair).
    template <Dictionary M, std::predicate<const typename M::value_type&> F>
    static std::vector<typename M::mapped_type> FindAll(const M& dictionary, F func) {
        std::vector<typename M::mapped_type> out;
        for (const auto& entry : dictionary) {
            if (std::invoke(func, entry)) {
                out.push_back(entry.second);
            }
        }
        return out;
    }

    // ---- Reducing ----------------------------------------------------------------------------

    /// Left fold: acc = func(acc, element) for every element in order.
    template <std::ranges::input_range R, typename Acc, detail::Folder<Acc, ElementOf<R>> F>
    static Acc Fold(R&& collection, F func, Acc acc) {
        for (auto&& element : collection) {
            acc = std::invoke(func, std::move(acc), std::as_const(element));
        }
        return acc;
    }

    /// Left fold seeded with the first element; the element type's empty value when empty.
    template <std::ranges::input_range R, detail::Folder<ElementOf<R>, ElementOf<R>> F>
    static ElementOf<R> Fold(R&& collection, F func) {
        auto it = std::ranges::begin(collection);
        const auto end = std::ranges::end(collection);
        if (it == end) {
            return ElementOf<R>{};
        }
        ElementOf<R> acc = *it;
        for (++it; it != end; ++it) {
            acc = std::invoke(func, std::move(acc), std::as_const(*it));
        }
        return acc;
    }

    /// acc plus the integer func(element) of every element.
    template <std::ranges::input_range R, detail::KeyFunction<ElementOf<R>, int> F>
    static int Sum(R&& list, F func, int acc) {
        for (auto&& element : list) {
            acc += std::invoke(func, std::as_const(element));
        }
        return acc;
    }

    /// The element with the smallest float key; among equal keys the last one wins.
    template <std::ranges::input_range R, detail::KeyFunction<ElementOf<R>, float> F>
    static ElementOf<R> MinValue(R&& collection, F func, const ElementOf<R>& ifEmpty) {
        return Extreme(collection, func, ifEmpty, std::less_equal<float>());
    }
    template <std::ranges::input_range C, detail::KeyFunction<ElementOf<const C&>, float> F>
    static ElementOf<const C&> MinValue(const C* collection, F func,
                                        const ElementOf<const C&>& ifEmpty) {
        return collection != nullptr ? MinValue(*collection, func, ifEmpty) : ifEmpty;
    }

    /// The element with the largest float key; among equal keys the last one wins.
    template <std::ranges::input_range R, detail::KeyFunction<ElementOf<R>, float> F>
    static ElementOf<R> MaxValue(R&& collection, F func, const ElementOf<R>& ifEmpty) {
        return Extreme(collection, func, ifEmpty, std::greater_equal<float>());
    }
    template <std::ranges::input_range C, detail::KeyFunction<ElementOf<const C&>, float> F>
    static ElementOf<const C&> MaxValue(const C* collection, F func,
                                        const ElementOf<const C&>& ifEmpty) {
        return collection != nullptr ? MaxValue(*collection, func, ifEmpty) : ifEmpty;
    }

    // ---- Searching ---------------------------------------------------------------------------

    /// The number of elements for which func is true.
    template <std::ranges::input_range R, std::predicate<const ElementOf<R>&> F>
    static int Count(R&& collection, F func) {
        int count = 0;
        for (auto&& element : collection) {
            count += std::invoke(func, std::as_const(element)) ? 1 : 0;
        }
        return count;
    }

    /// True at the first element for which func is true; false for an empty collection.
    template <std::ranges::input_range R, std::predicate<const ElementOf<R>&> F>
    static bool Any(R&& collection, F func) {
        for (auto&& element : collection) {
            if (std::invoke(func, std::as_const(element))) {
                return true;
            }
        }
        return false;
    }

    /// False at the first element for which func is false; true for an empty collection.
    template <std::ranges::input_range R, std::predicate<const ElementOf<R>&> F>
    static bool All(R&& collection, F func) {
        for (auto&& element : collection) {
            if (!std::invoke(func, std::as_const(element))) {
                return false;
            }
        }
        return true;
    }

    /// The index of the first element for which func is true, else ifAbsent.
    template <std::ranges::input_range R, std::predicate<const ElementOf<R>&> F>
    static int IndexOf(R&& collection, F func, int ifAbsent) {
        int index = 0;
        for (auto&& element : collection) {
            if (std::invoke(func, std::as_const(element))) {
                return index;
            }
            ++index;
        }
        return ifAbsent;
    }

    /// True when some element equals item by the element's own operator==.
    template <std::ranges::input_range R>
    requires std::equality_comparable<ElementOf<R>>
    static bool Contains(R&& array, const ElementOf<R>& item) {
        for (auto&& element : array) {
            if (element == item) {
                return true;
            }
        }
        return false;
    }

    /// The first element for which func is true, else ifAbsent.
    template <std::ranges::input_range R, std::predicate<const ElementOf<R>&> F>
    static ElementOf<R> Find(R&& array, F func, const ElementOf<R>& ifAbsent) {
        for (auto&& element : array) {
            if (std::invoke(func, std::as_const(element))) {
                return element;
            }
        }
        return ifAbsent;
    }

    /// The first element passing predicate, walking from startIndex to endIndex inclusive
    /// (downward when endIndex < startIndex); ifAbsent when none passes. Both indexes must lie
    /// inside the list.
    template <IndexableRange R, std::predicate<const ElementOf<R>&> F>
    static ElementOf<R> FindInRange(R&& list, int startIndex, int endIndex, F predicate,
                                    const ElementOf<R>& ifAbsent) {
        const auto count = std::ranges::ssize(list);
        if (startIndex < 0 || startIndex >= count || endIndex < 0 || endIndex >= count) {
            throw std::out_of_range("ContainerTools::FindInRange: the range from " +
                                    std::to_string(startIndex) + " to " + std::to_string(endIndex) +
                                    " leaves a list of " + std::to_string(count) +
                                    " elements; pass indexes in [0, count)");
        }
        const int step = endIndex < startIndex ? -1 : 1;
        for (int i = startIndex;; i += step) {
            const auto& element = std::ranges::begin(list)[i];
            if (std::invoke(predicate, element)) {
                return element;
            }
            if (i == endIndex) {
                return ifAbsent;
            }
        }
    }

    // ---- Changing lists and maps -------------------------------------------------------------

    /// Calls action(element) or action(element, index) for each element in order.
    template <std::ranges::input_range R,
              detail::ElementFunction<std::ranges::range_reference_t<R>> F>
    static void ForEach(R&& collection, F action) {
        int index = 0;
        for (auto&& element : collection) {
            detail::CallWithOptionalIndex(action, element, index++);
        }
    }

    /// Removes the first element for which func is true; false when none did.
    template <typename T, typename A, std::predicate<const T&> F>
    static bool Remove(std::vector<T, A>& list, F func) {
        const auto it = std::find_if(list.begin(), list.end(),
                                     [&](const T& e) { return std::invoke(func, e); });
        if (it == list.end()) {
            return false;
        }
        list.erase(it);
        return true;
    }

    /// Removes and returns the last element; ifEmpty when empty.
    template <typename T, typename A>
    static T Pop(std::vector<T, A>& list, const std::type_identity_t<T>& ifEmpty) {
        if (list.empty()) {
            return ifEmpty;
        }
        T last = std::move(list.back());
        list.pop_back();
        return last;
    }

    /// Appends value unless it is null; returns value either way.
    template <NullableHandle T, typename A>
    static T AddNotNull(std::vector<T, A>& list, const std::type_identity_t<T>& value) {
        if (!(value == nullptr)) {
            list.push_back(value);
        }
        return value;
    }

    /// Moves the value of fromKey (which must exist) to toKey, replacing any value there.
    template <Dictionary M>
    static void RenameKey(M& dic, const typename M::key_type& fromKey,
                          const typename M::key_type& toKey) {
        const auto it = dic.find(fromKey);
        if (it == dic.end()) {
            throw std::invalid_argument("ContainerTools::RenameKey: the key " +
                                        detail::DescribeKey(fromKey) +
                                        " is not in the dictionary; rename only keys it holds");
        }
        // Copied out before the erase: toKey may refer to the node being erased.
        typename M::key_type target = toKey;
        typename M::mapped_type value = std::move(it->second);
        dic.erase(it);
        dic.insert_or_assign(std::move(target), std::move(value));
    }

private:
    template <typename R, typename F, typename Better>
    static ElementOf<R> Extreme(R&& collection, F& func, const ElementOf<R>& ifEmpty,
                                Better better) {
        auto it = std::ranges::begin(collection);
        const auto end = std::ranges::end(collection);
        if (it == end) {
            return ifEmpty;
        }
        // Seeded with the first element rather than with +/-max, so infinite keys still win.
        ElementOf<R> best = *it;
        float bestKey = std::invoke(func, std::as_const(best));
        for (++it; it != end; ++it) {
            const float key = std::invoke(func, std::as_const(*it));
            if (better(key, bestKey)) {
                best = *it;
                bestKey = key;
            }
        }
        return best;
    }
};

}  // namespace game
