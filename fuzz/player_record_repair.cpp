// The start-up reader of the stored player record, which repairs members one by one: it reads any
// object (throwing JsonReadError only for text that is no object), and what it gives back is sound:
// written and read again strictly it is the same record and needs no repair.
#include <cstdlib>

#include "fuzz/fuzz_document.h"
#include "model/documents.h"
#include "model/player_data_repair.h"

using namespace ps;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static const Data::PlayerData newPlayer = [] {
        Data::PlayerData p;
        p.SkinsOwned = p.ArmorsOwned = p.WeaponsOwned = {"Default"};
        p.SelectedSkin = p.SelectedArmor = p.SelectedWeapon = "Default";
        p.canPlayMusic = p.canPlaySFX = p.canVibrate = true;
        return p;
    }();
    try {
        const Data::RepairedPlayerData read = Data::ReadPlayerDataRepairing(text, newPlayer);
        const std::string once = Data::WritePlayerData(read.record);
        const Data::RepairedPlayerData again = Data::ReadPlayerDataRepairing(once, newPlayer);
        if (!again.repairs.empty() || Data::WritePlayerData(again.record) != once) std::abort();
        if (Data::WritePlayerData(Data::ReadPlayerData(once)) != once) std::abort();
    } catch (const ps::json::JsonReadError&) {
    }
    return 0;
}
