#pragma once
// Small values that survive a restart, under string keys: bool, int, float and string values.
// Callers use the typed front-ends (SetValue<T>, GetValue<T>); an implementation receives the value
// with its exact type and decides what it accepts, so a persistent store can reject an enum or a
// long with a clear error while the in-memory stand-in keeps any type. Main thread only.
//
// Rejected alternative: one virtual per supported type. It would turn an unsupported type into a
// compile error, but the stores must report it at run time with the same texts on every platform,
// and the in-memory store must keep values of any type.

#include <any>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "game/storage/PlayerPrefsTypeName.h"

namespace game {

class IPlayerPrefsManager {
public:
    virtual ~IPlayerPrefsManager() = default;

    /// Stores val under key, replacing what was there; an unsupported type throws.
    template <typename T>
    void SetValue(const std::string& key, T val) {
        SetBoxed(key, std::any(std::move(val)), ShortTypeName<T>());
    }
    /// A text literal is stored as a string.
    void SetValue(const std::string& key, const char* val) {
        SetValue<std::string>(key, std::string(val));
    }

    /// The value under key as T; what a missing key gives depends on the store.
    template <typename T>
    T GetValue(const std::string& key) {
        std::any boxed = GetBoxed(key, typeid(T), ShortTypeName<T>());
        if (!boxed.has_value()) {
            return T{};
        }
        return std::any_cast<T>(std::move(boxed));
    }

    /// defaultValue when key is missing, otherwise exactly what GetValue<T>(key) returns.
    template <typename T>
    T GetValue(const std::string& key, T defaultValue) {
        if (!HasKey(key)) {
            return defaultValue;
        }
        return GetValue<T>(key);
    }
    /// A text literal as the default reads a string.
    std::string GetValue(const std::string& key, const char* defaultValue) {
        return GetValue<std::string>(key, std::string(defaultValue));
    }

    virtual bool HasKey(const std::string& key) const = 0;
    /// Removes one key; a missing key is ignored.
    virtual void DeleteKey(const std::string& key) = 0;
    /// Removes every key of the store, including those other services wrote.
    virtual void DeleteAll() = 0;
    /// Writes pending changes to persistent storage now (a no-op where nothing persists).
    virtual void Save() = 0;

protected:
    /// Stores value (holding the caller's exact type, whose short name is typeName) under key.
    virtual void SetBoxed(const std::string& key, std::any value, std::string_view typeName) = 0;
    /// The value under key, holding exactly the type `type` (short name typeName); an empty
    /// result stands for the empty value of that type (0, false, "").
    virtual std::any GetBoxed(const std::string& key, const std::type_info& type,
                              std::string_view typeName) = 0;
};

}  // namespace game
