#pragma once
// A headless engine with an event system and one 1080x1920 canvas (scale 1), and helpers to build
// elements and record the pointer events they get.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/headless_runner.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"

namespace ps::ui::testing {

/// Appends "<object>:<event>" to a shared log for every pointer event it receives.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerClickHandler {
  public:
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }

  protected:
    void Note(const char* what) { log_.push_back(gameObject().name + ":" + what); }
    std::vector<std::string>& log_;
};

/// A recorder that also takes drags.
class DragRecorder : public Recorder, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  public:
    using Recorder::Recorder;
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData& d) override {
        Note("drag");
        lastDelta = d.delta;
    }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    Vector2 lastDelta;
};

class UiTest : public ::testing::Test {
  protected:
    UiTest() : events(runner.engine()) {
        runner.input().SetScreenSize({1080, 1920});
        canvas = &MakeCanvas("Canvas", 0);
    }

    Canvas& MakeCanvas(const char* name, int order) {
        GameObject& go = runner.scene().CreateObject(name);
        Canvas& c = go.AddComponent<Canvas>();
        c.SetSortingOrder(order);
        return c;
    }

    /// An image of `size` centred at `pos` (anchored to the parent's centre).
    GameObject& MakeImage(const char* name, Transform& parent, Vector2 pos, Vector2 size) {
        GameObject& go = runner.scene().CreateObject(name, &parent);
        go.AddComponent<Image>();
        RectTransform& rt = *go.GetComponent<RectTransform>();
        rt.SetSpec({.anchoredPosition = pos, .sizeDelta = size});
        return go;
    }

    GameObject& MakeButtonLike(const char* name, Transform& parent, Vector2 pos, Vector2 size) {
        GameObject& go = MakeImage(name, parent, pos, size);
        go.AddComponent<Recorder>(log);
        return go;
    }

    /// Screen point (y down) of a point of the root canvas given from its centre (y up), at scale 1.
    static Vector2 Screen(Vector2 canvasPoint) { return {540 + canvasPoint.x, 960 - canvasPoint.y}; }

    HeadlessRunner runner;
    EventSystem events;
    Canvas* canvas = nullptr;
    std::vector<std::string> log;
};

}  // namespace ps::ui::testing
