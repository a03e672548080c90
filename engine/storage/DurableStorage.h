#pragma once
// The last step of every save: what the writers just put in the data folder must outlive the
// process. On the desktop the writers already fsync the file and its folder, so nothing is left to
// do. In the browser the data folder lives in memory (IDBFS) and reaches the browser's storage
// only when synced, so each save starts a sync; a save during a sync gets one more sync after it.
// Each file reaches the browser's storage whole, so a reload mid-save finds the previous record.

namespace engine {

/// Starts (or, in the browser, queues) the step that makes the saved data folder durable.
void CommitToDurableStorage();

}  // namespace engine
