// The language the game speaks: the player's stored choice over the system's, switched in a running
// game (every text on screen follows at once) and kept for the next start.
#include <gtest/gtest.h>

#include "boot/game_scene.h"
#include "data/language_setting.h"
#include "platform/core/engine.h"
#include "platform/files/data_dir.h"
#include "platform/i18n/strings.h"
#include "platform/services/memory_preferences.h"
#include "platform/settings/settings.h"
#include "platform/ui/text.h"
#include "screens/lobby/main_screen.h"
#include "screens/ui_manager.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

using namespace ps;

namespace {

const std::string& PlayCaption() {
    static const std::string none;
    UIManager* ui = UIManager::Instance();
    ps::Transform* caption = ui ? ui->mainScreen->transform().Find("Lobby/Play/Caption") : nullptr;
    return caption ? caption->gameObject().GetComponent<ps::ui::Text>()->text() : none;
}

TEST(Language, TheStoredChoiceThenTheSystemsThenEnglish) {
    ps::test::TempDir dir;
    ps::test::ScopedEnv lang("LANG", "ru_RU.UTF-8");
    ps::test::ScopedEnv language("LANGUAGE", std::nullopt);
    ps::MemoryPreferences preferences;
    const auto boot = [&](auto&& check) {
        ps::Settings settings(dir / "settings.json");
        ps::Engine engine;
        GameScene game(
            engine, settings, preferences,
            {.dirs = ps::UserDirs(dir.Path()), .assetsDir = ps::ResolveAssetsDir(), .language = ""});
        engine.RunFrame(1 / 60.f);
        check(engine);
    };
    boot([](ps::Engine&) { EXPECT_EQ(PlayCaption(), "ИГРАТЬ") << "the system's language"; });

    preferences.SetString(LanguageSetting::kPreferenceKey, "de");
    boot([](ps::Engine& engine) {
        EXPECT_EQ(PlayCaption(), "SPIELEN") << "the player's choice";
        LanguageSetting& setting = engine.container().Resolve<LanguageSetting>();
        EXPECT_FALSE(setting.Choose("tlh"));
        EXPECT_EQ(setting.Current(), "de");
        EXPECT_TRUE(setting.Choose("fr"));
        EXPECT_EQ(PlayCaption(), "JOUER") << "the screens follow at once";
    });
    EXPECT_EQ(preferences.GetString(LanguageSetting::kPreferenceKey), "fr");
    boot([](ps::Engine& engine) {
        EXPECT_EQ(PlayCaption(), "JOUER") << "kept for the next start";
        engine.container().Resolve<LanguageSetting>().FollowSystem();
        EXPECT_EQ(PlayCaption(), "ИГРАТЬ");
    });
    EXPECT_FALSE(preferences.HasKey(LanguageSetting::kPreferenceKey));

    ps::test::ScopedEnv japanese("LANG", "ja_JP.UTF-8");
    boot([](ps::Engine&) { EXPECT_EQ(PlayCaption(), "PLAY") << "no table for the system's language"; });
}

}  // namespace
