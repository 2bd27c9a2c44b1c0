#pragma once
// The credits the game shows: its own licence and every library and font it uses, each with its
// licence and the file holding that licence's text (assets/credits/credits.json; the files are
// named from the assets folder, "licenses/MIT.txt").
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "platform/json/json_record.h"

namespace ps {

struct CreditEntry {
    std::string name;
    std::string kind = "library";  // "library" or "font"
    std::string use;               // what the game uses it for (for the game itself: what it is)
    std::string license;           // an SPDX name where there is one ("MIT", "OFL-1.1")
    std::string licenseFile;       // below the assets folder; empty when there is no text to show
    std::string copyright;
    std::string url;
    std::vector<std::string> builds;  // "desktop", "browser"
    static constexpr auto Fields() {
        return std::tuple{json::Field{"name", &CreditEntry::name},
                          json::Field{"kind", &CreditEntry::kind},
                          json::Field{"use", &CreditEntry::use},
                          json::Field{"license", &CreditEntry::license},
                          json::Field{"licenseFile", &CreditEntry::licenseFile},
                          json::Field{"copyright", &CreditEntry::copyright},
                          json::Field{"url", &CreditEntry::url},
                          json::Field{"builds", &CreditEntry::builds}};
    }
};

struct Credits {
    CreditEntry game;  // the game itself (no builds)
    std::vector<CreditEntry> credits;
    static constexpr auto Fields() {
        return std::tuple{json::Field{"game", &Credits::game}, json::Field{"credits", &Credits::credits}};
    }
};

/// The credits file below the assets folder.
inline constexpr const char* kCreditsFile = "credits/credits.json";

/// Reads the credits from `assetsDir`; throws std::runtime_error naming the file and what is wrong.
Credits ReadCredits(const std::filesystem::path& assetsDir);

/// The entries that are part of `build` ("desktop" or "browser"), in the file's order.
std::vector<CreditEntry> CreditsOfBuild(const Credits& credits, const std::string& build);

}  // namespace ps
