// The castle save reader: a stored save reads or is refused with JsonReadError; what reads writes
// back to text that reads to the same text again.
#include "castle/castle_save.h"
#include "fuzz/fuzz_document.h"

using namespace ps;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzDocument(data, size, ReadCastleSave, WriteCastleSave);
}
