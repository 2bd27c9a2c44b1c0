#pragma once
// Layers (0..31) with names, and masks of layers. A GameObject carries one layer; ray casts,
// point queries and contacts select colliders by masks.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace ps {

inline constexpr int kLayerCount = 32;

/// A set of layers as bits (bit n = layer n).
struct LayerMask {
    uint32_t bits = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t b) : bits(b) {}
    /// The mask of one layer; empty for a layer outside 0..31.
    static constexpr LayerMask Of(int layer) {
        return LayerMask(layer >= 0 && layer < kLayerCount ? (1u << layer) : 0u);
    }
    /// The mask of one layer given as a game enum value (enum class with values 0..31).
    template <class E>
    requires std::is_enum_v<E>
    static constexpr LayerMask Of(E layer) { return Of(static_cast<int>(layer)); }
    static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }
    /// Every layer but "Ignore Raycast" (layer 2), the default of casts that take no mask.
    static constexpr LayerMask DefaultRaycastLayers() { return LayerMask(~(1u << 2)); }

    constexpr bool Contains(int layer) const { return (Of(layer).bits & bits) != 0; }
    constexpr bool IsEmpty() const { return bits == 0; }
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(bits | o.bits); }
    constexpr LayerMask operator&(LayerMask o) const { return LayerMask(bits & o.bits); }
    constexpr LayerMask operator~() const { return LayerMask(~bits); }
    constexpr LayerMask& operator|=(LayerMask o) {
        bits |= o.bits;
        return *this;
    }
    constexpr bool operator==(const LayerMask&) const = default;
};

/// The process-wide table of layer names. Starts with "Default" (0), "TransparentFX" (1),
/// "Ignore Raycast" (2), "Water" (4) and "UI" (5); the game names its own layers at start-up.
/// Main thread only.
class PhysicsLayers {
  public:
    /// Names `layer`; false (with an error) for a layer outside 0..31, an empty name, or a name
    /// already used by another layer.
    static bool Define(int layer, std::string_view name);
    /// The layer called `name`, or -1.
    static int NameToLayer(std::string_view name);
    /// The name of `layer`; empty when it has none or is outside 0..31.
    static std::string LayerToName(int layer);
    /// The mask of the named layers; an unknown name is left out with a warning.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    /// Restores the starting table (tests).
    static void ResetToDefaults();
};

}  // namespace ps
