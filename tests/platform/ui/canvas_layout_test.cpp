#include <gtest/gtest.h>

#include "ui_fixture.h"

#include <limits>

#include "platform/log/log.h"

#include "platform/ui/aspect_ratio_fitter.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/raycast.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform_utility.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_renderer.h"

namespace ps::ui::testing {
namespace {

// Records what would be drawn: one entry per polygon (its screen bounds) or text.
class RecordingPainter : public UiPainter {
  public:
    struct Fill {
        Vector2 lo, hi;
        Color color;
    };
    void FillConvex(std::span<const Vector2> points, Color color) override {
        Fill f{points[0], points[0], color};
        for (Vector2 p : points) {
            f.lo = {std::min(f.lo.x, p.x), std::min(f.lo.y, p.y)};
            f.hi = {std::max(f.hi.x, p.x), std::max(f.hi.y, p.y)};
        }
        fills.push_back(f);
    }
    void SetClip(const Vector2* c) override {
        clips.push_back(c ? std::vector<Vector2>{c[0], c[1]} : std::vector<Vector2>{});
    }
    void DrawText(const TextDraw& t) override {
        texts.push_back(std::string(t.text));
        lastText = t;
    }
    std::vector<Fill> fills;
    std::vector<std::string> texts;
    std::vector<std::vector<Vector2>> clips;
    TextDraw lastText;
};

void ExpectNear(Vector2 actual, Vector2 expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

class CanvasLayoutTest : public UiTest {
  protected:
    CanvasLayoutTest() {
        runner.input().SetScreenSize({540, 960});  // half the reference: scale 0.5
        runner.Step();
    }
};

TEST_F(CanvasLayoutTest, CanvasScalesTheReferenceLayoutToTheScreen) {
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_EQ(canvas->rectTransform().rect(), (Rect{-540, -960, 1080, 1920}));
    // A 200x100 bar in the top-left corner, 20 units in from both edges.
    GameObject& bar = MakeImage("bar", canvas->transform(), {}, {});
    RectTransform& rt = *bar.GetComponent<RectTransform>();
    rt.SetSpec({.anchorMin = {0, 1},
                .anchorMax = {0, 1},
                .pivot = {0, 1},
                .anchoredPosition = {20, -20},
                .sizeDelta = {200, 100}});
    RecordingPainter painter;
    DrawCanvases(painter, {540, 960});
    ASSERT_EQ(painter.fills.size(), 1u);
    ExpectNear(painter.fills[0].lo, {10, 10});
    ExpectNear(painter.fills[0].hi, {110, 60});
    // UI world positions are screen pixels with y up (x as on screen).
    ExpectNear(bar.transform().position().xy(), {10, 950});
}

TEST_F(CanvasLayoutTest, StretchedChildrenFollowAScreenResize) {
    GameObject& panel = MakeImage("panel", canvas->transform(), {}, {});
    panel.GetComponent<RectTransform>()->SetSpec(
        {.anchorMin = {0, 0},
         .anchorMax = {1, 0.5f},
         .sizeDelta = {-100, 0}});  // bottom half, 50 in from the sides
    GameObject& dot = MakeImage("dot", panel.transform(), {}, {});
    dot.GetComponent<RectTransform>()->SetSpec(
        {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .sizeDelta = {40, 40}});
    RecordingPainter before;
    DrawCanvases(before, {540, 960});
    ASSERT_EQ(before.fills.size(), 2u);
    ExpectNear(before.fills[1].hi, {540 - 25, 480 + 20});

    // A taller screen of the same width: the canvas grows in height (width is matched).
    runner.input().SetScreenSize({540, 1080});
    runner.Step();
    RecordingPainter after;
    DrawCanvases(after, {540, 1080});
    ExpectNear(after.fills[0].lo, {25, 540});
    ExpectNear(after.fills[0].hi, {540 - 25, 1080});
    ExpectNear(after.fills[1].hi, {540 - 25, 540 + 20});
}

// Tests and tools make one engine after another in a process: a new scene's screen points are its
// own screen's from the first frame on, not the screen of the engine before it.
TEST(CanvasScreen, ANewEngineLaysItsCanvasesOutForItsOwnScreenBeforeItsFirstFrame) {
    {
        HeadlessRunner small;
        small.input().SetScreenSize({540, 960});
        EventSystem events(small.engine());
        small.Step();
    }
    HeadlessRunner runner;
    runner.input().SetScreenSize({1080, 1920});
    EventSystem events(runner.engine());
    GameObject& go = runner.scene().CreateObject("Canvas");
    go.AddComponent<Canvas>();
    GameObject& button = runner.scene().CreateObject("Button");
    button.transform().SetParent(&go.transform(), false);
    RectTransform& rect = EnsureRectTransform(button);
    rect.SetSpec({.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .sizeDelta = {100, 100}});
    const Vector2 corner = RectTransformUtility::LocalPointToScreenPoint(rect, {0, 0});
    EXPECT_NEAR(corner.x, 1080, 0.5f);
    EXPECT_NEAR(corner.y, 0, 0.5f) << "the top right corner of a 1080x1920 screen";
}

TEST_F(CanvasLayoutTest, ScreenPointToLocalPointInRectangleInvertsTheLayout) {
    GameObject& content = MakeImage("content", canvas->transform(), {100, 200}, {400, 400});
    RectTransform& rt = *content.GetComponent<RectTransform>();
    Vector2 local;
    // The centre of the screen is 100 left and 200 below the content's pivot, in reference units.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {270, 480}, local));
    ExpectNear(local, {-100, -200});
    ExpectNear(RectTransformUtility::LocalPointToScreenPoint(rt, local), {270, 480});
    // Placing a child's anchored position at that local point puts it under the screen point.
    GameObject& hint = MakeImage("hint", content.transform(), {}, {10, 10});
    hint.GetComponent<RectTransform>()->SetAnchoredPosition(local);
    RecordingPainter painter;
    DrawCanvases(painter, {540, 960});
    ExpectNear((painter.fills[1].lo + painter.fills[1].hi) * 0.5f, {270, 480});
    // A rect squashed to nothing has no local points.
    content.transform().SetLocalScale({0, 1, 1});
    Vector2 untouched{7, 7};
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {270, 480}, untouched));
    EXPECT_EQ(untouched, (Vector2{7, 7}));
}

TEST_F(CanvasLayoutTest, DrawsInHierarchyOrderWithGroupAlphaAndSkipsHiddenBranches) {
    GameObject& back = MakeImage("back", canvas->transform(), {}, {100, 100});
    GameObject& group = MakeImage("group", canvas->transform(), {}, {100, 100});
    CanvasGroup& cg = group.AddComponent<CanvasGroup>();
    cg.SetAlpha(0.5f);
    GameObject& inner = MakeImage("inner", group.transform(), {}, {50, 50});
    inner.GetComponent<Image>()->SetColor({1, 0, 0, 0.5f});
    GameObject& hidden = MakeImage("hidden", canvas->transform(), {}, {100, 100});
    hidden.SetActive(false);
    GameObject& disabledImage = MakeImage("disabled", canvas->transform(), {}, {100, 100});
    disabledImage.GetComponent<Image>()->SetEnabled(false);
    back.GetComponent<Image>()->SetColor({0, 0, 1, 1});

    RecordingPainter painter;
    DrawCanvases(painter, {540, 960});
    ASSERT_EQ(painter.fills.size(), 3u);
    EXPECT_EQ(painter.fills[0].color, (Color{0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(painter.fills[1].color.a, 0.5f);
    EXPECT_FLOAT_EQ(painter.fills[2].color.a, 0.25f);  // its own alpha times the group's

    cg.SetAlpha(0);  // an invisible group draws nothing below it
    RecordingPainter faded;
    DrawCanvases(faded, {540, 960});
    EXPECT_EQ(faded.fills.size(), 1u);
}

TEST_F(CanvasLayoutTest, LongTextWrapsAndShrinksToItsRect) {
    GameObject& label = runner.scene().CreateObject("label", &canvas->transform());
    Text& text = label.AddComponent<Text>();
    text.SetText("Kill All Enemies And Seduce girls And Find All Treasures");
    text.SetFontSize(42);
    label.GetComponent<RectTransform>()->SetSpec({.sizeDelta = {620, 110}});
    struct Case {
        const char* name;
        bool wrap;
        float minSize;
        size_t lines;
        bool shrinks;
    };
    // The painter measures 0.6 em a glyph: 56 glyphs at 42 are 1411 wide, more than twice 620.
    const std::vector<Case> cases = {
        {"as it was: one line, full size", false, 0, 1, false},
        {"one line shrunk to the width", false, 10, 1, true},
        {"wrapped and shrunk to the height", true, 20, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text.SetWrap(c.wrap);
        text.SetShrinkToFit(c.minSize);
        RecordingPainter painter;
        DrawCanvases(painter, {540, 960});
        ASSERT_EQ(painter.texts.size(), c.lines);
        std::string joined;
        for (const std::string& line : painter.texts) joined += (joined.empty() ? "" : " ") + line;
        EXPECT_EQ(joined, text.text()) << "every word is drawn, none twice";
        EXPECT_EQ(painter.lastText.pixelSize < 21, c.shrinks);  // 42 at the half-size screen
        if (c.minSize > 0) {
            for (const std::string& line : painter.texts)
                EXPECT_LE(painter.MeasureTextWidth(line, painter.lastText.pixelSize), 310.5f) << line;
        }
    }
    // Never below the smallest size, even when it does not fit then.
    text.SetWrap(false);
    text.SetShrinkToFit(30);
    RecordingPainter painter;
    DrawCanvases(painter, {540, 960});
    EXPECT_FLOAT_EQ(painter.lastText.pixelSize, 15);
}

TEST_F(CanvasLayoutTest, TheTextSizeGrowsTextsAsFarAsTheirRectHoldsThem) {
    GameObject& label = runner.scene().CreateObject("label", &canvas->transform());
    Text& text = label.AddComponent<Text>();
    text.SetFontSize(40);
    label.GetComponent<RectTransform>()->SetSpec({.sizeDelta = {400, 70}});
    struct Case {
        const char* text;
        float scale;
        bool wrap;
        float drawn;  // pixels at the half-size screen
        size_t lines;
    };
    // 0.6 em a glyph; the rect is 200 x 35 pixels at the half-size screen, the design's size 20.
    const std::vector<Case> cases = {
        {"Play", 1.5f, false, 30, 1},                   // room for all of it
        {"Play", 1.25f, false, 25, 1},                  // the middle size too
        {"Play", 1.0f, false, 20, 1},                   // as designed
        {"Music Volume", 1.5f, false, 27.7f, 1},        // 12 glyphs: as wide as the rect allows
        {"Sixteen glyphs!!", 1.5f, false, 20, 1},       // too wide even as designed: never below that
        {"Two words", 1.5f, true, 30, 1},               // still one line at the full size
        {"Three short words here", 1.5f, true, 20, 2},  // two lines must fit the height: back to 20
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.scale));
        Text::SetTextScale(c.scale);
        text.SetText(c.text);
        text.SetWrap(c.wrap);
        RecordingPainter painter;
        DrawCanvases(painter, {540, 960});
        ASSERT_EQ(painter.texts.size(), c.lines);
        EXPECT_NEAR(painter.lastText.pixelSize, c.drawn, 0.8f);
        // The fit check measures the size drawn.
        EXPECT_NEAR(text.Measure(painter, 0.5f).fontSize * 0.5f, c.drawn, 0.8f);
    }
    Text::SetTextScale(1);
}

TEST_F(CanvasLayoutTest, FillAmountAndTextAreDrawnInPlace) {
    GameObject& bar = MakeImage("bar", canvas->transform(), {}, {400, 40});
    Image& image = *bar.GetComponent<Image>();
    image.SetFillMethod(FillMethod::Horizontal);
    image.SetFillAmount(0.25f);
    GameObject& label = runner.scene().CreateObject("label", &canvas->transform());
    Text& text = label.AddComponent<Text>();
    text.SetText("12");
    text.SetFontSize(60);
    text.SetAlignment(TextAlignment::UpperLeft);
    label.GetComponent<RectTransform>()->SetSpec({.sizeDelta = {200, 100}});

    RecordingPainter painter;
    DrawCanvases(painter, {540, 960});
    ASSERT_EQ(painter.fills.size(), 1u);
    ExpectNear(painter.fills[0].lo, {170, 470});
    ExpectNear(painter.fills[0].hi, {170 + 50, 490});  // a quarter of 200 pixels
    ASSERT_EQ(painter.texts, (std::vector<std::string>{"12"}));
    ExpectNear(painter.lastText.anchor, {220, 455});  // the rect's upper-left corner
    EXPECT_FLOAT_EQ(painter.lastText.pixelSize, 30);
    EXPECT_EQ(painter.lastText.align, TextAlign::Left);
    EXPECT_EQ(painter.lastText.valign, TextVerticalAlign::Top);

    // Switching method picks that method's usual origin until one is chosen.
    image.SetFillMethod(FillMethod::Radial360);
    EXPECT_EQ(image.fillOrigin(), FillOrigin::Bottom);
    image.SetFillOrigin(FillOrigin::Top);
    image.SetFillMethod(FillMethod::Vertical);
    EXPECT_EQ(image.fillOrigin(), FillOrigin::Top);

    image.SetFillAmount(std::nanf(""));  // garbage in: nothing drawn, no crash
    EXPECT_EQ(image.fillAmount(), 0);
}

TEST_F(CanvasLayoutTest, AspectRatioFitterKeepsTheRatioAsTheParentChanges) {
    GameObject& picture = MakeImage("picture", canvas->transform(), {}, {300, 300});
    AspectRatioFitter& fitter = picture.AddComponent<AspectRatioFitter>();
    fitter.SetAspectRatio(2);
    fitter.SetAspectMode(AspectMode::WidthControlsHeight);
    RectTransform& rt = *picture.GetComponent<RectTransform>();
    EXPECT_EQ(rt.rect().size(), (Vector2{300, 150}));
    fitter.SetAspectMode(AspectMode::FitInParent);
    EXPECT_EQ(rt.rect().size(), (Vector2{1080, 540}));
    runner.input().SetScreenSize({540, 540});  // a square screen: canvas 1080x1080, still width-bound
    runner.Step();
    EXPECT_EQ(rt.rect().size(), (Vector2{1080, 540}));
    fitter.SetAspectMode(AspectMode::EnvelopeParent);
    EXPECT_EQ(rt.rect().size(), (Vector2{2160, 1080}));

    // A sprite of zero height would give an infinite ratio: refused, the layout stays.
    log::Capture capture;
    fitter.SetAspectRatio(std::numeric_limits<float>::infinity());
    EXPECT_EQ(capture.Count(log::Level::Error, "aspect ratio must be a positive number"), 1);
    EXPECT_FLOAT_EQ(fitter.aspectRatio(), 2);
    EXPECT_EQ(rt.rect().size(), (Vector2{2160, 1080}));
}

TEST_F(CanvasLayoutTest, MaskClipsDrawingAndHitsOfItsChildren) {
    GameObject& view = MakeImage("view", canvas->transform(), {}, {400, 200});  // pixels 170..370 x 430..530
    view.AddComponent<RectMask2D>();
    GameObject& page = MakeImage("page", view.transform(), {400, 0}, {400, 200});  // wholly to the right
    GameObject& after = MakeImage("after", canvas->transform(), {}, {10, 10});

    RecordingPainter painter;
    DrawCanvases(painter, {540, 960});
    ASSERT_EQ(painter.clips.size(), 2u);  // set for the view and its page, lifted for the next element
    ASSERT_EQ(painter.clips[0].size(), 2u);
    ExpectNear(painter.clips[0][0], {170, 430});
    ExpectNear(painter.clips[0][1], {370, 530});
    EXPECT_TRUE(painter.clips[1].empty());
    EXPECT_EQ(painter.fills.size(), 3u);

    // The page's own rect covers x 370..570 on screen; outside the view it takes nothing.
    EXPECT_EQ(RaycastTopmost({450, 480}), nullptr);
    page.GetComponent<RectTransform>()->SetAnchoredPosition({100, 0});
    EXPECT_EQ(RaycastTopmost({350, 480}), page.GetComponent<Image>());
    (void)after;
}

TEST_F(CanvasLayoutTest, NestedCanvasLaysOutInsideItsParentAndDrawsInItsOwnTurn) {
    GameObject& popup = MakeImage("popup", canvas->transform(), {100, 0}, {200, 200});
    popup.AddComponent<Canvas>().SetSortingOrder(10);
    popup.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    MakeImage("inside", popup.transform(), {}, {20, 20});
    MakeImage("later", canvas->transform(), {}, {1080, 1920});
    EXPECT_FALSE(popup.GetComponent<Canvas>()->isRootCanvas());

    RecordingPainter painter;
    DrawCanvases(painter, {540, 960});
    ASSERT_EQ(painter.fills.size(), 3u);  // the later full-screen image first, then the popup on top
    ExpectNear(painter.fills[0].hi - painter.fills[0].lo, {540, 960});
    ExpectNear((painter.fills[1].lo + painter.fills[1].hi) * 0.5f, {270 + 50, 480});
    ExpectNear(painter.fills[1].hi - painter.fills[1].lo, {100, 100});
    EXPECT_FLOAT_EQ(painter.fills[2].color.a, 0.5f);
    EXPECT_EQ(RaycastTopmost({320, 480}), popup.transform().GetChild(0)->gameObject().GetComponent<Image>());
}

TEST_F(CanvasLayoutTest, LayoutGroupLinesUpActiveChildrenAndFitsTheStrip) {
    GameObject& strip = MakeImage("strip", canvas->transform(), {}, {100, 200});
    LayoutGroup& row = strip.AddComponent<LayoutGroup>();
    row.padding = {.left = 10, .right = 20};
    row.spacing = {5, 0};
    row.fitToContent = true;
    GameObject& a = MakeImage("a", strip.transform(), {}, {100, 50});
    GameObject& hidden = MakeImage("hidden", strip.transform(), {}, {1000, 50});
    hidden.SetActive(false);
    GameObject& b = MakeImage("b", strip.transform(), {}, {200, 100});
    row.Arrange();

    RectTransform& stripRect = *strip.GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(stripRect.rect().width, 10 + 100 + 5 + 200 + 20);
    // Rect centres in the strip's space (its pivot in the middle): left to right, centred in height.
    auto centre = [](GameObject& go) {
        RectTransform& rt = *go.GetComponent<RectTransform>();
        return (go.transform().localPosition().xy() + rt.rect().center());
    };
    const float left = -stripRect.rect().width / 2;
    ExpectNear(centre(a), {left + 10 + 50, 0});
    ExpectNear(centre(b), {left + 10 + 100 + 5 + 100, 0});

    // A grid wraps into rows of as many cells as fit.
    row.direction = LayoutDirection::Grid;
    row.cellSize = {60, 40};
    row.spacing = {10, 10};
    row.padding = {};
    row.fitToContent = false;
    stripRect.SetSizeDelta({130, 200});  // two cells of 60 with 10 between
    GameObject& c = MakeImage("c", strip.transform(), {}, {1, 1});
    runner.Step();  // arranged by the canvas walk
    ExpectNear(centre(a), {-65 + 30, 100 - 20});
    ExpectNear(centre(b), {-65 + 70 + 30, 100 - 20});
    ExpectNear(centre(c), {-65 + 30, 100 - 50 - 20});
    EXPECT_EQ(c.GetComponent<RectTransform>()->rect().size(), (Vector2{60, 40}));
}

TEST_F(CanvasLayoutTest, ReparentingRelaysOutAgainstTheNewParent) {
    GameObject& left = MakeImage("left", canvas->transform(), {-300, 0}, {200, 200});
    GameObject& right = MakeImage("right", canvas->transform(), {300, 0}, {400, 400});
    GameObject& child = MakeImage("child", left.transform(), {}, {});
    RectTransform& rt = *child.GetComponent<RectTransform>();
    rt.SetSpec({.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    EXPECT_EQ(rt.rect().size(), (Vector2{200, 200}));
    child.transform().SetParent(&right.transform(), false);
    EXPECT_EQ(rt.rect().size(), (Vector2{400, 400}));
}

}  // namespace
}  // namespace ps::ui::testing
