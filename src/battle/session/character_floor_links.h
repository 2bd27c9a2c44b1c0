#pragma once
// The few questions the hero and the objects ask the floors and towers they stand in.
#include <optional>

#include "platform/base/math.h"

namespace ps {

struct Floor;
struct Tower;

/// World position of the slot where the hero stands to meet what is left on `floor`, or none when
/// the floor is not built or names no slot.
std::optional<ps::Vector3> HeroSpotOnFloor(const Floor& floor);
/// Enemies of the tower (top-level floors and their side floors) not yet met.
int EnemiesAliveInTower(const Tower& tower);
/// Deactivates the scene objects of every top-level floor of `tower`.
void DeactivateTowerFloors(const Tower& tower);
/// Opens the gate of every top-level floor of `tower` whose gate is still closed.
void OpenClosedGates(const Tower& tower);

}  // namespace ps
