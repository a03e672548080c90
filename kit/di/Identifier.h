#pragma once
// The optional identifier of a registration: an enum value, an integer or a text. A request with
// an identifier only matches registrations with an equal one, and a request without one only
// matches registrations without one (the level camera is registered as ECameraType::GameCamera).

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace kit::di {

class Identifier {
public:
    Identifier() = default;

    template <typename TEnum>
    requires std::is_enum_v<TEnum> Identifier(
        TEnum value)  // NOLINT: implicit so that Resolve<T>(EMyId::Value) reads naturally
        : _kind(&typeid(TEnum)), _number(static_cast<std::int64_t>(value)) {}

    template <std::integral TInt>
    Identifier(TInt value)  // NOLINT: implicit, see above
        : _kind(&typeid(std::int64_t)), _number(static_cast<std::int64_t>(value)) {}

    Identifier(const char* text) : Identifier(std::string_view(text)) {}             // NOLINT
    Identifier(const std::string& text) : Identifier(std::string_view(text)) {}      // NOLINT
    Identifier(std::string_view text) : _kind(&typeid(std::string)), _text(text) {}  // NOLINT

    /// False for the empty identifier of a plain registration.
    bool IsSet() const { return _kind != nullptr; }
    /// "ECameraType(0)", "\"main\"", "7" or "none", for messages.
    std::string ToString() const;

    friend bool operator==(const Identifier& a, const Identifier& b);

private:
    const std::type_info* _kind = nullptr;
    std::int64_t _number = 0;
    std::string _text;
};

}  // namespace kit::di
