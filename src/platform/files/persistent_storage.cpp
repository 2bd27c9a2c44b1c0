#include "platform/files/persistent_storage.h"

namespace ps {

void NoteStorageWritten() {}

void SyncStorage() {}

}  // namespace ps
