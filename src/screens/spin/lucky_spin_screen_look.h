#pragma once
// Builds the lucky spin page: header with back button and gold, the wheel of eight drawn sectors
// under a pointer with a ring of lights, the free and the advertisement spin buttons, the countdown
// to the next free spin and the panel announcing a won skin.
#include "model/skin_data.h"

namespace ps {

class MainScreen;

class GameObject;
class Transform;
class LuckySpinScreen;

/// The page under `parent` (hidden); its back button closes it through `lobby`.
LuckySpinScreen& BuildLuckySpinScreen(Transform& parent, MainScreen& lobby, const SkinDictionary& skins);

}  // namespace ps
