// The page mounts the data directory on IndexedDB (IDBFS) before main; writes reach IndexedDB only
// when FS.syncfs(false) runs.
#include "platform/files/persistent_storage.h"

#include <emscripten/emscripten.h>

// One syncfs at a time; a request while one runs makes it run once more when it ends.
EM_JS(void, ps_sync_data_directory, (), {
    var run = function() {
        Module.storageSyncing = true;
        FS.syncfs(
            false, function(error) {
                Module.storageSyncing = false;
                if (error) console.warn("Saving to the browser's storage failed: " + error);
                if (Module.storageSyncAgain) {
                    Module.storageSyncAgain = false;
                    run();
                }
            });
    };
    if (Module.storageSyncing) {
        Module.storageSyncAgain = true;
        return;
    }
    run();
});

namespace ps {

namespace {
bool gWritten = false;
}

void NoteStorageWritten() {
    gWritten = true;
}

void SyncStorage() {
    if (!gWritten) return;
    gWritten = false;
    ps_sync_data_directory();
}

}  // namespace ps
