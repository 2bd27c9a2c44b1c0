#pragma once
// Plays the player's next levels through the real screens, as a person would: the lobby's play
// button, the unlock and start-weapon dialogs, the recorded drops, and "No, thanks" on the victory
// screen; from the castle map back to the lobby. Progress is saved as in play. The privacy question,
// when it comes up, is answered with a tap on the answer it is given.
#include <iosfwd>
#include <optional>

#include "data/privacy_consent.h"

namespace ps {

class HeadlessRunner;

/// Plays `levels` levels on the booted game scene of `runner`, one line per level on `out`
/// ("level 3: won, gold 250"); a line "privacy question: granted" when it answered the question with
/// `consent`. Returns 0, or 1 (with a line on `out`) when the game got stuck (the question up and no
/// answer to give, too).
int RunAutoplay(ps::HeadlessRunner& runner, int levels, std::ostream& out,
                std::optional<ConsentAnswer> consent = std::nullopt);

}  // namespace ps
