/*
 * Keeps bool, int, float and string preferences in a store that knows three kinds of value, with
 * bool sharing the integer kind. The typed front-ends of IPlayerPrefsManager hand over the exact
 * type, and both directions choose the store's setter or getter by it. A read passes two checks
 * before its getter runs: the key must exist, and its stored kind must match the requested type.
 * Failed checks and unsupported types throw std::invalid_argument.
 */
#include "game/storage/PersistancePlayerPrefsManager.h"

#include <cstdint>
#include <stdexcept>

#include "engine/storage/PreferenceStore.h"

namespace game {

namespace {

// Wording for CheckKind's error text. The return after the switch covers a value outside the
// listed enumerators.
const char* KindName(engine::EPreferenceKind kind) {
    switch (kind) {
        case engine::EPreferenceKind::Int:
            return "an integer";
        case engine::EPreferenceKind::Float:
            return "a float";
        case engine::EPreferenceKind::String:
            return "a string";
    }
    return "an unknown kind of value";
}

}  // namespace

PersistancePlayerPrefsManager::PersistancePlayerPrefsManager(engine::PreferenceStore& store)
    : _store(store) {}

bool PersistancePlayerPrefsManager::HasKey(const std::string& key) const {
    return _store.HasKey(key);
}

void PersistancePlayerPrefsManager::DeleteKey(const std::string& key) {
    _store.DeleteKey(key);
}

void PersistancePlayerPrefsManager::DeleteAll() {
    _store.DeleteAll();
}

void PersistancePlayerPrefsManager::Save() {
    // The store's background jobs (when the game set them) keep the disk's flush off this thread.
    _store.SaveInBackground();
}

void PersistancePlayerPrefsManager::SetBoxed(const std::string& key, std::any value,
                                             std::string_view typeName) {
    // Exact type identity, as the table of slots says: an enum or a long is not an int.
    const std::type_info& type = value.type();
    if (type == typeid(int)) {
        _store.SetInt(key, static_cast<std::int32_t>(std::any_cast<int>(value)));
    } else if (type == typeid(bool)) {
        // Stored as 1 or 0 in the integer kind, so a key written as true can also be read as int
        // and gives 1.
        _store.SetInt(key, std::any_cast<bool>(value) ? 1 : 0);
    } else if (type == typeid(float)) {
        _store.SetFloat(key, std::any_cast<float>(value));
    } else if (type == typeid(std::string)) {
        _store.SetString(key, std::any_cast<const std::string&>(value));
    } else {
        // Thrown before any setter runs, so the value already under the key stays. An empty
        // std::any ends here too, because its type is void.
        throw std::invalid_argument("Cannot store value with type + " + std::string(typeName) +
                                    " to PlayerPrefs");
    }
}

std::any PersistancePlayerPrefsManager::GetBoxed(const std::string& key, const std::type_info& type,
                                                 std::string_view typeName) {
    // Missing keys throw here, while the in-memory store answers with an empty value. Callers
    // unsure of a key use the GetValue overload with a default, which asks HasKey first.
    if (!_store.HasKey(key)) {
        throw std::invalid_argument("PlayerPrefs does not contain key " + key);
    }
    if (type == typeid(int)) {
        CheckKind(key, static_cast<int>(engine::EPreferenceKind::Int), typeName);
        // GetValue unpacks the result with any_cast, which accepts only the exact type, so the
        // number has to be boxed as int.
        return static_cast<int>(_store.GetInt(key));
    }
    if (type == typeid(bool)) {
        CheckKind(key, static_cast<int>(engine::EPreferenceKind::Int), typeName);
        // Only 1 reads as true: an integer key holding 2 passes the kind check and gives false.
        return _store.GetInt(key) == 1;
    }
    if (type == typeid(float)) {
        CheckKind(key, static_cast<int>(engine::EPreferenceKind::Float), typeName);
        return _store.GetFloat(key);
    }
    if (type == typeid(std::string)) {
        CheckKind(key, static_cast<int>(engine::EPreferenceKind::String), typeName);
        return _store.GetString(key);
    }
    throw std::invalid_argument("Cannot get value with type + " + std::string(typeName) +
                                " by key " + key + " from PlayerPrefs");
}

// Throws when the key holds a kind other than expectedKind, an engine::EPreferenceKind passed as
// int. Nothing is converted: a key written as the float 1.5 and read as int throws instead of
// giving 1.
void PersistancePlayerPrefsManager::CheckKind(const std::string& key, int expectedKind,
                                              std::string_view typeName) const {
    // The store would quietly answer its default here; a wrong read is a caller's mistake.
    const auto kind = _store.KindOf(key);
    // A key without a kind passes; GetBoxed has already turned missing keys away.
    if (kind.has_value() && static_cast<int>(*kind) != expectedKind) {
        throw std::invalid_argument("PlayerPrefs key " + key + " holds " + KindName(*kind) +
                                    ", which cannot be read as " + std::string(typeName) +
                                    "; read it with the type it was written with");
    }
}

}  // namespace game
