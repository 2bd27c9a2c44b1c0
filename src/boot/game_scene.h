#pragma once
// The game scene, the composition root: every engine system and game service the game runs on,
// created in dependency order on one engine, handed to what uses them, and torn down before it.
// Used by the program, the end-to-end tests and tools.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "data/privacy_consent.h"
#include "platform/files/user_dirs.h"

namespace ps {

class Engine;
class PreferenceStore;
class Settings;

struct GameSceneOptions {
    ps::UserDirs dirs;                // where the events, caches and device state live (by kind)
    std::filesystem::path assetsDir;  // catalogs, templates, animators, audio
    bool silentAudio = true;          // no audio device (headless runs and tests)
    bool synthesiseAudio = false;  // without a device too: clips with their sound, not only names and lengths
    bool interactiveAds = false;   // a person closes house ads; otherwise they play out by themselves
    std::filesystem::path levelCatalog{};  // a level catalog in place of the built-in one; empty: built-in
    bool openLinks = false;                // links open in the browser; otherwise they are only logged
    bool vibrate = false;  // the device's motor runs where there is one; otherwise vibrations are only logged
    // The language to show: a code, or empty for the player's choice, else the system's (the program
    // passes its --lang here); tests and tools see English unless they ask.
    std::string language = "en";
    // The privacy answer the run starts with, as if the player had given it at an earlier start (it is
    // stored); nullopt: the stored one, and the question comes up when there is none (the program).
    // Tests and tools start with recording allowed unless they ask.
    std::optional<ConsentAnswer> consent = ConsentAnswer::Granted;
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
    /// Opens the lobby screen `name` (see LobbyScreens); false for a name that is not one.
    bool OpenLobbyScreen(const std::string& name);
    GameScene& operator=(const GameScene&) = delete;

  private:
    struct Services;
    ps::Engine& engine;
    std::unique_ptr<Services> services;
};

}  // namespace ps
