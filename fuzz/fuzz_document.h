#pragma once
// Shared body of the document fuzz targets: a document either reads or is refused with
// JsonReadError; what reads must write back to text that reads to the same text again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/json/json_record.h"

using namespace ps;

template <class Read, class Write>
int FuzzDocument(const uint8_t* data, size_t size, Read read, Write write) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto record = read(text);
        const std::string once = write(record);
        const std::string twice = write(read(once));
        if (once != twice) std::abort();
    } catch (const ps::json::JsonReadError&) {
    }
    return 0;
}
