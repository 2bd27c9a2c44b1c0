#pragma once
// The remote configuration manager, as far as the data service reads it: whether the fetch has
// finished and the two remote catalog documents. Reached through Instance().
#include <map>
#include <optional>
#include <string>

#include "data/remote_document_source.h"
#include "foundation/global_reference.h"

class FirebaseManager : public GlobalReference<FirebaseManager>, public RemoteDocumentSource {
public:
    /// The SDK dependencies were found and the defaults registered.
    bool isInitialized = false;
    /// Fetch and activation of the remote values have finished.
    bool configFetched = false;
    /// Activated remote values by key, as texts (filled by the fetch chain).
    std::map<std::string, std::string> activatedValues;

    /// "game_data": none before initialisation, else its text (empty when there is no value).
    std::optional<std::string> GetGameData() const override;
    /// "shop_data": as GetGameData.
    std::optional<std::string> GetShopData() const override;
    bool IsConfigFetched() const override { return configFetched; }

    void Awake() override;
    void OnDestroy() override;

private:
    std::optional<std::string> ValueText(const std::string& key) const;
};
