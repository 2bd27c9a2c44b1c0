#include "platform/sdk/event_identity.h"

#include <random>

#include "platform/files/data_dir.h"
#include "platform/files/persistent_storage.h"
#include "platform/files/regular_file.h"
#include "platform/log/log.h"

namespace ps {
namespace {

bool IsHexId(const std::string& text) {
    if (text.size() != EventIdSource::kLength) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

EventIdSource::EventIdSource() {
    std::random_device device;
    for (uint64_t& word : state) word = (static_cast<uint64_t>(device()) << 32) ^ device();
    if ((state[0] | state[1] | state[2] | state[3]) == 0) state[0] = 1;  // xoshiro needs a state not all zero
}

// xoshiro256**: fast, and 256 bits of state seeded from the system give ids that do not repeat.
uint64_t EventIdSource::NextWord() {
    const uint64_t result = Rotl(state[1] * 5, 7) * 9;
    const uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 45);
    return result;
}

std::array<char, EventIdSource::kLength> EventIdSource::Next() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::array<char, kLength> id{};
    for (size_t half = 0; half < 2; ++half) {
        uint64_t word = NextWord();
        for (size_t i = 0; i < 16; ++i, word >>= 4) id[half * 16 + 15 - i] = kHex[word & 15];
    }
    return id;
}

std::string EventIdSource::NextText() {
    const auto id = Next();
    return std::string(id.data(), id.size());
}

EventIdentity StartEventIdentity(const std::filesystem::path& installIdFile, std::string appVersion) {
    EventIdSource ids;
    EventIdentity identity{.installId = {}, .sessionId = ids.NextText(), .appVersion = std::move(appVersion)};
    const FileText kept = ReadRegularFile(installIdFile, 256);
    std::string text = kept ? kept.text : std::string();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    if (IsHexId(text)) {
        identity.installId = std::move(text);
        return identity;
    }
    identity.installId = ids.NextText();
    if (!kept.missing && !kept.error.empty()) {  // a FIFO, a device, a directory: left alone
        log::Warning("Events: the install id cannot be read from " + installIdFile.string() + " (" +
                     kept.error + "); this start uses a new one");
        return identity;
    }
    if (!kept.missing)
        log::Warning("Events: " + installIdFile.string() + " holds no install id; a new one is made");
    if (const std::string error = WriteFileAtomically(installIdFile, identity.installId + "\n");
        !error.empty())
        log::Warning("Events: the install id cannot be kept in " + installIdFile.string() + ": " + error);
    else
        NoteStorageWritten();
    return identity;
}

}  // namespace ps
