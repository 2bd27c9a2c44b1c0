#pragma once
// Which 32-pixel tiles of the drawing area something covers: a coarse, conservative "does this box
// touch anything marked" for the still layer. Room is made once per drawing-area size.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/render_device.h"

namespace ps {

class TileMask {
  public:
    static constexpr int kTile = 32;

    /// Unmarks everything, for a drawing area of `width` x `height` pixels.
    void Reset(int width, int height) {
        columns_ = std::max(1, (width + kTile - 1) / kTile);
        rows_ = std::max(1, (height + kTile - 1) / kTile);
        words_.assign(static_cast<size_t>((columns_ * rows_ + 63) / 64), 0);
        all_ = false;
    }
    void MarkAll() { all_ = true; }
    void Mark(const RectF& box) { Visit(box, true); }
    /// Whether any tile `box` touches is marked.
    bool Touches(const RectF& box) { return all_ || Visit(box, false); }

  private:
    bool Visit(const RectF& box, bool mark) {
        if (!(box.w > 0 && box.h > 0)) return false;
        const int x0 = std::max(0, static_cast<int>(std::floor(box.x / kTile)));
        const int y0 = std::max(0, static_cast<int>(std::floor(box.y / kTile)));
        const int x1 = std::min(columns_ - 1, static_cast<int>(std::floor((box.x + box.w) / kTile)));
        const int y1 = std::min(rows_ - 1, static_cast<int>(std::floor((box.y + box.h) / kTile)));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const size_t bit =
                    static_cast<size_t>(y) * static_cast<size_t>(columns_) + static_cast<size_t>(x);
                uint64_t& word = words_[bit / 64];
                const uint64_t flag = uint64_t{1} << (bit % 64);
                if (mark)
                    word |= flag;
                else if (word & flag)
                    return true;
            }
        return false;
    }

    int columns_ = 1, rows_ = 1;
    bool all_ = false;
    std::vector<uint64_t> words_;
};

}  // namespace ps
