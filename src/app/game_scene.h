#pragma once
// The game scene: every engine system and game service the game runs on, created in dependency
// order on one engine and torn down before it. Used by the program, the end-to-end tests and tools.
#include <filesystem>
#include <memory>

namespace ps {
class Engine;
class PreferenceStore;
class Settings;
}  // namespace ps

struct GameSceneOptions {
    std::filesystem::path dataDir;    // events, caches and device state live here
    std::filesystem::path assetsDir;  // catalogs, templates, animators, audio
    bool silentAudio = true;          // no audio device (headless runs and tests)
    bool synthesiseAudio = false;     // without a device too: clips with their sound, not only names and lengths
    bool interactiveAds = false;      // a person closes house ads; otherwise they play out by themselves
    std::filesystem::path levelCatalog{};  // a level catalog in place of the built-in one; empty: built-in
};

class GameScene {
public:
    /// Boots the scene on `engine`; `settings` and `preferences` must outlive it.
    GameScene(ps::Engine& engine, ps::Settings& settings, ps::PreferenceStore& preferences,
              const GameSceneOptions& options);
    /// Tears the scene down while its services still exist.
    ~GameScene();
    GameScene(const GameScene&) = delete;

    /// Starts straight into level `index` (as the lobby's play button would for that level).
    void StartLevel(int index);
    GameScene& operator=(const GameScene&) = delete;

private:
    struct Services;
    ps::Engine& engine;
    std::unique_ptr<Services> services;
};
