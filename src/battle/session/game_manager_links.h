#pragma once
// GameManager as the hero, the interactables and the ad policy see it: the session they ask for
// the level, the end of an encounter, gold, camera pans and vibration, and the no-ads rule. Bound in
// the engine's container as the hero session, and the ad policy's Current<AdsSessionInfo>(), while
// it lives.
#include "ads/ads_trigger_manager.h"
#include "battle/session/hero_session.h"

namespace ps {

class GameManager;

class GameManagerLinks final : public HeroSession, public AdsSessionInfo {
  public:
    /// Registers itself as the hero session and the ad policy's session information.
    explicit GameManagerLinks(GameManager& manager);
    ~GameManagerLinks() override;
    GameManagerLinks(const GameManagerLinks&) = delete;
    GameManagerLinks& operator=(const GameManagerLinks&) = delete;

    Level* LoadedLevel() override;
    void OnCharacterInteractionCompleted(Character& character) override;
    void HideInGameHUD() override;
    void AddGold(int32_t amount) override;
    void CameraFollowBossFly(float space, float duration) override;
    /// Honours the player's vibration switch.
    void Vibrate(int milliseconds) override;
    std::string PlayerSelectedWeapon() override;
    int32_t PlayerSelectedWeaponType() override;
    ps::Event<bool>& OnGameEnd() override;

    bool IsNoAdsLevel() const override;
    int CurrentLevel() const override;

  private:
    GameManager& manager;
    ps::ScopedBinding<HeroSession> asHeroSession;
    ps::CurrentInstance<AdsSessionInfo> asSessionInfo;
};

}  // namespace ps
