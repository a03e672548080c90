#include "engine/storage/DurableStorage.h"

namespace engine {

// The desktop writers fsync the file and its folder before they return.
void CommitToDurableStorage() {}

}  // namespace engine
