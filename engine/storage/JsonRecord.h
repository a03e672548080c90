/*
 * Turns C++ values into ordered JSON and back, choosing the form from each value's static type.
 * JsonWriter::Write and JsonReader::Read look for a converter first, then run an if constexpr
 * chain that recurses into lists, pointers, optionals and records. For a record both walk the
 * shared list from JsonRecord<T>::Members(), whose stored functions call back into WriteMember or
 * Read with the member's real type. The writer keeps a stack of open records to detect loops, the
 * reader a path for error messages, so an instance must not be shared between threads.
 */
#pragma once
// Records that the JSON writers (JsonSerializer, JsonUtility) read and write member by member. A
// record type lists its members once, in declaration order, in a public static Describe:
//
//   struct TimerData {
//       int Hours = 0;
//       int Minutes = 0;
//       static void Describe(JsonRecord<TimerData>& r) {
//           r.Member("Hours", &TimerData::Hours).Member("Minutes", &TimerData::Minutes);
//       }
//   };
//
// Member types: bool, integers, float, double, enums (as integers), std::string, std::optional,
// std::unique_ptr and std::shared_ptr (null is JSON null), std::vector (JSON arrays), Vector2,
// Vector3 and Quaternion ({"x":..} objects unless a converter takes them), and other records.
//
// Sections: 1. type tests  2. writer  3. reader  4. JsonRecord

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/storage/FloatText.h"
#include "engine/storage/JsonError.h"
#include "engine/storage/JsonSerializerSettings.h"

namespace engine {

template <typename T>
class JsonRecord;

/// A type with `static void Describe(JsonRecord<T>&)`.
template <typename T>
concept JsonDescribed = requires(JsonRecord<T>& r) {
    // An inherited Describe that takes JsonRecord<Base>& does not satisfy this for a derived type,
    // which therefore needs a Describe of its own; it can list inherited members there.
    T::Describe(r);
};

namespace detail {

// ---- 1. Type tests ----------------------------------------------------------------------------

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <typename T>
struct IsSmartPointer : std::false_type {};
// Matches only the default deleter; a unique_ptr with a custom one is not treated as nullable
// here.
template <typename T>
struct IsSmartPointer<std::unique_ptr<T>> : std::true_type {};
template <typename T>
struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename T>
inline constexpr bool IsNullable = IsOptional<T>::value || IsSmartPointer<T>::value;

template <typename T>
inline constexpr bool IsEngineVector =
    std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Quaternion>;

// Depends on T so that a static_assert in a last else branch is evaluated only when that branch is
// instantiated for a type, not when the template is parsed.
template <typename T>
inline constexpr bool AlwaysFalse = false;

// The order of Converters is their priority: when two accept the same type, the earlier one is
// used. The lookup goes by static type, so a pointee of a derived class is matched, and written,
// as the declared pointee type.
inline const IJsonConverter* FindConverter(const JsonSerializerSettings* settings,
                                           const std::type_info& type) {
    if (settings == nullptr) {
        return nullptr;
    }
    for (const auto& converter : settings->Converters) {
        if (converter->CanConvert(type)) {
            return converter.get();
        }
    }
    return nullptr;
}

template <typename T>
struct JsonMember;

// ---- 2. Writer --------------------------------------------------------------------------------

/// Writes values to JSON. With settings it follows them and their converters (the serializer);
/// with null settings it writes everything and uses no converters (the plain utility).
class JsonWriter {
public:
    using Json = nlohmann::ordered_json;

    explicit JsonWriter(const JsonSerializerSettings* settings) : _settings(settings) {}

    template <typename V>
    void WriteMember(Json& object, const std::string& name, const V& value) {
        // Looked up once and passed to Omits, because the converter, when there is one, also
        // decides what counts as a default value.
        const IJsonConverter* converter = FindConverter(_settings, typeid(V));
        if (Omits(value, converter)) {
            return;
        }
        Json json = converter ? converter->Write(&value) : WriteBuiltIn(value);
        // A discarded value marks a skipped reference loop; the member is then left out entirely
        // rather than written as null.
        if (!json.is_discarded()) {
            object.emplace(name, std::move(json));
        }
    }

    /// The JSON of value; discarded when a skipped reference loop leaves nothing to write.
    template <typename V>
    Json Write(const V& value) {
        if (const IJsonConverter* converter = FindConverter(_settings, typeid(V))) {
            return converter->Write(&value);
        }
        return WriteBuiltIn(value);
    }

private:
    // Applies to record members only: list elements go straight to Write, so a null or zero
    // element stays in its array and the later ones keep their indices.
    template <typename V>
    bool Omits(const V& value, const IJsonConverter* converter) const {
        if (_settings == nullptr) {
            return false;
        }
        if constexpr (IsNullable<V>) {
            // A null is settled here, before any converter is asked: either flag leaves it out,
            // and with both off it is written.
            if (!value) {
                return _settings->OmitNulls || _settings->OmitDefaults;
            }
        }
        if (!_settings->OmitDefaults) {
            return false;
        }
        return converter ? converter->IsDefault(&value) : IsBuiltInDefault(value);
    }

    // Compares with the type's own zero value, not with the initialiser in the record: a member
    // declared as int Lives = 3 is left out when it holds 0, not when it holds 3. Optionals and
    // pointers that hold something, lists and records are not defaults here, so an optional
    // holding 0 is still written, distinct from null, and an empty list is written as [].
    template <typename V>
    static bool IsBuiltInDefault(const V& value) {
        if constexpr (std::is_arithmetic_v<V> || std::is_enum_v<V>) {
            return value == V{};
        } else if constexpr (std::is_same_v<V, std::string>) {
            return value.empty();
        } else if constexpr (std::is_same_v<V, Vector2>) {
            return value.x == 0.0f && value.y == 0.0f;
        } else if constexpr (std::is_same_v<V, Vector3>) {
            return value.x == 0.0f && value.y == 0.0f && value.z == 0.0f;
        } else if constexpr (std::is_same_v<V, Quaternion>) {
            // The default is all four components at zero, so the identity rotation (0, 0, 0, 1) is
            // not a default and is written.
            return value.x == 0.0f && value.y == 0.0f && value.z == 0.0f && value.w == 0.0f;
        } else {
            return false;
        }
    }

    template <typename F>
    static Json WriteFloat(F value) {
        // JSON has no number for NaN or the infinities, so they become strings; ReadFloat accepts
        // exactly these three spellings and must change together with them.
        if (std::isnan(value)) {
            return "NaN";
        }
        if (std::isinf(value)) {
            return value > 0 ? "Infinity" : "-Infinity";
        }
        if constexpr (std::is_same_v<F, float>) {
            // JSON numbers are held as doubles, and a plain cast would bring out the float's
            // binary error: 0.1f would appear as 0.10000000149011612 instead of 0.1.
            return ShortestDouble(value);
        } else {
            return static_cast<double>(value);
        }
    }

    template <typename V>
    Json WriteBuiltIn(const V& value) {
        if constexpr (std::is_same_v<V, bool>) {
            return value;
        } else if constexpr (std::is_enum_v<V>) {
            return static_cast<std::underlying_type_t<V>>(value);
        } else if constexpr (std::is_floating_point_v<V>) {
            return WriteFloat(value);
        } else if constexpr (std::is_integral_v<V> || std::is_same_v<V, std::string>) {
            return value;
        } else if constexpr (IsOptional<V>::value) {
            // Goes through Write rather than WriteBuiltIn, so a converter for the contained type
            // is still used when none takes the optional itself.
            return value ? Write(*value) : Json(nullptr);
        } else if constexpr (IsSmartPointer<V>::value) {
            return WritePointee(value);
        } else if constexpr (IsVector<V>::value) {
            return WriteList(value);
        } else if constexpr (IsEngineVector<V>) {
            return WriteEngineVector(value);
        } else if constexpr (JsonDescribed<V>) {
            return WriteRecord(value);
        } else {
            static_assert(AlwaysFalse<V>,
                          "This type has no JSON form: give it a static Describe(JsonRecord<T>&) "
                          "or register a JsonConverter for it");
        }
    }

    template <typename V>
    Json WriteList(const V& list) {
        Json array = Json::array();
        for (const auto& element : list) {
            // Iterating a std::vector<bool> may yield a proxy object; the cast gives Write the
            // real element type, on which both the converter lookup and the choice of form depend.
            Json json = Write(static_cast<const typename V::value_type&>(element));
            // An element skipped as a loop is dropped, so the array can be shorter than the list.
            if (!json.is_discarded()) {
                array.push_back(std::move(json));
            }
        }
        return array;
    }

    template <typename V>
    Json WriteEngineVector(const V& v) {
        Json object = Json::object();
        // Components use WriteFloat directly, so a converter registered for float does not affect
        // them; ReadComponent does the same on the way back.
        object.emplace("x", WriteFloat(v.x));
        object.emplace("y", WriteFloat(v.y));
        if constexpr (!std::is_same_v<V, Vector2>) {
            object.emplace("z", WriteFloat(v.z));
        }
        if constexpr (std::is_same_v<V, Quaternion>) {
            object.emplace("w", WriteFloat(v.w));
        }
        return object;
    }

    template <typename P>
    Json WritePointee(const P& pointer) {
        if (!pointer) {
            return nullptr;
        }
        // Only records still being written count as a loop. Two members that share one object are
        // no loop: the first has been popped by the time the second is reached, so the object is
        // written twice and reads back as two objects.
        if (std::find(_open.begin(), _open.end(), pointer.get()) != _open.end()) {
            if (_settings != nullptr && _settings->SkipReferenceLoops) {
                return Json(Json::value_t::discarded);
            }
            throw JsonError(
                "A pointer refers back to a record that is being written (a reference loop); "
                "break the loop or set SkipReferenceLoops");
        }
        return Write(*pointer);
    }

    template <typename R>
    Json WriteRecord(const R& record);

    // Not owned, so the settings must outlive the writer.
    const JsonSerializerSettings* _settings = nullptr;
    std::vector<const void*> _open;  // records being written, outermost first
};

// ---- 3. Reader --------------------------------------------------------------------------------

/// Reads JSON into values: members in any order, unknown members ignored, missing members left
/// as they are; a value of the wrong type throws a JsonError naming its place.
class JsonReader {
public:
    using Json = nlohmann::ordered_json;

    explicit JsonReader(const JsonSerializerSettings* settings) : _settings(settings) {}

    template <typename V>
    void Read(const Json& json, V& value) {
        if (const IJsonConverter* converter = FindConverter(_settings, typeid(V))) {
            // A converter sees only its own piece of JSON and cannot know where it lies, so the
            // place is added here. Errors of the JSON library, such as a get of the wrong type
            // inside a converter, become JsonErrors as well, so callers meet one type for both.
            try {
                converter->Read(json, &value);
            } catch (const JsonError& e) {
                throw JsonError(Location() + ": " + e.what());
            } catch (const nlohmann::json::exception& e) {
                throw JsonError(Location() + ": " + e.what());
            }
            return;
        }
        ReadBuiltIn(json, value);
    }

    [[noreturn]] void Fail(std::string_view expected, const Json& got) const {
        std::string text = got.dump();
        // Keeps a large object or array from flooding the message: text of 41 bytes or more is cut
        // to 37 plus three dots, 40 in all.
        if (text.size() > 40) {
            text = text.substr(0, 37) + "...";
        }
        throw JsonError(Location() + ": expected " + std::string(expected) + ", got " + text);
    }

private:
    // Names point into the static member lists or at literals, so views stay valid.
    struct Step {
        // The empty name can serve as the mark of an array index because JsonRecord::Member
        // refuses empty member names.
        std::string_view Name;  // empty: an array index
        std::size_t Index = 0;
    };

    // Joins the steps from the root down: a member SaveState, index 0 and a member Timer give
    // "$.SaveState[0].Timer".
    std::string Location() const {
        std::string out = "$";
        for (const Step& step : _path) {
            out += step.Name.empty() ? "[" + std::to_string(step.Index) + "]"
                                     : "." + std::string(step.Name);
        }
        return out;
    }

    template <typename V>
    void ReadBuiltIn(const Json& json, V& value) {
        // bool has to come before the integral branch, since it is an integral type too and would
        // otherwise be read as a whole number.
        if constexpr (std::is_same_v<V, bool>) {
            if (!json.is_boolean()) {
                Fail("true or false", json);
            }
            value = json.get<bool>();
        } else if constexpr (std::is_enum_v<V>) {
            // Only the range of the underlying type is checked, so a number that matches no
            // enumerator is accepted and stored as it is.
            value = static_cast<V>(ReadInteger<std::underlying_type_t<V>>(json));
        } else if constexpr (std::is_floating_point_v<V>) {
            value = ReadFloat<V>(json);
        } else if constexpr (std::is_integral_v<V>) {
            value = ReadInteger<V>(json);
        } else if constexpr (std::is_same_v<V, std::string>) {
            if (!json.is_string()) {
                Fail("a string", json);
            }
            value = json.get<std::string>();
        } else if constexpr (IsOptional<V>::value || IsSmartPointer<V>::value) {
            ReadNullable(json, value);
        } else if constexpr (IsVector<V>::value) {
            ReadList(json, value);
        } else if constexpr (IsEngineVector<V>) {
            ReadEngineVector(json, value);
        } else if constexpr (JsonDescribed<V>) {
            ReadRecord(json, value);
        } else {
            static_assert(AlwaysFalse<V>,
                          "This type has no JSON form: give it a static Describe(JsonRecord<T>&) "
                          "or register a JsonConverter for it");
        }
    }

    template <typename I>
    I ReadInteger(const Json& json) const {
        // Unsigned must be tested first, because is_number_integer is also true for unsigned
        // numbers: 18446744073709551615 fetched as int64_t would become -1 and pass the range
        // check of an int. A number stored as floating point, such as 3.0, is refused even though
        // its value is whole.
        if (json.is_number_unsigned()) {
            const auto u = json.get<std::uint64_t>();
            if (std::in_range<I>(u)) {
                return static_cast<I>(u);
            }
        } else if (json.is_number_integer()) {
            const auto i = json.get<std::int64_t>();
            if (std::in_range<I>(i)) {
                return static_cast<I>(i);
            }
        } else {
            Fail("a whole number", json);
        }
        // Reached when the number is whole but does not fit: 300 for a std::uint8_t reports "a
        // whole number from 0 to 255".
        Fail("a whole number from " + std::to_string(std::numeric_limits<I>::min()) + " to " +
                 std::to_string(std::numeric_limits<I>::max()),
             json);
    }

    template <typename F>
    F ReadFloat(const Json& json) const {
        if (json.is_number()) {
            const double d = json.get<double>();
            // Text such as 3.4028235e38 is a hair above the largest float yet rounds to it; only
            // what would round to infinity is out of range (half an ulp above the largest).
            constexpr double FloatLimit =
                static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;
            // The comparison includes the limit itself: it lies halfway between the largest float,
            // 2^128 - 2^104, and 2^128, and such a tie rounds to even, which here means infinity.
            // So 3.4028235e38 is accepted and 3.4028236e38 refused. A double member skips the
            // check.
            if (std::is_same_v<F, float> && std::fabs(d) >= FloatLimit) {
                Fail("a number in the float range", json);
            }
            return static_cast<F>(d);
        }
        if (json.is_string()) {
            const auto& text = json.get_ref<const std::string&>();
            if (text == "NaN") {
                return std::numeric_limits<F>::quiet_NaN();
            }
            if (text == "Infinity" || text == "-Infinity") {
                return text[0] == '-' ? -std::numeric_limits<F>::infinity()
                                      : std::numeric_limits<F>::infinity();
            }
        }
        Fail("a number", json);
    }

    template <typename V>
    void ReadNullable(const Json& json, V& value) {
        if (json.is_null()) {
            value.reset();
            return;
        }
        if constexpr (IsOptional<V>::value) {
            // Reads into a fresh value, not the one already held, so members missing from the JSON
            // get the type's initial values. The old value is replaced only after the read
            // succeeds.
            typename V::value_type inner{};
            Read(json, inner);
            value = std::move(inner);
        } else {
            auto inner = std::make_unique<typename V::element_type>();
            Read(json, *inner);
            // For a shared_ptr this points the member at a new object; other holders of the old
            // one keep it unchanged.
            value = std::move(inner);
        }
    }

    template <typename V>
    void ReadList(const Json& json, V& list) {
        if (!json.is_array()) {
            Fail("an array", json);
        }
        // Built apart and moved in at the end, so a bad element leaves the caller's list as it
        // was. The old elements are replaced, not merged with the new ones.
        V out;
        out.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            // The step goes on before the element is read, so that an error anywhere inside it
            // names this index.
            _path.push_back({{}, i});
            typename V::value_type element{};
            Read(json[i], element);
            out.push_back(std::move(element));
            _path.pop_back();
        }
        list = std::move(out);
    }

    template <typename V>
    void ReadEngineVector(const Json& json, V& v) {
        if (!json.is_object()) {
            Fail("an object with x, y" + std::string(std::is_same_v<V, Vector2> ? "" : ", z"),
                 json);
        }
        ReadComponent(json, "x", v.x);
        ReadComponent(json, "y", v.y);
        if constexpr (!std::is_same_v<V, Vector2>) {
            ReadComponent(json, "z", v.z);
        }
        if constexpr (std::is_same_v<V, Quaternion>) {
            ReadComponent(json, "w", v.w);
        }
    }

    void ReadComponent(const Json& object, const char* name, float& component) {
        // A missing component keeps its present value, as a missing record member does.
        const auto it = object.find(name);
        if (it != object.end()) {
            _path.push_back({name, 0});
            component = ReadFloat<float>(*it);
            _path.pop_back();
        }
    }

    template <typename R>
    void ReadRecord(const Json& json, R& record);

    const JsonSerializerSettings* _settings = nullptr;
    std::vector<Step> _path;
};

// One described member with its C++ type hidden behind two functions, so that members of different
// types fit in one list. Write gets the whole JSON object because a member may decide to add
// nothing to it; Read gets just the member's own JSON value and is called only when that is
// present.
template <typename T>
struct JsonMember {
    std::string Name;
    std::function<void(JsonWriter&, const T&, nlohmann::ordered_json&, const std::string&)> Write;
    std::function<void(JsonReader&, T&, const nlohmann::ordered_json&)> Read;
};

}  // namespace detail

// ---- 4. JsonRecord ----------------------------------------------------------------------------

/// The member list of a record type, filled once by T::Describe.
template <typename T>
class JsonRecord {
public:
    /// Adds a member under its JSON name; members are written in the order they are added.
    template <typename Owner, typename M>
    JsonRecord& Member(std::string name, M Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>, "The member must belong to the record type");
        if (name.empty()) {
            throw std::logic_error("JsonRecord: a member needs a name; pass the JSON member name");
        }
        // Names must be unique because emplace keeps the first value for a key, so a second member
        // of that name would be lost on writing, and on reading both would get the same value.
        for (const auto& existing : _members) {
            if (existing.Name == name) {
                throw std::logic_error("JsonRecord: the member name '" + name +
                                       "' is described twice; give each member its own name");
            }
        }
        // The functions capture only the pointer to member and get the record with each call, so
        // one list serves all instances of T.
        _members.push_back(detail::JsonMember<T>{
            std::move(name),
            [member](detail::JsonWriter& writer, const T& record, nlohmann::ordered_json& object,
                     const std::string& memberName) {
                writer.WriteMember(object, memberName, static_cast<const Owner&>(record).*member);
            },
            [member](detail::JsonReader& reader, T& record, const nlohmann::ordered_json& json) {
                reader.Read(json, static_cast<Owner&>(record).*member);
            }});
        return *this;
    }

    /// The described members of T in order; built on first use, safe from any thread.
    static const std::vector<detail::JsonMember<T>>& Members() {
        // If Describe throws, as Member does for an empty or repeated name, the static stays
        // uninitialised and the next call runs Describe again. Describe must not call Members()
        // for its own type, as that would re-enter this initialisation; describing a member that
        // points to T is fine, because that only stores the functions.
        static const std::vector<detail::JsonMember<T>> members = [] {
            std::vector<detail::JsonMember<T>> list;
            JsonRecord<T> record(list);
            T::Describe(record);
            return list;
        }();
        return members;
    }

private:
    explicit JsonRecord(std::vector<detail::JsonMember<T>>& members) : _members(members) {}

    // Refers to the list that Members() is building, so a JsonRecord is of use only during
    // Describe and must not be kept.
    std::vector<detail::JsonMember<T>>& _members;
};

namespace detail {

// Defined down here because it needs JsonRecord<R>::Members(), while JsonRecord in turn needs the
// complete writer and reader.
template <typename R>
nlohmann::ordered_json JsonWriter::WriteRecord(const R& record) {
    // Pushed here rather than in WritePointee so that records held by value and the root count
    // too: a child's pointer back to the root is then found as a loop.
    _open.push_back(&record);
    Json object = Json::object();
    for (const JsonMember<R>& member : JsonRecord<R>::Members()) {
        member.Write(*this, record, object, member.Name);
    }
    _open.pop_back();
    return object;
}

template <typename R>
void JsonReader::ReadRecord(const Json& json, R& record) {
    if (!json.is_object()) {
        Fail("an object", json);
    }
    // The member list drives the loop, not the JSON, which is why unknown names and their order do
    // not matter. Nested records held by value are read in place, so when a later member fails,
    // those already read keep their new values; a caller that needs all or nothing should read
    // into a temporary record.
    for (const JsonMember<R>& member : JsonRecord<R>::Members()) {
        const auto it = json.find(member.Name);
        if (it != json.end()) {
            _path.push_back({member.Name, 0});
            member.Read(*this, record, *it);
            _path.pop_back();
        }
    }
}

}  // namespace detail

}  // namespace engine
