/*
 * Turns an identifier into message text and a hash, each drawing on both kind and number.
 */
#include "kit/signals/SignalIdentifier.h"

#include "kit/signals/TypeName.h"

#include <functional>

namespace kit::signals {

std::string SignalIdentifier::ToString() const {
    // SignalIdentifier::Of stores integers of any width under this kind, so 7 and 7u both print 7.
    if (_kind == std::type_index(typeid(std::int64_t))) {
        return std::to_string(_value);
    }
    return Demangle(_kind.name()) + "(" + std::to_string(_value) + ")";
}

std::size_t SignalIdentifier::Hash() const noexcept {
    const std::size_t kind = std::hash<std::type_index>{}(_kind);
    const std::size_t value = std::hash<std::int64_t>{}(_value);
    return kind ^ (value + 0x9e3779b97f4a7c15ULL + (kind << 6) + (kind >> 2));
}

}  // namespace kit::signals
