#pragma once
// The one JSON serializer of the threaded record files, shared by every threaded store: nulls and
// defaults left out, reference loops skipped, vectors and rotations as "x|y|z" strings.

#include "engine/storage/JsonSerializer.h"
#include "engine/storage/JsonSerializerSettings.h"

namespace game {

class RecordSerializer {
public:
    /// The shared settings, made on first use; immutable afterwards.
    static const engine::JsonSerializerSettings& Settings();
    /// The shared serializer, made on first use; safe to use from several threads at once.
    static const engine::JsonSerializer& Shared();
};

}  // namespace game
