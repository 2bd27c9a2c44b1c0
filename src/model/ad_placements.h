/*
 * Gives the advertisement placement names as compile-time C strings, singly for callers that need
 * one and together in an array for loops over the whole set. The class holds no mutable state.
 * Each name appears both as a constant and as an array entry, and nothing ties the two lists
 * together, so an added or removed constant needs the same change in the array.
 */
#pragma once

namespace ps {

// The placement names of every advertisement request and offer report; each equals its own name.
// "CastleIntertital" is spelled as the analytics and the ad network know it.

class AdPlacements {
  public:
    // These are plain pointers, so == between two of them compares addresses; compare the text
    // instead, for example through std::string_view.
    static constexpr const char* AppOpenAds = "AppOpenAds";
    static constexpr const char* LuckySpin = "LuckySpin";
    static constexpr const char* UnlockLevel = "UnlockLevel";
    static constexpr const char* StartWeapon = "StartWeapon";
    static constexpr const char* GameStart = "GameStart";
    static constexpr const char* GameRestart = "GameRestart";
    static constexpr const char* GamePowerUp = "GamePowerUp";
    static constexpr const char* GameSkip = "GameSkip";
    static constexpr const char* WinMultiply = "WinMultiply";
    static constexpr const char* WinNextLevel = "WinNextLevel";
    static constexpr const char* LoseSkip = "LoseSkip";
    static constexpr const char* LoseRestart = "LoseRestart";
    // Challenge names contain the plain ones, as "ChallengeStartWeapon" contains "StartWeapon", so
    // match whole strings and not parts. GameSkip and LoseSkip have no challenge form, so adding
    // the prefix to a name does not always give a listed one.
    static constexpr const char* ChallengeStartWeapon = "ChallengeStartWeapon";
    static constexpr const char* ChallengeGameStart = "ChallengeGameStart";
    static constexpr const char* ChallengeGameRestart = "ChallengeGameRestart";
    static constexpr const char* ChallengeGamePowerUp = "ChallengeGamePowerUp";
    static constexpr const char* ChallengeWinMultiply = "ChallengeWinMultiply";
    static constexpr const char* ChallengeLoseRestart = "ChallengeLoseRestart";
    // The order differs from the plain names, where WinNextLevel comes before LoseRestart. Offsets
    // in All therefore vary: WinMultiply is at 8 and its challenge form at 16, but WinNextLevel is
    // at 9 and its challenge form at 18.
    static constexpr const char* ChallengeWinNextLevel = "ChallengeWinNextLevel";
    static constexpr const char* ChallengePlay = "ChallengePlay";
    // Shop placements are split by item kind, at All[20] to All[23], with no general shop name to
    // fall back on.
    static constexpr const char* ShopSkin = "ShopSkin";
    static constexpr const char* ShopHead = "ShopHead";
    static constexpr const char* ShopArmor = "ShopArmor";
    static constexpr const char* ShopWeapon = "ShopWeapon";
    static constexpr const char* BackToHome = "BackToHome";
    // Stands apart from the challenge names at All[12] to All[19], so that range does not cover
    // them all.
    static constexpr const char* ChallengeBackToHome = "ChallengeBackToHome";
    static constexpr const char* ChallengeViewLevel = "ChallengeViewLevel";
    static constexpr const char* CastleUnlockFloor = "CastleUnlockFloor";
    static constexpr const char* CastleIntertital = "CastleIntertital";

    /// All 29 names in declaration order.
    static constexpr const char* All[] = {AppOpenAds,
                                          LuckySpin,
                                          UnlockLevel,
                                          StartWeapon,
                                          GameStart,
                                          GameRestart,
                                          GamePowerUp,
                                          GameSkip,
                                          WinMultiply,
                                          WinNextLevel,
                                          LoseSkip,
                                          LoseRestart,
                                          ChallengeStartWeapon,
                                          ChallengeGameStart,
                                          ChallengeGameRestart,
                                          ChallengeGamePowerUp,
                                          ChallengeWinMultiply,
                                          ChallengeLoseRestart,
                                          ChallengeWinNextLevel,
                                          ChallengePlay,
                                          ShopSkin,
                                          ShopHead,
                                          ShopArmor,
                                          ShopWeapon,
                                          BackToHome,
                                          ChallengeBackToHome,
                                          ChallengeViewLevel,
                                          CastleUnlockFloor,
                                          CastleIntertital};
};

}  // namespace ps
