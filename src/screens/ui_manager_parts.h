#pragma once
// Small helpers shared by UIManager's files.
#include <cstdint>

#include "battle/session/game_manager.h"
#include "data/game_data_manager.h"
#include "platform/core/object_ref.h"
#include "platform/core/scene.h"

namespace ps {

namespace ui_manager_parts {

inline bool IsActive(const ps::ObjectRef& object) {
    const ps::GameObject* target = object.Get();
    return target && target->activeSelf();
}
inline void SetActive(const ps::ObjectRef& object, bool value) {
    if (ps::GameObject* target = object.Get()) target->SetActive(value);
}

/// The placement of the play's mode: `normal`, or `challenge` during a challenge play.
inline const char* ByMode(const char* normal, const char* challenge) {
    return GameManager::IsChallenge() ? challenge : normal;
}

/// The data service of `scene`, or nullptr (never creates one).
inline GameDataManager* DataService(ps::Scene& scene) {
    return scene.FindObjectOfType<GameDataManager>() ? GameDataManager::Instance() : nullptr;
}

/// The session of `scene`, or nullptr (never creates one).
inline GameManager* Session(ps::Scene& scene) {
    return scene.FindObjectOfType<GameManager>() ? GameManager::Instance() : nullptr;
}

/// The player's current level index (0 without a data service).
inline int32_t PlayerLevel(ps::Scene& scene) {
    GameDataManager* data = DataService(scene);
    return data ? data->GetLevel() : 0;
}

}  // namespace ui_manager_parts

}  // namespace ps
