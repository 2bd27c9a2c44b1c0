#pragma once
// The placement name handed to the ad network for a showing.
#include <cctype>
#include <string>

namespace ps {

/// `placementName` in lower case (ASCII letters), as the network's showing placement.
inline std::string NetworkPlacement(const std::string& placementName) {
    std::string out = placementName;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace ps
