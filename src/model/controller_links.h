#pragma once
// What the level records need from the scene controllers that show them. The battle controllers
// implement these; the records hold them as non-owning `GO` links.

/// The scene controller of one interactable object.
class IInteractObjController {
public:
    virtual ~IInteractObjController() = default;
    /// The encounter with this object has ended; it is never met again.
    virtual bool Interacted() const = 0;
};

/// The scene controller of one floor.
class IFloorController {
public:
    virtual ~IFloorController() = default;
};

/// The scene controller of one tower.
class ITowerController {
public:
    virtual ~ITowerController() = default;
};

/// The scene controller of a whole level.
class ILevelController {
public:
    virtual ~ILevelController() = default;
};
