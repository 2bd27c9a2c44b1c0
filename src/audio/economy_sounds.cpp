#include "audio/economy_sounds.h"

#include "audio/audio_manager.h"
#include "audio/audio_switches.h"
#include "data/game_data_manager.h"
#include "platform/core/game_object.h"

namespace ps {

void EconomySounds::Awake() {
    data = GetComponent<GameDataManager>();
    if (!data) return;
    GameDataManager* settings = data;
    AudioSwitches::Connect([settings] { return settings->CanPlayMusic(); },
                           [settings] { return settings->CanPlaySFX(); });
    musicChange = data->onChangeMusicVolume.Subscribe([] { AudioSwitches::OnChangeMusicVolume().Invoke(); });
    purchase = data->onPurchase.Subscribe([] {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX("Purchase", kPurchaseVolume);
    });
}

void EconomySounds::OnDestroy() {
    if (!data) return;
    AudioSwitches::Connect({}, {});
    musicChange.Reset();
    purchase.Reset();
    data = nullptr;
}

}  // namespace ps
