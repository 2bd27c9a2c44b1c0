#include "platform/physics/physics_layers.h"

#include <array>

#include "platform/log/log.h"

namespace ps {
namespace {

std::array<std::string, kLayerCount> DefaultNames() {
    std::array<std::string, kLayerCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, kLayerCount>& Names() {
    // Built on first use, so the table is ready whichever caller comes first.
    static std::array<std::string, kLayerCount> names = DefaultNames();
    return names;
}

}  // namespace

bool PhysicsLayers::Define(int layer, std::string_view name) {
    if (layer < 0 || layer >= kLayerCount) {
        log::Error("Physics layer " + std::to_string(layer) + " is outside 0..31; \"" + std::string(name) +
                   "\" is not defined");
        return false;
    }
    if (name.empty()) {
        log::Error("Physics layer " + std::to_string(layer) + " needs a name");
        return false;
    }
    const int existing = NameToLayer(name);
    // Giving a layer the name it already has is accepted; a new name replaces the old one, which
    // is then free for another layer.
    if (existing >= 0 && existing != layer) {
        log::Error("Physics layer name \"" + std::string(name) + "\" already names layer " +
                   std::to_string(existing));
        return false;
    }
    Names()[layer] = std::string(name);
    return true;
}

int PhysicsLayers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them,
    // layer 3 in the starting table.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string PhysicsLayers::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[layer];
}

LayerMask PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (auto n : names) {
        const int layer = NameToLayer(n);
        if (layer < 0)
            log::Warning("Physics layer \"" + std::string(n) + "\" is not defined; left out of the mask");
        else
            mask |= LayerMask::Of(layer);
    }
    return mask;
}

void PhysicsLayers::ResetToDefaults() {
    Names() = DefaultNames();
}

}  // namespace ps
