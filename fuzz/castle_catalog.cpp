#include "fuzz/fuzz_document.h"
#include "model/documents.h"

using namespace ps;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzDocument(data, size, ReadCastleSOData, WriteCastleSOData);
}
