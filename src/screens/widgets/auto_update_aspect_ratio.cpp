#include "screens/widgets/auto_update_aspect_ratio.h"

#include <cmath>

#include "platform/log/log.h"
#include "platform/ui/aspect_ratio_fitter.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"

namespace ps {

namespace Core::Utility {

float AutoUpdateAspectRatio::SpriteRatio(const ps::ui::Sprite* sprite) {
    if (!sprite) return 1;
    const float ratio = sprite->size.x / sprite->size.y;
    // Written as a negation so that NaN sizes fail too. A sprite of 200 by 100 gives 2, while 200
    // by 0 ends up as 1.
    if (!(sprite->size.x > 0 && sprite->size.y > 0) || !std::isfinite(ratio)) {
        ps::log::Warning("Sprite \"" + sprite->name +
                         "\" has no usable size; its aspect ratio is taken as 1");
        return 1;
    }
    return ratio;
}

void AutoUpdateAspectRatio::Awake() {
    aspectRatioFitter_ = GetComponent<ps::ui::AspectRatioFitter>();
    image_ = GetComponent<ps::ui::Image>();
    Apply();
}

void AutoUpdateAspectRatio::Update() {
    if (image_ && image_->sprite() != currentSprite_) Apply();
}

void AutoUpdateAspectRatio::Apply() {
    if (!aspectRatioFitter_ || !image_) {
        // With an Image but no fitter, currentSprite_ stays null and Update keeps calling Apply,
        // so the flag holds this to one warning.
        if (!missingWarned_)
            ps::log::Warning("AutoUpdateAspectRatio on \"" + gameObject().name +
                             "\" needs an AspectRatioFitter and an Image on the same object");
        missingWarned_ = true;
        return;
    }
    currentSprite_ = image_->sprite();
    aspectRatioFitter_->SetAspectRatio(SpriteRatio(currentSprite_));
}

}  // namespace Core::Utility

}  // namespace ps
