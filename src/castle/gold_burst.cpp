#include "castle/gold_burst.h"

#include <cmath>

#include "battle/looks/battle_look.h"
#include "data/accessibility_options.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/shape_renderer.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_targets.h"

namespace ps {

namespace {
constexpr Color kCoin = Color::Hex(0xffd166);
constexpr Color kBurstCoinRim = Color::Hex(0xc98a0b);
}  // namespace

void GoldBurst::Awake() {
    for (int i = 0; i < kCoins; ++i) {
        GameObject& coin = scene().CreateObject("Coin", &transform(), [](GameObject& o) {
            o.AddComponent<ShapeRenderer>(ShapeDef{.kind = ShapeKind::Circle,
                                                   .size = {0.55f, 0.55f},
                                                   .color = kCoin,
                                                   .outlineColor = kBurstCoinRim,
                                                   .outlineWidth = 0.08f,
                                                   .sortingLayer = BattleSorting::Labels});
        });
        coin.SetActive(false);
        coins.push_back(&coin.transform());
    }
}

void GoldBurst::Play() {
    if (TweenManager* tweens = engine().tweens())
        for (Transform* coin : coins) tweens->KillTarget(*coin);
    isPlaying = true;
    // Reduced motion: a third of the coins.
    const size_t step = ReducedMotion(engine()) ? kReducedStep : 1;
    const size_t last = (coins.size() - 1) / step * step;
    for (size_t i = 0; i < coins.size(); ++i) {
        Transform& coin = *coins[i];
        coin.gameObject().SetActive(i % step == 0);
        if (i % step != 0) continue;
        coin.SetLocalPosition({0, 0, 0});
        coin.SetLocalScale({1, 1, 1});
        const float angle =
            kPi * (0.15f + 0.7f * static_cast<float>(i) / static_cast<float>(coins.size() - 1));
        const float reach = 2.2f + 0.6f * static_cast<float>(i % 3);
        const Vector3 out{std::cos(angle) * reach * 1.4f, std::sin(angle) * reach, 0};
        const bool ends = i == last;
        tween::LocalMoveTo(coin, out, kDuration * 0.45f)
            .SetEase(Ease::OutQuad)
            .OnComplete([this, &coin, out, ends] {
                tween::LocalMoveTo(coin, {out.x * 1.15f, out.y - 1.6f, 0}, kDuration * 0.55f)
                    .SetEase(Ease::InQuad);
                tween::ScaleTo(coin, 0.2f, kDuration * 0.55f).OnComplete([this, &coin, ends] {
                    coin.gameObject().SetActive(false);
                    if (ends) isPlaying = false;
                });
            });
    }
}

}  // namespace ps
