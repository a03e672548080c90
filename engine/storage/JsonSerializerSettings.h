#pragma once
// How a JsonSerializer writes: what it leaves out, how it meets reference loops, which converters
// it consults. The defaults write everything, like a plain serializer.

#include <memory>
#include <vector>

#include "engine/storage/JsonConverter.h"

namespace engine {

struct JsonSerializerSettings {
    /// Leave out members that hold nothing: an empty std::optional, a null pointer.
    bool OmitNulls = false;
    /// Leave out members equal to their type's default: 0, false, an empty string, an empty
    /// optional, a null pointer, an all-zero engine vector (also an all-zero Quaternion, which is
    /// not the identity); for converted types the converter decides. Records and lists are always
    /// written; an optional that holds a value is written even when that value is zero.
    bool OmitDefaults = false;
    /// A pointer back to a record that is being written is left out instead of failing.
    bool SkipReferenceLoops = false;
    /// Consulted in this order; the first that accepts a type writes and reads it.
    std::vector<std::shared_ptr<const IJsonConverter>> Converters;
};

}  // namespace engine
