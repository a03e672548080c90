/*
 * Compares identifiers and prints them, with the type_info pointer as the tag of their kind.
 */
#include "kit/di/Identifier.h"

#include "kit/di/TypeName.h"

namespace kit::di {

std::string Identifier::ToString() const {
    if (_kind == nullptr) {
        return "none";
    }
    if (*_kind == typeid(std::string)) {
        return "\"" + _text + "\"";
    }
    if (*_kind == typeid(std::int64_t)) {
        return std::to_string(_number);
    }
    return Demangle(_kind->name()) + "(" + std::to_string(_number) + ")";
}

bool operator==(const Identifier& a, const Identifier& b) {
    // An empty identifier equals only another empty one; past this check both kinds can be
    // dereferenced.
    if (a._kind == nullptr || b._kind == nullptr) {
        return a._kind == b._kind;
    }
    return *a._kind == *b._kind && a._number == b._number && a._text == b._text;
}

}  // namespace kit::di
