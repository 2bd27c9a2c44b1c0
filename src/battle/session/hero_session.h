#pragma once
// What the hero and the interactables ask of the level session around them. The game flow
// implements it and binds it in its engine's container while it lives (SessionOf finds it there).
// Without a session the calls do nothing, so the hero and the objects also run alone in a scene.
#include <cstdint>
#include <string>

#include "platform/base/event.h"
#include "platform/core/container.h"
#include "platform/core/engine.h"

namespace ps {

struct Level;
class Character;

/// The floor-explosion effect of the boss fight, as the hero sets it off.
class FloorExplosion {
  public:
    virtual ~FloorExplosion() = default;
    /// Throws the floor segments apart.
    virtual void Explode() = 0;
};

class HeroSession {
  public:
    virtual ~HeroSession() = default;

    /// The level in play, or nullptr.
    virtual Level* LoadedLevel() = 0;
    /// An encounter of `character` has played out: decide loss, win or the next tower.
    virtual void OnCharacterInteractionCompleted(Character& character) = 0;
    /// Hides the in-game HUD.
    virtual void HideInGameHUD() = 0;
    /// Pays `amount` gold to the player.
    virtual void AddGold(int32_t amount) = 0;
    /// Pans the camera by `space` along x over `duration` seconds.
    virtual void CameraFollowBossFly(float space, float duration) = 0;
    /// Vibrates the device for `milliseconds`.
    virtual void Vibrate(int milliseconds) = 0;
    /// The weapon the player selected in the shop: identifier and kind.
    virtual std::string PlayerSelectedWeapon() = 0;
    virtual int32_t PlayerSelectedWeaponType() = 0;
    /// Raised with true on a won level and false on a lost one.
    virtual ps::Event<bool>& OnGameEnd() = 0;
};

/// The session bound in `engine`'s container, or nullptr.
inline HeroSession* SessionOf(ps::Engine& engine) {
    return engine.container().TryResolve<HeroSession>();
}

}  // namespace ps
