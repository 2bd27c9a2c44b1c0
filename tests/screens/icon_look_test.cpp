// Icons drawn from shapes: every kind draws something, inside its square, and never takes a tap.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "screens/widgets/icon_look.h"
#include "support/widget_scene.h"

using namespace ps;

namespace {

class IconTest : public ps::test::WidgetScene {};

TEST_F(IconTest, EveryKindDrawsInsideItsSquareAndLetsTapsThrough) {
    for (IconKind kind : {IconKind::Coin, IconKind::Diamond, IconKind::Home, IconKind::Retry, IconKind::Skip,
                          IconKind::Settings, IconKind::Sword}) {
        SCOPED_TRACE(static_cast<int>(kind));
        ps::GameObject& holder = Element("Holder", {}, {200, 200});
        ps::GameObject& icon = AddIcon(holder, kind, {.sizeDelta = {100, 100}}, ps::Color::Hex(0x336699));
        const auto parts = icon.GetComponentsInChildren<ps::ui::Image>(true);
        ASSERT_GE(parts.size(), 2u);
        for (const ps::ui::Image* part : parts) {
            EXPECT_FALSE(part->raycastTarget());
            // The part's reach from the icon's centre (a turned part by its half diagonal) stays in the
            // square.
            auto& rect = ps::ui::EnsureRectTransform(const_cast<ps::GameObject&>(part->gameObject()));
            const ps::Vector2 half = rect.rect().size() * 0.5f;
            const ps::Vector3 at = rect.transform().localPosition();
            const bool turned = rect.transform().localEulerAngles().z != 0;
            const float diagonal = std::sqrt(half.x * half.x + half.y * half.y);
            EXPECT_LE(std::abs(at.x) + (turned ? diagonal : half.x), 52.0f) << part->gameObject().name;
            EXPECT_LE(std::abs(at.y) + (turned ? diagonal : half.y), 52.0f) << part->gameObject().name;
        }
        runner.scene().Destroy(holder);
        runner.Step();
    }
}

}  // namespace
