#pragma once

namespace ps {

// What the level records need from the scene controllers that show them. The battle controllers
// implement these; the records hold them as non-owning `GO` links.

/// The scene controller of one interactable object.
class InteractObjControllerLink {
  public:
    virtual ~InteractObjControllerLink() = default;
    /// The encounter with this object has ended; it is never met again.
    virtual bool Interacted() const = 0;
};

/// The scene controller of one floor.
class FloorControllerLink {
  public:
    virtual ~FloorControllerLink() = default;
};

/// The scene controller of one tower.
class TowerControllerLink {
  public:
    virtual ~TowerControllerLink() = default;
};

/// The scene controller of a whole level.
class LevelControllerLink {
  public:
    virtual ~LevelControllerLink() = default;
};

}  // namespace ps
