#include "engine/storage/DurableStorage.h"

#include <emscripten.h>

namespace engine {

void CommitToDurableStorage() {
    // FS.syncfs must not overlap itself: a request during a sync is folded into one more sync
    // when the running one ends. Failures go to the log, as a failed fsync would.
    // Kept as written: the formatter would split JavaScript's tokens, which EM_ASM passes on.
    // clang-format off
    EM_ASM({
        const state =
            Module.snipfallSync || (Module.snipfallSync = {running : false, again : false});
        if (state.running) {
            state.again = true;
            return;
        }
        function run() {
            state.running = true;
            FS.syncfs(false, function(error) {
                state.running = false;
                if (error) {
                    err("[DurableStorage] The browser's storage refused the save: " + error);
                }
                if (state.again) {
                    state.again = false;
                    run();
                }
            });
        }
        run();
    });
    // clang-format on
}

}  // namespace engine
