#pragma once
// Files that live in memory until copied out (a browser page keeps its data directory in IndexedDB).
// On the desktop every write is on disk already and both calls do nothing.
namespace ps {

/// A committed write went into the data directory. Cheap; call it after each one.
void NoteStorageWritten();
/// Copies out everything noted since the last copy, with at most one copy under way. Called once a
/// frame, so the writes of a frame go out together.
void SyncStorage();

}  // namespace ps
