// The offscreen device: shapes, blending, text, clipping, letter-boxing and PNG output, checked by pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "platform/render/pixels.h"
#include "platform/render/png_writer.h"
#include "platform/render/render_device.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

using namespace ps;
using ps::test::IsColor;
using ps::test::Pixels;
using ps::test::Rgba;

namespace {

const Rgba kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

class RenderDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        device = RenderDevice::CreateOffscreen(100, 100, {}, error);
        ASSERT_TRUE(device) << error;
    }
    std::unique_ptr<RenderDevice> device;
};

TEST_F(RenderDeviceTest, ShapesCoverTheirAreaAndNothingElse) {
    device->Begin(Color::Black());
    device->FillRect({10, 10, 30, 20}, Color::Hex(0xFF0000));
    device->FillCircle({70, 70}, 15, Color::Hex(0x0000FF));
    // An L shape: the notch at its top right must stay empty.
    device->FillPolygon(std::vector<Vector2>{{10, 50}, {40, 50}, {40, 70}, {25, 70}, {25, 95}, {10, 95}},
                        Color::White());
    const Pixels px = Pixels::Read(*device);
    device->End();
    EXPECT_TRUE(IsColor(px.At(25, 20), kRed));
    EXPECT_TRUE(IsColor(px.At(11, 11), kRed));
    EXPECT_TRUE(IsColor(px.At(8, 20), kBlack));
    EXPECT_TRUE(IsColor(px.At(42, 20), kBlack));
    EXPECT_TRUE(IsColor(px.At(70, 70), kBlue));
    EXPECT_TRUE(IsColor(px.At(70, 57), kBlue));
    EXPECT_TRUE(IsColor(px.At(58, 58), kBlack));  // inside the circle's box, outside the circle
    EXPECT_TRUE(IsColor(px.At(17, 80), kWhite));
    EXPECT_TRUE(IsColor(px.At(35, 60), kWhite));
    EXPECT_TRUE(IsColor(px.At(35, 85), kBlack));  // the notch
    // The rectangle covers its 600 pixels, give or take its soft edge.
    EXPECT_NEAR(px.Count(0, 0, 50, 40, kRed, 60), 600, 70);
}

TEST_F(RenderDeviceTest, BlendsByAlphaAndDrawsOutlinesInside) {
    device->Begin(Color::White());
    device->FillRect({0, 0, 50, 50}, Color{0, 0, 1, 0.5f});
    device->FillRoundedRect({55, 10, 40, 40}, 8, Color::Hex(0xFF0000), Color::Black(), 4);
    device->FillRect({0, 60, 40, 40}, Color::Clear(), Color::Hex(0x0000FF), 3);  // outline only
    Pixels px = Pixels::Read(*device);
    device->End();
    EXPECT_TRUE(IsColor(px.At(25, 25), {127, 127, 255, 255}, 12));
    EXPECT_TRUE(IsColor(px.At(75, 30), kRed));    // fill
    EXPECT_TRUE(IsColor(px.At(75, 12), kBlack));  // outline band, inside the shape
    EXPECT_TRUE(IsColor(px.At(75, 8), kWhite));   // nothing outside
    EXPECT_TRUE(IsColor(px.At(1, 80), kBlue));
    EXPECT_TRUE(IsColor(px.At(20, 80), kWhite));  // the outline-only box is hollow

    // An outline wider than the shape fills it and never spills out; hairlines still show.
    device->Begin(Color::White());
    device->FillCircle({50, 50}, 10, Color::Hex(0xFF0000), Color::Hex(0x0000FF), 30);
    device->DrawLine({0, 90}, {100, 90}, 1, Color::Black());
    px = Pixels::Read(*device);
    device->End();
    EXPECT_TRUE(IsColor(px.At(50, 50), kBlue));
    EXPECT_EQ(px.Count(0, 0, 100, 80, kRed, 60), 0);
    EXPECT_EQ(px.Count(0, 0, 100, 35, kBlue, 100), 0);
    EXPECT_GT(px.Count(0, 85, 100, 95, kBlack, 60), 90);
}

TEST_F(RenderDeviceTest, RadialFillSweepsClockwiseFromTwelve) {
    device->Begin(Color::Black());
    device->FillRadial({0, 0, 100, 100}, 0.25f, 0, true, Color::White());
    device->FillPie({50, 50}, 20, 0.5f, 0, false, Color::Hex(0xFF0000));  // left half, counter-clockwise
    const Pixels px = Pixels::Read(*device);
    device->End();
    EXPECT_TRUE(IsColor(px.At(90, 10), kWhite));  // top right quarter
    EXPECT_TRUE(IsColor(px.At(10, 10), kBlack));
    EXPECT_TRUE(IsColor(px.At(90, 90), kBlack));
    EXPECT_TRUE(IsColor(px.At(40, 50), kRed));
    EXPECT_TRUE(IsColor(px.At(60, 60), kBlack));
    // Nothing for amounts at or below zero.
    device->Begin(Color::Black());
    device->FillRadial({0, 0, 100, 100}, 0, 0, true, Color::White());
    device->FillRadial({0, 0, 100, 100}, -1, 0, true, Color::White());
    EXPECT_EQ(Pixels::Read(*device).Count(0, 0, 100, 100, kWhite), 0);
    device->End();
}

TEST_F(RenderDeviceTest, TextLandsAtItsAnchorAndAlignment) {
    device->Begin(Color::Black());
    const Vector2 size = device->MeasureText("88", 40);
    EXPECT_GT(size.x, 30);
    EXPECT_GE(size.y, 40);  // the line box holds at least the em height, whichever font is installed
    device->DrawText("88", {50, 30}, 40, Color::White(), TextAlign::Center, TextVerticalAlign::Middle);
    device->DrawText("÷√", {5, 75}, 30, Color::Hex(0xFF0000), TextAlign::Left, TextVerticalAlign::Middle);
    const Pixels px = Pixels::Read(*device);
    device->End();
    const int left = px.Count(0, 0, 50, 60, kWhite, 60), right = px.Count(50, 0, 100, 60, kWhite, 60);
    EXPECT_GT(left, 40);
    EXPECT_GT(right, 40);
    EXPECT_LT(std::abs(left - right), (left + right) / 3);  // centred
    EXPECT_EQ(px.Count(0, 60, 100, 100, kWhite, 60), 0);
    EXPECT_GT(px.Count(0, 60, 60, 100, kRed, 60), 20);  // the operator glyphs exist in the font
    EXPECT_EQ(px.Count(0, 60, 4, 100, kRed, 60), 0);    // left-aligned text starts at its anchor
}

TEST_F(RenderDeviceTest, UnchangedTextCostsNoTextureWork) {
    for (int frame = 0; frame < 3; ++frame) {
        device->Begin(Color::Black());
        device->DrawText("x3", {50, 50}, 24, Color::White());
        device->DrawText("x3", {50, 80}, 24.3f, Color{1, 0, 0, 0.5f});  // same whole size, other colour
        device->End();
    }
    EXPECT_EQ(device->Text().TexturesCreated(), 1);
    device->Begin(Color::Black());
    device->DrawText("x4", {50, 50}, 24, Color::White());
    device->End();
    EXPECT_EQ(device->Text().TexturesCreated(), 2);
}

TEST_F(RenderDeviceTest, TextThatKeepsChangingDoesNotPileUpTextures) {
    // A counting number: a new text every frame; old ones are freed once unused for a while.
    for (int frame = 0; frame < 700; ++frame) {
        device->Begin(Color::Black());
        device->DrawText(std::to_string(frame), {50, 50}, 12, Color::White());
        device->DrawText("steady", {50, 80}, 12, Color::White());
        device->End();
    }
    EXPECT_LT(device->Text().Size(), 500u);
    const int64_t made = device->Text().TexturesCreated();
    device->Begin(Color::Black());
    device->DrawText("steady", {50, 80}, 12, Color::White());  // still cached: in use every frame
    device->End();
    EXPECT_EQ(device->Text().TexturesCreated(), made);
}

TEST_F(RenderDeviceTest, ClipAndLetterboxKeepDrawingInside) {
    device->Begin(Color::Black());
    const RectF clip{0, 0, 50, 100};
    device->SetClip(&clip);
    device->FillRect({0, 0, 100, 100}, Color::White());
    device->SetClip(nullptr);
    Pixels px = Pixels::Read(*device);
    device->End();
    EXPECT_TRUE(IsColor(px.At(25, 50), kWhite));
    EXPECT_TRUE(IsColor(px.At(75, 50), kBlack));

    // A drawing area inside the target: bars stay black, the area is cleared and is what is read back.
    device->SetViewport({20, 0, 60, 100});
    EXPECT_EQ(device->Width(), 60);
    device->Begin(Color::Hex(0x0000FF));
    device->FillRect({0, 0, 10, 10}, Color::Hex(0xFF0000));
    px = Pixels::Read(*device);
    device->End();
    EXPECT_EQ(px.width(), 60);
    EXPECT_TRUE(IsColor(px.At(5, 5), kRed));
    EXPECT_TRUE(IsColor(px.At(30, 50), kBlue));
}

TEST_F(RenderDeviceTest, SavesPngsAndRefusesBadTargets) {
    test::TempDir dir;
    device->Begin(Color::Hex(0x00FF00));
    device->FillRect({0, 0, 10, 10}, Color::Hex(0xFF0000));
    std::string error;
    const std::string path = (dir / "frame.png").string();
    ASSERT_TRUE(device->SavePng(path, error)) << error;
    EXPECT_FALSE(device->SavePng((dir / "missing" / "frame.png").string(), error));
    EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    device->End();

    int w = 0, h = 0, n = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 100);
    EXPECT_EQ(data[0], 255);                        // top-left is red
    EXPECT_EQ(data[(50 * 100 + 50) * 4 + 1], 255);  // the rest green
    stbi_image_free(data);
    // No stray temporary file next to it.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()),
        1);

    EXPECT_FALSE(WritePng(path, 2, 2, std::vector<uint8_t>(3), error));
    EXPECT_NE(error.find("does not match"), std::string::npos);
    EXPECT_FALSE(WritePng("", 1, 1, std::vector<uint8_t>(4), error));
}

TEST(RenderDeviceCreate, ReportsBadSizesAndMissingFonts) {
    std::string error;
    EXPECT_FALSE(RenderDevice::CreateOffscreen(0, 960, {}, error));
    EXPECT_NE(error.find("out of range"), std::string::npos);
    {
        test::ScopedEnv font("POWERSPIRE_FONT", "/nonexistent/DejaVuSans-Bold.ttf");
        error.clear();
        EXPECT_FALSE(RenderDevice::CreateOffscreen(10, 10, {}, error));
        EXPECT_NE(error.find("/nonexistent/DejaVuSans-Bold.ttf"), std::string::npos) << error;
    }
    test::TempDir dir;
    const std::string bogus = (dir / "bogus.ttf").string();
    std::ofstream(bogus) << "not a font";
    error.clear();
    EXPECT_FALSE(RenderDevice::CreateOffscreen(10, 10, {.fontPath = bogus}, error));
    EXPECT_NE(error.find("not a usable font"), std::string::npos) << error;
}

}  // namespace
