#pragma once
// Where a level's sky and ground reach, in the level's space.

namespace ps {

/// Far past the level template's ground range and high above and deep below it, so the backdrop
/// fills the view at any zoom a level can ask for.
struct BackdropExtent {
    float left = 0, bottom = 0, right = 0, top = 0;
};

}  // namespace ps
