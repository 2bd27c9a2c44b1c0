#pragma once
// Where the data service gets the remote level and shop documents: the remote configuration
// manager registers itself as Current<RemoteDocumentSource>() (the data layer cannot name it).
#include <optional>
#include <string>

#include "platform/base/current.h"

namespace ps {

class RemoteDocumentSource {
  public:
    static constexpr bool kReachedAsCurrent = true;
    virtual ~RemoteDocumentSource() = default;

    /// Fetch and activation of the remote values have finished.
    virtual bool IsConfigFetched() const = 0;
    /// The remote level document; none before the source is initialised, empty when there is no value.
    virtual std::optional<std::string> GetGameData() const = 0;
    /// The remote shop document; as GetGameData.
    virtual std::optional<std::string> GetShopData() const = 0;
};

}  // namespace ps
