#pragma once
// An application version "major.minor.patch", compared part by part from the left.

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

struct Version {
    std::int32_t major = 0;
    std::int32_t minor = 0;
    std::int32_t patch = 0;

    Version() = default;
    Version(std::int32_t major, std::int32_t minor, std::int32_t patch)
        // Braces, not parentheses: <sys/sysmacros.h> defines function-like major() and minor().
        : major{major}, minor{minor}, patch{patch} {}

    /// Reads "1", "1.2" or "1.2.3" (missing parts 0, parts after the third ignored; each part a
    /// decimal integer, white space and a sign allowed around it); std::invalid_argument
    /// "version <text> has wrong format" otherwise.
    static Version FromString(std::string_view version);
    /// "major.minor.patch", e.g. "1.4.0".
    std::string ToString() const;

    bool IsGreaterThan(const Version& other) const { return CompareTo(other) > 0; }
    bool IsGreaterThanOrEqual(const Version& other) const { return CompareTo(other) >= 0; }
    bool IsLessThan(const Version& other) const { return CompareTo(other) < 0; }
    bool IsEqual(const Version& other) const { return CompareTo(other) == 0; }
    /// 0 when equal, 1 when this version is greater, -1 when it is smaller.
    int CompareTo(const Version& other) const;

    friend bool operator==(const Version&, const Version&) = default;
};

}  // namespace game
