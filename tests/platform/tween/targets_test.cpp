// The ready-made tweens of transforms, colours, anchored positions and plain values.
#include <cmath>

#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "tween_fixture.h"

namespace ps::test {
namespace {

// Stand-ins for drawing and interface components: only the members the helpers need.
struct Tinted : Component {
    Tinted() = default;
    explicit Tinted(Color c) : value(c) {}
    Color value{1, 1, 1, 1};
    Color color() const { return value; }
    void SetColor(Color c) { value = c; }
};
struct Anchored : Component {
    Anchored() = default;
    explicit Anchored(Vector2 v) : value(v) {}
    Vector2 value{0, 0};
    Vector2 anchoredPosition() const { return value; }
    void SetAnchoredPosition(Vector2 p) { value = p; }
};

// The parent stands at world x 10, so a world goal of 4 is local 4 - 10 = -6. Both numbers are
// checked, which tells a world move from a local one.
TEST_F(TweenTest, WorldAxisMoveKeepsTheOtherAxesAndWorksUnderAParent) {
    GameObject& parent = Object("parent");
    parent.transform().SetPosition({10, 0, 0});
    GameObject& camera = engine.scene().CreateObject("camera", &parent.transform());
    camera.transform().SetLocalPosition({0, 3, -10});
    tween::MoveX(camera.transform(), 4.0f, 1.0f);
    Tick(0.5f);
    // Reading the current local x back in keeps the tween's half-way progress, so only y changes,
    // from 3 to 5. A tween that wrote all three axes from its start values would undo this on the
    // next tick.
    camera.transform().SetLocalPosition({camera.transform().localPosition().x, 5, -10});  // moved by others
    Tick(0.5f);
    EXPECT_FLOAT_EQ(camera.transform().position().x, 4.0f);
    EXPECT_FLOAT_EQ(camera.transform().localPosition().x, -6.0f);
    EXPECT_FLOAT_EQ(camera.transform().position().y, 5.0f);
    EXPECT_FLOAT_EQ(camera.transform().position().z, -10.0f);
}

TEST_F(TweenTest, PositionAndScaleHelpersReachTheirEnds) {
    Transform& t = Object().transform();
    t.SetLocalPosition({1, 1, 1});
    // Two one-axis tweens share this transform and run at once. Each may write only its own axis,
    // and x must stay at 1.
    tween::LocalMoveY(t, 7.0f, 0.5f);
    tween::LocalMoveZ(t, -2.0f, 0.5f);
    // InBack first moves away from the goal, and the 0.1 s are over within the first tick. The
    // exact comparison below therefore needs the end value itself to be written, not an eased
    // approximation.
    tween::ScaleTo(t, Vector3{0.9f, 0.9f, 0}, 0.1f).SetEase(Ease::InBack);
    Tick(0.25f, 2);
    EXPECT_EQ(t.localPosition(), Vector3(1, 7, -2));
    EXPECT_EQ(t.localScale(), Vector3(0.9f, 0.9f, 0));

    Transform& u = Object().transform();
    tween::MoveTo(u, {1, 2, 3}, 1.0f);
    // The delay equals the length of MoveTo, so the two tweens run one after the other on x. The
    // second takes x from 1 to 0 and must keep the 2 and 3 that the first left in y and z.
    tween::LocalMoveX(u, 0.0f, 1.0f).SetDelay(1.0f);
    Tick(1.0f);
    EXPECT_EQ(u.position(), Vector3(1, 2, 3));
    Tick(1.0f);
    EXPECT_EQ(u.position(), Vector3(0, 2, 3));
}

TEST_F(TweenTest, FullRelativeRotationTurnsManyTimes) {
    // A wheel turned by two and a quarter turns from where it stands.
    Transform& wheel = Object("wheel").transform();
    wheel.SetLocalEulerAngles({0, 0, 30});
    tween::LocalRotateTo(wheel, {0, 0, 720 + 90}, 2.0f, RotateMode::Full).SetRelative().SetEase(Ease::Linear);
    Tick(0.5f);  // a quarter of 810 degrees: 202.5 degrees on
    EXPECT_NEAR(wheel.localEulerAngles().z, 232.5f, 1e-3f);
    Tick(1.5f);
    // 30 + 810 = 840 degrees, which reads back as 840 - 720 = 120 once the two whole turns are
    // taken off.
    EXPECT_NEAR(wheel.localEulerAngles().z, 120.0f, 1e-3f);
}

TEST_F(TweenTest, ShortestRotationTakesTheShortWay) {
    Transform& t = Object().transform();
    tween::RotateTo(t, {0, 0, 270}, 1.0f).SetEase(Ease::Linear);  // -90 degrees, not +270
    Tick(0.5f);
    // Half of -90 is -45, which reads back as 315. The long way round would give 135 here.
    EXPECT_NEAR(t.eulerAngles().z, 315.0f, 1e-3f);
    Tick(0.5f);
    EXPECT_NEAR(t.eulerAngles().z, 270.0f, 1e-3f);

    Transform& s = Object().transform();
    // From sets the start explicitly, so the half-way angle is 45 whatever the object's rotation
    // was.
    tween::LocalRotateTo(s, {0, 90, 0}, 1.0f).From(Vector3{0, 0, 0}).SetEase(Ease::Linear);
    Tick(0.5f);
    EXPECT_NEAR(s.localEulerAngles().y, 45.0f, 1e-3f);
}

TEST_F(TweenTest, PunchAndShakeSwingAndComeBackToRest) {
    Transform& t = Object().transform();
    tween::PunchScale(t, {0.2f, 0.2f, 0}, 1.0f, 4);
    Tick(0.125f);  // top of the first swing
    EXPECT_GT(t.localScale().x, 1.1f);
    // Starts at the rest scale, so only a swing below 1 can lower it.
    float lowest = 1;
    for (int i = 0; i < 7; ++i) {
        Tick(0.125f);
        lowest = std::min(lowest, t.localScale().x);
    }
    EXPECT_LT(lowest, 1.0f);  // swings past the start too
    // The eight ticks so far add up to exactly one second. This one goes past the end, where the
    // scale must be exactly at rest again.
    Tick(0.125f);
    EXPECT_EQ(t.localScale(), Vector3::One());

    Transform& s = Object().transform();
    s.SetLocalPosition({5, 5, 0});
    // The strength limits the offset on each axis, and its zero z must keep the shake flat.
    tween::ShakePosition(s, 1.0f, {0.5f, 0.5f, 0}, 20);
    // The limits in the loop would also hold for a shake that does nothing, so real movement is
    // recorded separately.
    bool moved = false;
    // Nine ticks of 0.1 s stay inside the one-second shake, so each sample is taken while it runs.
    for (int i = 0; i < 9; ++i) {
        Tick(0.1f);
        const Vector3 p = s.localPosition();
        EXPECT_LE(std::fabs(p.x - 5), 0.5f);
        EXPECT_LE(std::fabs(p.y - 5), 0.5f);
        EXPECT_EQ(p.z, 0.0f);
        moved = moved || p != Vector3(5, 5, 0);
    }
    EXPECT_TRUE(moved);
    Tick(0.2f);
    EXPECT_EQ(s.localPosition(), Vector3(5, 5, 0));
}

TEST_F(TweenTest, ColourFadeAndAnchorHelpersWorkOnAnyMatchingComponent) {
    Tinted& image = Object().AddComponent<Tinted>();
    tween::ColorTo(image, Color{0.6f, 0.6f, 0.6f, 1}, 0.3f);
    Tinted& label = Object().AddComponent<Tinted>(Color{1, 0, 0, 1});
    tween::FadeTo(label, 0.0f, 0.5f).SetEase(Ease::Linear);
    Anchored& strip = Object().AddComponent<Anchored>();
    tween::AnchorPosTo(strip, {-753, 40}, 0.5f);
    Anchored& tab = Object().AddComponent<Anchored>(Vector2{3, 9});
    tween::AnchorPosX(tab, 10 - 753.0f, 0.5f);
    Tick(0.25f);
    EXPECT_FLOAT_EQ(label.value.a, 0.5f);
    EXPECT_EQ(label.value.r, 1.0f);  // only alpha moves
    Tick(0.25f);
    EXPECT_EQ(image.value, (Color{0.6f, 0.6f, 0.6f, 1}));
    EXPECT_EQ(label.value, (Color{1, 0, 0, 0}));
    EXPECT_EQ(strip.value, Vector2(-753, 40));
    EXPECT_EQ(tab.value, Vector2(-743, 9));
}

// A drawing component: its fades target its object, and KillTarget(Transform&) leaves them alone.
struct TintedComponent : Component {
    Color value{1, 1, 1, 1};
    Color color() const { return value; }
    void SetColor(Color c) { value = c; }
};

TEST_F(TweenTest, TransformKillsLeaveTheObjectsOtherTweens) {
    GameObject& button = Object("button");
    auto& image = button.AddComponent<TintedComponent>();
    tween::FadeTo(image, 0.0f, 1.0f).OnComplete(Note("fade"));
    tween::ScaleTo(button.transform(), 0.0f, 1.0f).OnComplete(Note("shrink"));
    Tick(0.5f);
    EXPECT_TRUE(tweens.IsTweening(button.transform()));
    // The count of 1 is the scale tween alone. It is killed without completing, so "shrink" never
    // reaches the events.
    EXPECT_EQ(tweens.KillTarget(button.transform()), 1);
    EXPECT_FALSE(tweens.IsTweening(button.transform()));
    EXPECT_TRUE(tweens.IsTweening(button));  // the fade goes on
    Tick(0.5f);
    EXPECT_EQ(image.value.a, 0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"fade"}));

    tween::ColorTo(image, Color::Black(), 1.0f).OnComplete(Note("colour"));
    EXPECT_EQ(tweens.KillTarget(button, true), 1);  // the whole object: fades too
    // No tick has passed since ColorTo, so completing the tween must itself write the end colour.
    EXPECT_EQ(image.value, Color::Black());
}

TEST_F(TweenTest, ValuesThroughGettersAndSetters) {
    Vector3 stored{0, 0, 0};
    To([&stored] { return stored; }, [&stored](Vector3 v) { stored = v; }, Vector3{2, 4, 6}, 1.0f)
        .SetEase(Ease::Linear);
    Color tint = Color::White();
    To(tint, Color::Clear(), 1.0f).SetEase(Ease::Linear);
    Tick(0.5f);
    EXPECT_EQ(stored, Vector3(1, 2, 3));
    EXPECT_EQ(tint, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsTime) {
    TweenHandle call = DelayedCall(1.5f, Note("call"));
    Tick(1.25f);
    EXPECT_TRUE(events.empty());
    Tick(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"call"}));
    EXPECT_FALSE(call.IsActive());
    DelayedCall(1.0f, Note("cancelled")).Kill();
    Tick(2.0f);
    EXPECT_EQ(events.size(), 1u);
}

TEST(TweenWithoutManager, HelpersSayThereIsNoManagerAndMakeNothing) {
    log::Capture capture;
    Engine engine;  // no tween manager runs on it
    float x = 0;
    TweenHandle h = tween::To(engine.tweens(), x, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([] {});
    EXPECT_TRUE(h.IsNull());
    EXPECT_FALSE(h.IsActive());
    EXPECT_TRUE(tween::NewSequence(engine.tweens()).Append(h).IsNull());
    EXPECT_TRUE(tween::MoveX(engine.scene().CreateObject("o").transform(), 1, 1).IsNull());
    EXPECT_EQ(capture.Count(log::Level::Error, "no TweenManager runs on this engine"), 3);
}

TEST(TweenWithoutManager, HandlesOfAManagerThatHasGoneDoNothing) {
    Engine engine;
    float x = 0;
    TweenHandle h;
    Sequence seq;
    {
        TweenManager tweens(engine);
        h = tween::To(&tweens, x, 1.0f, 1.0f);
        seq = tween::NewSequence(&tweens);
        EXPECT_TRUE(h.IsActive());
        EXPECT_EQ(h.manager(), &tweens);
    }
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(h.manager(), nullptr);
    EXPECT_FALSE(h.Kill());
    seq.Append(h).AppendInterval(1);
    TweenManager other(engine);  // takes the same place among the managers: the old handles stay dead
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(seq.IsActive());
    // A tween of one manager never joins another's sequence.
    TweenHandle foreign = tween::To(&other, x, 2.0f, 1.0f);
    TweenManager third;
    Sequence mine = tween::NewSequence(&third);
    log::Capture capture;
    mine.Append(foreign);
    EXPECT_EQ(capture.Count(log::Level::Warning, "null or has ended"), 1);
    EXPECT_TRUE(foreign.IsActive());
}

}  // namespace
}  // namespace ps::test
