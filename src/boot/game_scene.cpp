#include "boot/game_scene.h"
#include "checks/catalog/level_check.h"

#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "ads/ads_trigger_manager.h"
#include "ads/app_open_ad_manager.h"
#include "ads/applovin_ads.h"
#include "ads/google_mobile_ads_script.h"
#include "analytics/apps_flyer_manager.h"
#include "analytics/check_force_update.h"
#include "analytics/firebase_manager.h"
#include "analytics/force_update_screen.h"
#include "analytics/tracking_manager.h"
#include "audio/audio_setup.h"
#include "audio/economy_sounds.h"
#include "battle/controllers/camera_controller.h"
#include "battle/session/game_manager.h"
#include "battle/templates/battle_assets.h"
#include "boot/game_files.h"
#include "boot/lobby_screens.h"
#include "castle/castle_prefabs.h"
#include "castle/castle_screen_look.h"
#include "data/accessibility_options.h"
#include "data/catalog_files.h"
#include "data/game_data_assets.h"
#include "data/game_data_manager.h"
#include "data/language_setting.h"
#include "foundation/game_installer.h"
#include "model/documents.h"
#include "platform/audio/audio_output.h"
#include "platform/base/debug_console.h"
#include "platform/base/event.h"
#include "platform/core/engine.h"
#include "platform/i18n/strings.h"
#include "platform/log/log.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/letterbox.h"
#include "platform/sdk/ad_network.h"
#include "platform/sdk/ad_network_settings.h"
#include "platform/sdk/analytics_sdk.h"
#include "platform/sdk/app_open_ad_sdk.h"
#include "platform/sdk/app_state_event_notifier.h"
#include "platform/sdk/attribution_sdk.h"
#include "platform/sdk/event_log.h"
#include "platform/sdk/event_uploader.h"
#include "platform/sdk/personal_data.h"
#include "platform/services/device.h"
#include "platform/services/preference_store.h"
#include "platform/services/web_requests.h"
#include "platform/settings/settings.h"
#include "platform/threads/background_task.h"
#include "platform/time/wall_clock.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/debug_console_overlay.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_renderer.h"
#include "screens/appearance/appearance_library.h"
#include "screens/appearance/character_appearance.h"
#include "screens/debug/debug_cheat_command.h"
#include "screens/debug/test.h"
#include "screens/ui_manager.h"

namespace ps {

namespace {

constexpr ps::Color kSkyColour = ps::Color::Hex(0x8fd3ff);
// The battle camera frames the hero's tower and the first enemy tower at the start: 20 units across
// the 9:16 drawing area (the window letter-boxes to that shape).
constexpr float kCameraHalfHeight = 20.0f * 16.0f / 9.0f * 0.5f;
constexpr ps::Vector3 kCameraStart{9, 7, -10};
// One-tower levels: the tower (10 units wide from x 0) in the middle, a little closer.
constexpr ps::Vector3 kOneTowerCamera{5, 10, -10};
constexpr float kOneTowerHalfHeight = 15.0f;

// Replaces the built-in level catalog; one that cannot be read is logged and the built-in one stays.
void LoadLevelCatalog(GameDataAssets& assets, const std::filesystem::path& file) {
    try {
        Data::Config::GameData levels =
            ReadGameDataRemembered(ReadCatalogText(file.parent_path(), file.filename().string()));
        if (levels.VersionId.empty()) levels.VersionId = assets.gameData.VersionId;
        assets.gameData = std::move(levels);
    } catch (const std::exception& e) {
        ps::log::Error("The level catalog " + file.string() + " cannot be read: " + e.what());
    }
}

// The template checks of the level tool, for a remote level catalog; templates are read at first use.
std::function<std::string(const Data::Config::GameData&)> RemoteCatalogCheck(
    std::filesystem::path assetsDir) {
    // Called on the data service's worker too: the templates are read once, under the lock.
    struct Templates {
        std::mutex mutex;
        std::optional<CatalogTemplates> read;
    };
    auto templates = std::make_shared<Templates>();
    return [assetsDir = std::move(assetsDir), templates](const Data::Config::GameData& data) -> std::string {
        const std::lock_guard lock(templates->mutex);
        try {
            if (!templates->read) templates->read = ReadCatalogTemplates(assetsDir);
        } catch (const std::exception& e) {
            return std::string("the templates to check it against cannot be read: ") + e.what();
        }
        const auto problems = CheckLevelCatalog(data, *templates->read);
        if (problems.empty()) return {};
        return problems.front().path + ": " + problems.front().what +
               (problems.size() > 1 ? " (and " + std::to_string(problems.size() - 1) + " more)" : "");
    };
}

// The folders as given, with every file the game keeps in them.
ps::UserDirs WithGameFiles(ps::UserDirs dirs) {
    dirs.files = kGameFiles;
    return dirs;
}

}  // namespace

namespace {

// What "Delete my data" removes from the preference store besides the files: the campaign facts and
// the session counter.
std::vector<std::string> PersonalPreferenceKeys() {
    std::vector<std::string> keys = FirebaseManager::CampaignPreferenceKeys();
    keys.emplace_back(TrackingManager::KEY_SESSION);
    return keys;
}

}  // namespace

// Headless runs and tests open no browser: the link is only logged.
bool LogLinkOnly(const std::vector<std::string>& arguments) {
    ps::log::Info("No browser is started for " + (arguments.size() > 1 ? arguments[1] : std::string()));
    return true;
}

// Members are created top to bottom and destroyed in reverse, so each outlives what uses it.
struct GameScene::Services {
    Services(ps::Engine& engine, ps::Settings& settings, ps::PreferenceStore& preferences,
             const GameSceneOptions& options)
        : strings(options.assetsDir / "i18n"),
          language(strings, preferences),
          accessibility(preferences),
          catalog(ps::StartBackgroundTask([dir = options.assetsDir / "catalog"] {
              GameDataAssets loaded;
              LoadCatalogFiles(loaded, dir);
              return loaded;
          })),
          audio(ps::OpenAudioOutput(engine,
                                    options.silentAudio ? ps::AudioOutput::Silent : ps::AudioOutput::Device)),
          tweens(engine),
          physics(engine),
          uiEvents(engine),
          uiDraw(engine),
          dirs(WithGameFiles(options.dirs)),
          consent(preferences),
          // Nothing is recorded, and no install id made, until the player allows it.
          events(dirs.PathOf(kEventLogFile), ps::EventLog::kDefaultRotateBytes, {}, {}, false),
          web(engine.mainThread()),
          uploads(engine, settings, events, web, dirs.PathOf(kUploadCursorFile)),
          analytics(engine, settings, events, web, dirs.PathOf(kRemoteConfigFile)),
          attribution(engine, settings, events, dirs.PathOf(kAttributionFile)),
          adNetwork(engine, ps::ReadAdNetworkConfig(settings),
                    options.interactiveAds ? ps::AdPlayMode::Interactive : ps::AdPlayMode::AutoPlay),
          appOpenAds(engine, ps::AppOpenAdSdk::ReadConfig(settings),
                     options.interactiveAds ? ps::AdPlayMode::Interactive : ps::AdPlayMode::AutoPlay),
          personal(events, uploads, analytics, attribution, preferences, dirs.PathOf(kInstallIdFile),
                   PersonalPreferenceKeys()),
          appState(engine.input()),
          device(
              options.openLinks ? ps::ProcessLauncher(ps::SpawnDetached) : ps::ProcessLauncher(LogLinkOnly),
              options.vibrate ? ps::OpenDeviceMotor() : nullptr) {}

    ps::i18n::Strings strings;
    LanguageSetting language;
    AccessibilityOptions accessibility;
    ps::ScopedSubscription textSizeFollows;
    std::future<GameDataAssets> catalog;  // read beside the rest of the start
    std::unique_ptr<ps::AudioBackend> audio;
    ps::TweenManager tweens;
    ps::PhysicsWorld physics;
    ps::ui::EventSystem uiEvents;
    ps::ui::UiRenderer uiDraw;
    ps::UserDirs dirs;
    PrivacyConsent consent;
    ps::EventLog events;
    ps::WebRequests web;
    ps::EventUploader uploads;  // after what it uses, so it stops first
    ps::AnalyticsSdk analytics;
    ps::AttributionSdk attribution;
    ps::AdNetwork adNetwork;
    ps::DebugConsole console;
    ps::AppOpenAdSdk appOpenAds;
    ps::PersonalData personal;
    ps::ScopedSubscription recordingFollowsConsent;
    ps::AppStateEventNotifier appState;
    ps::Device device;
    ps::WallClock clock;
    AppOpenAdManager appOpenAdManager;  // made before anything can ask AppOpenAdManager::Instance()
    GameDataAssets assets;
};

GameScene::GameScene(ps::Engine& engine_, ps::Settings& settings, ps::PreferenceStore& preferences,
                     const GameSceneOptions& options)
    : engine(engine_), services(std::make_unique<Services>(engine_, settings, preferences, options)) {
    ps::Container& container = engine.container();
    services->strings.SetLanguage(
        LanguageSetting::StartLanguage(services->strings.Languages(), preferences, options.language));
    ps::log::Info("Language: " + services->strings.Language());
    container.BindInstance<ps::i18n::Strings>(services->strings);
    container.BindInstance<LanguageSetting>(services->language);
    // Text size and reduced motion; every canvas text follows the size.
    container.BindInstance<AccessibilityOptions>(services->accessibility);
    ps::ui::Text::SetTextScale(services->accessibility.TextScale());
    services->textSizeFollows = services->accessibility.onChanged.Subscribe(
        [options = &services->accessibility] { ps::ui::Text::SetTextScale(options->TextScale()); });
    container.BindInstance<ps::Settings>(settings);
    container.BindInstance<ps::PreferenceStore>(preferences);
    // Where each kind of file is, with the list of them (settings, saves, logs, caches).
    container.BindInstance<ps::UserDirs>(services->dirs);
    container.BindInstance<ps::AnalyticsSdk>(services->analytics);
    container.BindInstance<ps::AttributionSdk>(services->attribution);
    // The one switch of event recording and uploads (EventLog::SetEnabled), for the consent answer.
    container.BindInstance<ps::EventLog>(services->events);
    // The player's privacy answer switches recording, and what waits for it reads it here.
    if (options.consent) services->consent.SetAnswer(*options.consent);
    services->personal.Allow(services->consent.Granted());
    services->recordingFollowsConsent =
        services->consent.onAnswerChanged.Subscribe([personal = &services->personal](ConsentAnswer answer) {
            personal->Allow(answer == ConsentAnswer::Granted);
        });
    container.BindInstance<PrivacyConsent>(services->consent);
    container.BindInstance<ps::PersonalData>(services->personal);
    container.BindInstance<ps::WebRequests>(services->web);
    container.BindInstance<ps::AppOpenAdSdk>(services->appOpenAds);
    container.BindInstance<ps::AppStateEventNotifier>(services->appState);
    container.BindInstance<ps::Device>(services->device);
    container.BindInstance<ps::WallClock>(services->clock);
    container.BindInstance<ps::AdNetwork>(services->adNetwork);
    container.BindInstance<ps::DebugConsole>(services->console);

    LoadBattleAssets(services->assets, options.assetsDir, [](ps::GameObject& hero) {
        // The battle hero wears the shop's selection like the lobby hero.
        try {
            ps::DressBattleHero(hero, ps::AppearanceLibrary::Default());
        } catch (const std::exception& e) {
            ps::log::Error(std::string("The hero's appearance cannot be loaded: ") + e.what());
        }
    });
    ps::LoadCastleAssets(services->assets, options.assetsDir);
    services->assets.checkLevelCatalog = RemoteCatalogCheck(options.assetsDir);

    auto& cameraObject = engine.scene().CreateObject("Main Camera");
    auto& camera = cameraObject.AddComponent<ps::Camera>();
    camera.SetOrthographicSize(kCameraHalfHeight);
    camera.SetBackgroundColor(kSkyColour);
    // A phone taller than 9:16 sees the same width and more ground below.
    camera.SetReferenceAspect(ps::kPortraitAspect);
    cameraObject.transform().SetPosition(kCameraStart);
    auto& cameraMoves = cameraObject.AddComponent<CameraController>();
    cameraMoves.hasOneTowerPosition = kOneTowerCamera;
    cameraMoves.zoomScaleHasOneTower = kOneTowerHalfHeight;

    CreateAudio(engine.scene(), options.assetsDir / "audio",
                options.silentAudio && !options.synthesiseAudio ? ClipSound::Silent : ClipSound::Synthesised);

    GameInstaller installer;
    installer.BindComponent<FirebaseManager>()
        .BindComponent<AppLovinAds>()
        .BindComponent<TrackingManager>()
        .BindComponent<AppsFlyerManager>()
        .BindPlain<ps::GoogleMobileAdsScript>();
    installer.InstallBindings(engine);
    auto& firebase = container.Resolve<FirebaseManager>();
    container.Resolve<AppLovinAds>().SetBannerRefreshSource(
        {[&firebase] { return firebase.configFetched; },
         [&firebase] { return firebase.GetBannerRefreshTime(); }});

    engine.scene().CreateObject("CheckForceUpdate", nullptr, [&](ps::GameObject& o) {
        auto& check = o.AddComponent<CheckForceUpdate>();
        check.forceUpdateScreen = ps::BuildForceUpdateScreen(engine.scene(), [owner = o.Ref()] {
                                      if (ps::GameObject* object = owner.Get())
                                          object->GetComponent<CheckForceUpdate>()->OnUpdateButtonClicked();
                                  }).root->Ref();
    });

    // The catalog documents, read on a worker meanwhile.
    GameDataAssets catalog = services->catalog.get();
    services->assets.gameData = std::move(catalog.gameData);
    services->assets.shopData = std::move(catalog.shopData);
    services->assets.challengeData = std::move(catalog.challengeData);
    services->assets.castleData = std::move(catalog.castleData);
    if (!options.levelCatalog.empty()) LoadLevelCatalog(services->assets, options.levelCatalog);
    container.BindInstance<GameDataAssets>(services->assets);

    auto& dataObject = engine.scene().CreateObject("GameDataManager", nullptr, [&](ps::GameObject& o) {
        o.AddComponent<GameDataManager>();
        o.AddComponent<EconomySounds>();
    });
    dataObject.DontDestroyOnLoad();

    auto& adsPolicy = engine.scene().CreateObject("AdsTriggerManager").AddComponent<AdsTriggerManager>();
    engine.scene().CreateObject("UIManager", nullptr, [&](ps::GameObject& o) {
        auto& ui = o.AddComponent<UIManager>();
        ui.catalogDir = options.assetsDir / "catalog";
        ui.buildCastleScreen = [](ps::Transform& screens) -> ps::GameObject& {
            return ps::BuildCastleScreen(screens);
        };
    });
    auto& sessionObject = engine.scene().CreateObject("GameManager", nullptr, [&](ps::GameObject& o) {
        auto& session = o.AddComponent<GameManager>();
        session.adsTriggerManager = &adsPolicy;
        session.preferences = &preferences;
    });
    sessionObject.DontDestroyOnLoad();

    // Testers' console: the overlay and the two components that add their commands when they start.
    auto& consoleObject = engine.scene().CreateObject("DebugConsole", nullptr, [&](ps::GameObject& o) {
        o.AddComponent<ps::ui::DebugConsoleOverlay>().console = &services->console;
    });
    consoleObject.DontDestroyOnLoad();
    auto& commandsObject = engine.scene().CreateObject("Debug Commands");
    commandsObject.AddComponent<ps::DebugCheatCommand>();
    commandsObject.AddComponent<ps::Test>();
    commandsObject.DontDestroyOnLoad();
    ps::log::Info("Game scene ready");
}

void GameScene::StartLevel(int index) {
    if (GameManager* session = GameManager::Instance()) session->LoadLevel(index, false);
}

bool GameScene::OpenLobbyScreen(const std::string& name) {
    const LobbyScreen* screen = FindLobbyScreen(name);
    UIManager* ui = UIManager::Instance();
    if (!screen || !ui) return false;
    screen->open(*ui);
    return true;
}

GameScene::~GameScene() {
    engine.scene().DestroyAll();
    engine.container().Clear();
    ps::ui::Text::SetTextScale(1);
}

}  // namespace ps
