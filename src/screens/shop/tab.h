#pragma once
// One button of a tab strip. A tap selects it in its TabGroup (found among its parents when it
// starts); selection raises onTabSelected, plays "Click" and shows the selected look; a locked tab
// ignores taps and hovering but still gives the press feedback. Main thread only.
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/base/event.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"
#include "platform/ui/pointer_events.h"

namespace ps::ui {
class Image;
}

namespace ps {

class TabGroup;

class Tab : public Component,
            public ui::IPointerClickHandler,
            public ui::IPointerEnterHandler,
            public ui::IPointerExitHandler,
            public ui::IPointerDownHandler,
            public ui::IPointerUpHandler {
  public:
    enum class TabTransitionType { None = 0, Color = 1, Sprite = 2 };

    /// Volume of the selection's click.
    static constexpr float kClickVolume = 0.5f;
    /// Seconds of the press and release scale tweens.
    static constexpr float kPressSeconds = 0.1f;

    TabTransitionType type = TabTransitionType::Color;
    /// Tinted in Color mode; when unset, the image on the tab's own object.
    ui::Image* background = nullptr;
    /// Label (no logic reads it).
    std::string tabName;
    ps::Color tabIdleColor = ps::Color::White();
    ps::Color tabSelectedColor = ps::Color::White();
    /// Kept for the editor; no logic reads them.
    ps::Color tabHoverColor = ps::Color::White();
    ps::Color tabLockedColor = ps::Color::White();
    ClipPtr clickSFX;
    /// Shown while selected / not selected (Sprite mode).
    ObjectRef activeTab;
    ObjectRef inactiveTab;
    /// A locked tab ignores taps and pointer enter and exit.
    bool IsLock = false;

    Event<> onTabSelected;
    Event<> onTabDeselected;

    /// Takes the background from the own object when none is set.
    void Awake() override;
    /// Finds its group among the parents and takes its sibling index.
    void Start() override;

    /// Plays "Click", raises onTabSelected and shows the selected look.
    void Select();
    /// Raises onTabDeselected and shows the idle look.
    void Deselect();

    void OnPointerClick(ui::PointerEventData& data) override;
    void OnPointerEnter(ui::PointerEventData& data) override;
    void OnPointerExit(ui::PointerEventData& data) override;
    void OnPointerDown(ui::PointerEventData& data) override;
    void OnPointerUp(ui::PointerEventData& data) override;

    TabGroup* tabGroup() const { return tabGroup_; }
    int index() const { return index_; }

  private:
    friend class TabGroup;
    TabGroup* tabGroup_ = nullptr;
    int index_ = 0;
};

}  // namespace ps
