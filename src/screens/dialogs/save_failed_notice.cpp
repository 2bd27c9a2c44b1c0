#include "screens/dialogs/save_failed_notice.h"

#include "data/game_data_manager.h"
#include "platform/core/scene.h"
#include "platform/sdk/house_ad_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace ps {

namespace layout = ps::house_ad_layout;
using ps::ui::RectSpec;

namespace {

constexpr ps::Color kStrip{0.72f, 0.12f, 0.14f, 1};

}  // namespace

void SaveFailedNotice::Update() {
    const GameDataManager* data = GameDataManager::IsInitialized() ? GameDataManager::Instance() : nullptr;
    const bool failing = data && data->SaveFailing();
    if (strip && strip->activeSelf() != failing) strip->SetActive(failing);
}

SaveFailedNotice& BuildSaveFailedNotice(ps::Scene& scene, ps::Transform* parent) {
    SaveFailedNotice* notice = nullptr;
    scene.CreateObject("SaveFailedNotice", parent, [&](ps::GameObject& root) {
        ps::ui::EnsureRectTransform(root);  // before the children, so they lay out inside it
        layout::MakeCanvas(root, kSaveFailedNoticeSortingOrder);
        ps::ui::Image& strip = layout::AddImage(root, "Strip",
                                                RectSpec{.anchorMin = {0, 1},
                                                         .anchorMax = {1, 1},
                                                         .pivot = {0.5f, 1},
                                                         .anchoredPosition = {0, -16},
                                                         .sizeDelta = {-48, 160}},
                                                kStrip);
        strip.SetShape(ps::ui::ImageShape::RoundedRect);
        strip.SetCornerRadius(28);
        strip.SetRaycastTarget(false);
        layout::AddText(
            strip.gameObject(), "Title",
            RectSpec{.anchorMin = {0, 0.5f}, .anchorMax = {1, 1}, .pivot = {0.5f, 0}, .sizeDelta = {-60, 0}},
            {"save_failed.title"}, 46);
        layout::AddText(
            strip.gameObject(), "Message",
            RectSpec{.anchorMin = {0, 0}, .anchorMax = {1, 0.5f}, .pivot = {0.5f, 1}, .sizeDelta = {-60, 0}},
            {"save_failed.message"}, 34);
        notice = &root.AddComponent<SaveFailedNotice>();
        notice->strip = &strip.gameObject();
    });
    notice->strip->SetActive(false);
    return *notice;
}

}  // namespace ps
