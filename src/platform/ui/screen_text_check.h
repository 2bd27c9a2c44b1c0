#pragma once
// Checks of the texts on screen: every text of the active canvases laid out as drawing lays it out,
// reported when it runs past its box or had to shrink below a readable size, and when it did not come
// from the string table (a literal left in the code).
#include <string>
#include <vector>

#include "platform/base/math.h"

namespace ps {
class GameObject;
namespace i18n {
class Strings;
}
}  // namespace ps

namespace ps::ui {

class UiPainter;

/// Font size (reference pixels of the 1080x1920 canvas) below which a text that shrank to fit is
/// too small to read at arm's length; texts designed smaller than this are not held to it.
inline constexpr float kReadableFontSize = 30;

struct ScreenTextProblem {
    std::string path;  // the text's object, from its root ("Screens/MainScreen/Lobby/Play/Caption")
    std::string text;
    std::string what;
};

/// Checks every shown, non-empty text of the active canvases on a screen of `screenSize` pixels,
/// measuring with `painter` (the real font when it draws through a device).
std::vector<ScreenTextProblem> CheckTextFit(UiPainter& painter, Vector2 screenSize,
                                            float readableSize = kReadableFontSize);

/// The shown texts with words (runs of two or more letters) that are neither the text of their
/// LocalizedText nor made only of words of the table `strings` shows.
std::vector<ScreenTextProblem> FindUntranslatedTexts(const i18n::Strings& strings);

/// The path of `object` from its root, names joined by '/'.
std::string ObjectPath(const GameObject& object);

}  // namespace ps::ui
