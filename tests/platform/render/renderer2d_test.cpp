// World drawing through the engine: shape and text renderers, draw order, camera, headless screenshots.
#include <gtest/gtest.h>

#include <filesystem>

#include <stb/stb_image.h>

#include "platform/render/camera.h"
#include "platform/render/headless_render_backend.h"
#include "platform/render/pixels.h"
#include "platform/render/renderer2d.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/text_label.h"
#include "support/harness.h"
#include "support/temp_dir.h"

using namespace ps;
using ps::test::IsColor;
using ps::test::Pixels;
using ps::test::Rgba;

namespace {

const Rgba kBackground{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

/// A 200x400 offscreen view through a camera at the origin that sees 10 x 20 world units (20 px a unit).
class WorldDrawTest : public test::HarnessTest {
  protected:
    void SetUp() override {
        std::string error;
        backend = HeadlessRenderBackend::Create(engine(), {.width = 200, .height = 400}, error);
        ASSERT_TRUE(backend) << error;
        GameObject& cam = scene().CreateObject("Camera");
        cam.transform().SetPosition({0, 0, -10});
        camera = &cam.AddComponent<Camera>();
        camera->SetOrthographicSize(10);
        camera->SetBackgroundColor(Color::Black());
    }
    ShapeRenderer& AddShape(const char* name, Vector3 at, ShapeDef def) {
        GameObject& o = scene().CreateObject(name);
        o.transform().SetPosition(at);
        return o.AddComponent<ShapeRenderer>(std::move(def));
    }
    Pixels Frame() {
        Step();
        return Pixels::Read(backend->device());
    }
    /// World point to the pixel it lands on.
    static Vector2 Px(Vector2 world) { return {100 + world.x * 20, 200 - world.y * 20}; }
    Rgba At(const Pixels& px, Vector2 world) const {
        const Vector2 p = Px(world);
        return px.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    std::unique_ptr<HeadlessRenderBackend> backend;
    Camera* camera = nullptr;
};

TEST_F(WorldDrawTest, ShapesAndLabelsAppearWhereTheWorldPutsThem) {
    AddShape("box", {-2, 5, 0},
             {.kind = ShapeKind::Rectangle, .size = {2, 1}, .color = Color::Hex(0xFF0000)});
    AddShape("ball", {3, -4, 0}, {.kind = ShapeKind::Circle, .size = {2, 2}, .color = Color::Hex(0x0000FF)});
    GameObject& hero = scene().CreateObject("hero");
    hero.transform().SetPosition({0, -8, 0});
    hero.AddComponent<TextLabel>(TextLabelDef{.text = "128", .color = Color::White(), .fontSize = 2});

    const Pixels px = Frame();
    EXPECT_TRUE(IsColor(At(px, {-2, 5}), kRed));
    EXPECT_TRUE(IsColor(At(px, {-1.2f, 5.3f}), kRed));
    EXPECT_TRUE(IsColor(At(px, {-2, 5.8f}), kBackground));  // above its 1-unit height
    EXPECT_TRUE(IsColor(At(px, {3, -4}), kBlue));
    EXPECT_TRUE(IsColor(At(px, {3.85f, -3.15f}), kBackground));  // box corner outside the circle
    // The label: white pixels around its anchor, none far from it.
    const Vector2 p = Px({0, -8});
    EXPECT_GT(px.Count(static_cast<int>(p.x) - 40, static_cast<int>(p.y) - 25, static_cast<int>(p.x) + 40,
                       static_cast<int>(p.y) + 25, kWhite, 60),
              100);
    EXPECT_EQ(px.Count(0, 0, 200, 300, kWhite, 60), 0);
}

TEST_F(WorldDrawTest, FollowsTransformRotationScaleAndTheCamera) {
    ShapeRenderer& bar = AddShape("bar", {0, 0, 0}, {.size = {6, 0.5f}, .color = Color::Hex(0xFF0000)});
    bar.transform().SetEulerAngles({0, 0, 90});  // now vertical
    Pixels px = Frame();
    EXPECT_TRUE(IsColor(At(px, {0, 2.5f}), kRed));
    EXPECT_TRUE(IsColor(At(px, {2.5f, 0}), kBackground));

    bar.transform().SetEulerAngles({0, 0, 0});
    bar.transform().SetLocalScale({0.5f, 2, 1});   // 3 wide, 1 tall
    camera->transform().SetPosition({5, 0, -10});  // the camera pans right: the bar moves left on screen
    px = Frame();
    EXPECT_TRUE(IsColor(At(px, {-5 + 1.2f, 0.4f}), kRed));
    EXPECT_TRUE(IsColor(At(px, {-5 + 1.8f, 0}), kBackground));
    EXPECT_TRUE(IsColor(At(px, {-5, 0.7f}), kBackground));

    // Tweens fade through SetColor; a fully transparent shape leaves the background.
    bar.SetColor(Color::Hex(0xFF0000).WithAlpha(0));
    px = Frame();
    EXPECT_TRUE(IsColor(At(px, {-5, 0}), kBackground));
}

TEST_F(WorldDrawTest, DrawsByLayerThenOrderThenEnableOrder) {
    // Three overlapping squares; the one drawn last shows at the shared centre.
    ShapeRenderer& a =
        AddShape("a", {0, 0, 0}, {.size = {2, 2}, .color = Color::Hex(0xFF0000), .sortingLayer = 1});
    ShapeRenderer& b = AddShape("b", {0, 0, 0}, {.size = {2, 2}, .color = Color::Hex(0x0000FF)});
    ShapeRenderer& c = AddShape("c", {0, 0, 0}, {.size = {2, 2}, .color = Color::White()});
    EXPECT_TRUE(IsColor(At(Frame(), {0, 0}), kRed));  // layer 1 beats layer 0
    a.SetSortingLayer(0);
    EXPECT_TRUE(IsColor(At(Frame(), {0, 0}), kWhite));  // same layer and order: enabled last wins
    c.SetOrderInLayer(-1);
    EXPECT_TRUE(IsColor(At(Frame(), {0, 0}), kBlue));
    b.SetEnabled(false);
    EXPECT_TRUE(IsColor(At(Frame(), {0, 0}), kRed));
    a.gameObject().SetActive(false);
    EXPECT_TRUE(IsColor(At(Frame(), {0, 0}), kWhite));
    b.SetEnabled(true);  // re-enabled: it now comes after c in the same order
    EXPECT_TRUE(IsColor(At(Frame(), {0, 0}), kBlue));
    scene().Destroy(b.gameObject());
    EXPECT_TRUE(IsColor(At(Frame(), {0, 0}), kWhite));
    EXPECT_EQ(backend->renderer().Count(), 1);
}

TEST_F(WorldDrawTest, SteadyLabelsCostNoTextureWorkAndDisabledLabelsDrawNothing) {
    GameObject& o = scene().CreateObject("label");
    TextLabel& label = o.AddComponent<TextLabel>(TextLabelDef{.text = "x2", .fontSize = 3});
    Step(3);
    const int64_t made = backend->device().Text().TexturesCreated();
    label.SetColor(Color::Hex(0xFF0000));  // colour is a tint, not a new texture
    Step(5);
    EXPECT_EQ(backend->device().Text().TexturesCreated(), made);
    label.SetText("x3");
    Step();
    EXPECT_EQ(backend->device().Text().TexturesCreated(), made + 1);
    label.SetEnabled(false);
    EXPECT_EQ(Frame().Count(0, 0, 200, 400, kRed, 60), 0);
    // A label on a tower far out of view is not even rendered into a texture.
    GameObject& far = scene().CreateObject("far");
    far.transform().SetPosition({60, 0, 0});
    far.AddComponent<TextLabel>(TextLabelDef{.text = "x9", .fontSize = 3});
    Step();
    EXPECT_EQ(backend->device().Text().TexturesCreated(), made + 1);
}

TEST_F(WorldDrawTest, CameraConvertsBetweenScreenAndWorld) {
    // The camera reads the screen size the backend gave Input.
    EXPECT_EQ(camera->pixelSize(), Vector2(200, 400));
    EXPECT_EQ(Camera::MainOf(scene()), camera);
    const Vector3 w = camera->ScreenToWorldPoint({150, 100, 10});
    EXPECT_NEAR(w.x, 2.5f, 1e-4f);
    EXPECT_NEAR(w.y, 5.0f, 1e-4f);
    EXPECT_NEAR(w.z, 0.0f, 1e-4f);
    const Vector3 s = camera->WorldToScreenPoint(w);
    EXPECT_NEAR(s.x, 150, 1e-3f);
    EXPECT_NEAR(s.y, 100, 1e-3f);
    EXPECT_NEAR(s.z, 10, 1e-4f);
    const ScreenRay ray = camera->ScreenPointToRay({150, 100});
    EXPECT_NEAR(ray.origin.x, 2.5f, 1e-4f);
    EXPECT_NEAR(ray.origin.z, -10.0f, 1e-4f);
    EXPECT_EQ(ray.direction, Vector3(0, 0, 1));
    // Bad sizes are refused and the old one kept.
    camera->SetOrthographicSize(0);
    camera->SetOrthographicSize(-3);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 10);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::MainOf(scene()), nullptr);
}

TEST(HeadlessScreenshot, SavesTheLastOfNFrames) {
    test::TempDir dir;
    HeadlessRunner runner;
    Scene& scene = runner.scene();
    GameObject& cam = scene.CreateObject("Camera");
    cam.AddComponent<Camera>().SetBackgroundColor(Color::Hex(0x0000FF));
    // A shape that appears only from the third frame on.
    GameObject& box = scene.CreateObject("box");
    box.AddComponent<ShapeRenderer>(ShapeDef{.size = {100, 100}, .color = Color::Hex(0xFF0000)});
    box.SetActive(false);
    int frames = 0;
    struct Counter : Component {
        int* frames;
        GameObject* box;
        void Update() override {
            if (++*frames == 3) box->SetActive(true);
        }
    };
    Counter& counter = cam.AddComponent<Counter>();
    counter.frames = &frames;
    counter.box = &box;

    std::string error;
    const std::string path = (dir / "shot.png").string();
    ASSERT_TRUE(SaveScreenshotAfterFrames(runner.engine(), 3, path, error, {.width = 54, .height = 96}))
        << error;
    EXPECT_EQ(frames, 3);
    int w = 0, h = 0, n = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 54);
    EXPECT_EQ(h, 96);
    EXPECT_EQ(data[(48 * 54 + 27) * 4 + 0], 255);  // the box fills the view
    stbi_image_free(data);

    EXPECT_FALSE(SaveScreenshotAfterFrames(runner.engine(), 0, path, error));
    EXPECT_NE(error.find("1 or more"), std::string::npos);
    EXPECT_FALSE(SaveScreenshotAfterFrames(runner.engine(), 1, (dir / "no" / "shot.png").string(), error));
    EXPECT_FALSE(error.empty());
    // An engine that already draws elsewhere is not given a second renderer.
    auto backend = HeadlessRenderBackend::Create(runner.engine(), {}, error);
    ASSERT_TRUE(backend);
    EXPECT_FALSE(SaveScreenshotAfterFrames(runner.engine(), 1, path, error));
    EXPECT_NE(error.find("already draws"), std::string::npos);
}

}  // namespace

namespace {

// Still shapes are drawn once into the layer; one drawn above a moving shape that it may cover is not,
// and each frame is still the frame drawn whole.
TEST_F(WorldDrawTest, StillShapesComeFromTheLayerAndTheFrameStaysTheWholeOne) {
    for (int i = 0; i < 18; ++i)
        AddShape("stripe", {-4.5f + static_cast<float>(i) * 0.5f, -7, 0},
                 {.kind = ShapeKind::Rectangle, .size = {0.4f, 4}, .color = Color::Hex(0x3060A0)});
    ShapeRenderer& ball = AddShape(
        "ball", {-3, 2, 0}, {.kind = ShapeKind::Circle, .size = {2, 2}, .color = Color::Hex(0xFF0000)});
    AddShape(
        "over", {0, 2, 0},
        {.kind = ShapeKind::Rectangle, .size = {4, 1}, .color = Color{1, 1, 1, 0.5f}, .orderInLayer = 1});
    Renderer2D& renderer = backend->renderer();
    int layered = 0;
    for (int frame = 0; frame < 12; ++frame) {
        ball.transform().SetPosition({-3 + 0.5f * static_cast<float>(frame), 2, 0});
        const Pixels withLayer = Frame();
        if (renderer.fromLayerLastFrame() > 0) {
            ++layered;
            EXPECT_EQ(renderer.fromLayerLastFrame(), 18) << "the half-clear bar over the ball is drawn live";
        }
        renderer.SetStillLayer(false);
        renderer.Tick(engine(), FramePhase::Render);
        renderer.SetStillLayer(true);
        EXPECT_TRUE(Pixels::Read(backend->device()).data() == withLayer.data()) << "frame " << frame;
    }
    EXPECT_GE(layered, 8);
    // A new background moves the whole picture: nothing comes from the old layer.
    camera->SetBackgroundColor(Color::Hex(0x101010));
    const Pixels moved = Frame();
    EXPECT_EQ(renderer.fromLayerLastFrame(), 0) << "a new background changes the whole picture";
    EXPECT_TRUE(IsColor(At(moved, {4, 9}), {16, 16, 16, 255}));
}

}  // namespace
