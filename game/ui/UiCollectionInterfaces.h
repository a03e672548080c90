#pragma once
// What the collection families offer, as interfaces a screen can hold without knowing the
// family: counting and clearing, creation with values, index and key access, pooling, resizing.

#include <cstddef>
#include <vector>

namespace game {

template <typename TView>
class IUiCollectionBase {
public:
    virtual ~IUiCollectionBase() = default;
    virtual int Count() const = 0;
    virtual void Clear() = 0;
    /// The collection's views, in its enumeration order.
    virtual std::vector<TView*> Views() const = 0;
};

/// Creation with TParams (a keyed family passes its key first); 0 to 7 values.
template <typename TView, typename... TParams>
class IUiFactory {
public:
    static_assert(sizeof...(TParams) <= 7, "collections create views with 0 to 7 values");

    virtual ~IUiFactory() = default;
    /// A new view, parametrized with the values, placed under the collection's root and shown.
    virtual TView& Create(TParams... values) = 0;
};

template <typename TView>
class IUiListCollectionBase {
public:
    virtual ~IUiListCollectionBase() = default;
    /// The view at index; throws outside [0, Count).
    virtual TView& operator[](int index) const = 0;
    /// Destroys view and forgets it; throws for a view the collection does not hold.
    virtual void Remove(TView& view) = 0;
    /// Destroys the view at index and forgets it; throws outside [0, Count).
    virtual void RemoveAt(int index) = 0;
};

template <typename TView>
class IUiPooledCollectionBase {
public:
    virtual ~IUiPooledCollectionBase() = default;
    /// Hides view and parks it for reuse by the next Create.
    virtual void Despawn(TView& view) = 0;
};

template <typename TView>
class IUiResizableListCollectionBase {
public:
    virtual ~IUiResizableListCollectionBase() = default;
    /// Creates or removes views (oldest first) until the collection holds size of them.
    virtual void Resize(int size) = 0;
};

template <typename TKey, typename TView>
class IUiUniqueCollectionBase {
public:
    virtual ~IUiUniqueCollectionBase() = default;
    /// The view filed under key. The unique families throw for an absent key; the ordered
    /// family gives null.
    virtual TView* operator[](const TKey& key) const = 0;
    /// Destroys the view filed under key and forgets it; throws for an absent key.
    virtual void Remove(const TKey& key) = 0;
    virtual bool Contains(const TKey& key) const = 0;
};

/// A list filled in scene data instead of created.
template <typename TView>
class IUiStaticCollection : public IUiListCollectionBase<TView> {};

/// A keyed collection filled in scene data instead of created.
template <typename TKey, typename TView>
class IUiUniqueStaticCollection : public IUiUniqueCollectionBase<TKey, TView> {};

}  // namespace game
