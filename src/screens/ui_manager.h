#pragma once
// The owner of which top-level screen is visible. So far it carries the overlays the ad trigger
// policy drives: the full-screen touch blocker and the no-ads notice; the screen flow joins later.
// A scene singleton: the first instance registers as Instance(), a later one destroys its own
// object. Main thread only.
#include "ads/ads_trigger_manager.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"

class UIManager : public ps::Component, public AdsScreenControls {
public:
    /// The registered instance, or nullptr.
    static UIManager* Instance() { return instance; }

    /// Registers the singleton (or destroys a duplicate's object), builds the overlays that were not
    /// set, switches the no-ads notice and the touch blocker off, and becomes the ad policy's controls.
    void Awake() override;
    void OnDestroy() override;

    /// Opens the no-ads notice.
    void ShowNoAdsPanel() override;
    /// Raises the full-screen touch blocker.
    void BlockTouch() override;
    /// Lowers the touch blocker.
    void UnblockTouch() override;

    /// The notice shown when an advertisement was not available (set in the scene, or built).
    ps::ObjectRef noAdsPanel;
    /// Full-screen catcher that swallows every touch while an advertisement is shown (set, or built).
    ps::ObjectRef touchBlocker;

private:
    inline static UIManager* instance = nullptr;
};
