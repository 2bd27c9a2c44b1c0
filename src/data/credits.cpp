#include "data/credits.h"

#include <algorithm>
#include <stdexcept>

#include "platform/files/regular_file.h"

namespace ps {

Credits ReadCredits(const std::filesystem::path& assetsDir) {
    const std::filesystem::path file = assetsDir / kCreditsFile;
    const FileText text = ReadRegularFile(file, 1 << 20);
    if (!text) throw std::runtime_error(file.string() + ": " + (text.missing ? "missing" : text.error));
    try {
        return json::Read<Credits>(text.text);
    } catch (const json::JsonReadError& e) {
        throw std::runtime_error(file.string() + ": " + (e.Path().empty() ? "" : e.Path() + ": ") +
                                 e.Reason());
    }
}

std::vector<CreditEntry> CreditsOfBuild(const Credits& credits, const std::string& build) {
    std::vector<CreditEntry> kept;
    for (const CreditEntry& entry : credits.credits)
        if (std::find(entry.builds.begin(), entry.builds.end(), build) != entry.builds.end())
            kept.push_back(entry);
    return kept;
}

}  // namespace ps
