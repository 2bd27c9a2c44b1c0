#include "analytics/firebase_manager.h"

namespace ps {

void FirebaseManager::Awake() {
    GlobalReference<FirebaseManager>::Awake();
    asDocumentSource.Set(*this);
}

void FirebaseManager::OnDestroy() {
    asDocumentSource.Reset();
    GlobalReference<FirebaseManager>::OnDestroy();
}

std::optional<std::string> FirebaseManager::ValueText(const std::string& key) const {
    // None means "not initialised yet"; an empty text means the key has no activated value.
    if (!isInitialized) return std::nullopt;
    const auto it = activatedValues.find(key);
    return it == activatedValues.end() ? std::string() : it->second;
}

std::optional<std::string> FirebaseManager::GetGameData() const {
    return ValueText("game_data");
}
std::optional<std::string> FirebaseManager::GetShopData() const {
    return ValueText("shop_data");
}

}  // namespace ps
