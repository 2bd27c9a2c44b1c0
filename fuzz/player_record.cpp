#include <cstdlib>

#include "fuzz/fuzz_document.h"
#include "model/documents.h"

using namespace ps;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return FuzzDocument(data, size, Data::ReadPlayerData, [](const Data::PlayerData& record) {
        std::string text = Data::WritePlayerData(record);
        // The save's kept buffer must end up holding the same text, whatever it held before.
        std::string kept = "{\"left over\": \"from an earlier, longer save\"}";
        Data::WritePlayerData(record, kept);
        if (kept != text) std::abort();
        return text;
    });
}
