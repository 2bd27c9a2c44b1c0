#pragma once
// Base of every object that stands on a floor (enemy, boss, trap, weapon, ally, treasure, key,
// supplement). It shows the object's operation in its label, keeps the encounter state the level
// rules read (Interacted), and goes back to the pool when removed. Subclasses change the encounter.
#include "foundation/game_prefab.h"
#include "model/controller_links.h"
#include "model/level.h"
#include "platform/base/math.h"

namespace ps {

class Animator;
class TextLabel;

class Character;

class InteractObjController : public GamePrefab, public InteractObjControllerLink {
  public:
    // Set by the template.
    ps::TextLabel* hpText = nullptr;  ///< shows the operation; optional
    /// Widest a label may be: the slot pitch less a space, so neighbours' numbers stay apart.
    static constexpr float kLabelMaxWidth = 1.85f;
    ps::Animator* animator = nullptr;     ///< optional
    ps::Color positiveColor{0, 0, 1, 1};  ///< label colour of Add, Mul, Pow2, Pow3
    ps::Color negativeColor{1, 0, 0, 1};  ///< label colour of Sub, Div, Sqrt, Curt, Log

    /// Spawned by the tower's growth; the floor's enemy search skips it. Cleared on every enable.
    bool isTempObj = false;

    /// Clears isTempObj (a pooled instance comes back fresh).
    void OnEnable() override;

    /// Keeps `data`, shows its operation in the label (positive or negative colour), clears the
    /// encounter state and puts the animator back to its start ("Hit" reset).
    virtual void Init(InteractObj* data);
    /// Starts the encounter with `character` unless it is over already.
    virtual void StartInteract(Character* character);
    /// Ends the encounter (base: label off, Interacted, Remove); nothing once Interacted.
    virtual void OnStopInteract();
    /// Grows into the boss: scale 3.4 on every axis in 0.1 seconds.
    virtual void ScaleToBoss();

    /// Triggers "Hit" when there is an animator (the hero's blow).
    void CharacterHit();
    /// Triggers "Die" when there is an animator (the hero's kill).
    void CharacterKill();

    /// The number shown over the object (a chest's gold, else the operation), or nullptr when it
    /// shows none; and the em height its template gives it, before a long number shrinks it.
    virtual ps::TextLabel* NumberLabel() const;
    virtual float NumberLabelSize() const { return labelSize; }

    bool Interacting() const { return interacting; }
    bool Interacted() const override { return interacted; }
    InteractObj* Data() const { return data; }
    Character* GetCharacter() const { return character; }

  protected:
    /// Forgets the record, clears interacting, resets the animator and returns the instance to the
    /// pool. A finished record keeps reporting Interacted (its GO moves to a stand-in), so a later
    /// reuse of this instance cannot revive it.
    virtual void Remove();
    /// Hides the label (its object stays).
    void HideLabel();
    /// Back to the entry state with "Hit" reset, evaluated at time 0 (nothing without an animator).
    void ResetAnimator();

    InteractObj* data = nullptr;
    Character* character = nullptr;
    bool interacted = false;
    bool interacting = false;

  private:
    float labelSize = 0;  // the label's authored em height and height, kept at the first Init
    float labelY = 0;
    bool labelKept = false;
};

/// The scene controller of `obj`, or nullptr when it has none in the scene (not built, or removed).
InteractObjController* ControllerOf(const InteractObj& obj);

}  // namespace ps
