#include "screens/dialogs/save_failed_notice.h"

#include <gtest/gtest.h>

#include "data/game_data_manager.h"
#include "model/documents.h"
#include "platform/core/headless_runner.h"
#include "platform/services/memory_preferences.h"

using namespace ps;

namespace {

// A store whose writes fail while `full` is set (as on a full disk); the values stay in memory.
class FullDiskStore final : public ps::PreferenceStore {
  public:
    bool full = false;
    ps::MemoryPreferences stored;  // what reached the disk

    bool HasKey(std::string_view key) const override { return cache.HasKey(key); }
    bool HasString(std::string_view key) const override { return cache.HasString(key); }
    bool CopyKey(std::string_view from, std::string_view to) override {
        return cache.CopyKey(from, to) && Write();
    }
    std::string GetString(std::string_view key, std::string_view d) const override {
        return cache.GetString(key, d);
    }
    std::int32_t GetInt(std::string_view key, std::int32_t d) const override { return cache.GetInt(key, d); }
    float GetFloat(std::string_view key, float d) const override { return cache.GetFloat(key, d); }
    void SetString(std::string_view key, std::string_view value) override {
        // The cache is changed before the write is tried, so a refused write still leaves the new
        // value readable through the getters.
        cache.SetString(key, value), Write();
    }
    void SetInt(std::string_view key, std::int32_t value) override { cache.SetInt(key, value), Write(); }
    void SetFloat(std::string_view key, float value) override { cache.SetFloat(key, value), Write(); }
    void DeleteKey(std::string_view key) override { cache.DeleteKey(key), Write(); }
    void DeleteAll() override { cache.DeleteAll(), Write(); }
    bool Save() override { return Write(); }
    bool AllStored() const override { return !unstored; }

  private:
    // A write covers the whole cache and not just the changed key, so one success brings over the
    // strings that earlier refused writes left behind. The flag is set anew on each try, which is
    // why AllStored() turns true again after the first write that works.
    bool Write() {
        unstored = full;
        // Values other than strings are passed over; the player record is read back from here as
        // the string under PlayerData.
        if (!full)
            for (const auto& [key, value] : cache.Values())
                if (const auto* text = std::get_if<std::string>(&value)) stored.SetString(key, *text);
        return !full;
    }
    ps::MemoryPreferences cache;
    bool unstored = false;
};

TEST(SaveFailedNotice, ShowsWhileSavesFailAndTheRecordIsSavedOnceTheyWorkAgain) {
    {
        ps::HeadlessRunner runner;
        FullDiskStore store;
        GameDataManager* data = nullptr;
        runner.scene().CreateObject("GameDataManager", nullptr, [&](ps::GameObject& o) {
            data = &o.AddComponent<GameDataManager>();
            data->Configure({}, &store);
        });
        SaveFailedNotice& notice = BuildSaveFailedNotice(runner.scene(), nullptr);
        runner.Step(2);
        EXPECT_FALSE(notice.strip->activeSelf());

        store.full = true;
        data->AddGold(40);
        data->AddGold(2);
        runner.Step(2);
        EXPECT_TRUE(data->SaveFailing());
        EXPECT_TRUE(notice.strip->activeSelf()) << "the player sees that the progress is not saved";
        EXPECT_EQ(data->PlayerGold(), 42) << "the unsaved record stays in play";

        store.full = false;
        data->AddGold(1);  // the next save stores the whole record
        runner.Step(2);
        EXPECT_FALSE(data->SaveFailing());
        EXPECT_FALSE(notice.strip->activeSelf());
        EXPECT_EQ(Data::ReadPlayerData(store.stored.GetString("PlayerData")).Gold, 43);
        runner.scene().DestroyAll();
    }
}

}  // namespace
