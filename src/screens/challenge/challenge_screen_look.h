#pragma once
// Builds the challenge screen (hidden) under `parent`; its models stand under `modelRoot`, a world
// object kept where the battle camera does not look. `onBack` runs on the close button.
#include <functional>

namespace ps {

class Transform;
class ChallengeScreen;

ChallengeScreen& BuildChallengeScreen(ps::Transform& parent, ps::Transform& modelRoot,
                                      std::function<void()> onBack);

}  // namespace ps
