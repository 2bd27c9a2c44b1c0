#pragma once
// Who wrote an event: the install (the same at every start, kept in a small file of the data
// directory), the session (new at every start) and the app version. Each event line carries them.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace ps {

struct EventIdentity {
    std::string installId;
    std::string sessionId;
    std::string appVersion;
};

/// The identity of this start: the install id read from `installIdFile` (made there, as 32 random
/// hex digits, when the file is missing or does not hold one), a new random session id and
/// `appVersion`. Never throws: an install id that cannot be kept is logged and used for this start.
EventIdentity StartEventIdentity(const std::filesystem::path& installIdFile, std::string appVersion);

/// Random 128-bit identifiers as 32 hex digits, from a generator seeded by the system's random
/// source: unique across installs and starts, whatever seed the game's own random source has.
class EventIdSource {
  public:
    static constexpr std::size_t kLength = 32;

    EventIdSource();
    /// The next identifier; writes no heap memory.
    std::array<char, kLength> Next();
    std::string NextText();

  private:
    uint64_t NextWord();
    std::array<uint64_t, 4> state{};
};

}  // namespace ps
