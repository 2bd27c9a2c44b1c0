#pragma once
// A 64-bit fingerprint of what a drawable draws this frame (where on screen, its shape, colours, text):
// equal keys from one frame to the next mean equal pixels.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/base/math.h"
#include "platform/render/affine2.h"

namespace ps {

class DrawKey {
  public:
    DrawKey& Add(uint64_t v) {
        // splitmix64 steps, folded in
        v += 0x9E3779B97F4A7C15ull + (h_ << 6) + (h_ >> 2);
        v = (v ^ (v >> 30)) * 0xBF58476D1CE4E5B9ull;
        v = (v ^ (v >> 27)) * 0x94D049BB133111EBull;
        h_ ^= v ^ (v >> 31);
        return *this;
    }
    DrawKey& Add(float v) {
        uint32_t bits = 0;  // the float's bits (the browser build's library has no std::bit_cast)
        std::memcpy(&bits, &v, sizeof bits);
        return Add(static_cast<uint64_t>(bits));
    }
    DrawKey& Add(int v) { return Add(static_cast<uint64_t>(static_cast<uint32_t>(v))); }
    DrawKey& Add(Vector2 v) { return Add(v.x).Add(v.y); }
    DrawKey& Add(Color c) { return Add(c.r).Add(c.g).Add(c.b).Add(c.a); }
    DrawKey& Add(const Affine2& m) { return Add(m.a).Add(m.b).Add(m.c).Add(m.d).Add(m.tx).Add(m.ty); }
    DrawKey& Add(std::string_view text) {
        Add(static_cast<uint64_t>(text.size()));
        uint64_t word = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            word = (word << 8) | static_cast<unsigned char>(text[i]);
            if (i % 8 == 7) Add(word), word = 0;
        }
        return Add(word);
    }
    uint64_t Value() const { return h_; }

  private:
    uint64_t h_ = 0x6A09E667F3BCC908ull;
};

}  // namespace ps
