// The source check names literals a label shows as they are and keys no table has.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "literal_scan.h"

namespace ps::i18n {
namespace {

TEST(LiteralScan, FindsShownLiteralsAndUnknownKeys) {
    const std::set<std::string, std::less<>> keys = {"lobby.play", "common.level"};
    const char* source = R"src(
// label->SetText("In a comment");
void Build() {
    label->SetText("Level " + std::to_string(n));
    title.AssignText(ready ? "Ready" : "");
    banner.SetTitle("ad.title_castle");
    price->SetText(std::to_string(amount) + "/" + std::to_string(cost));
    Localize(play, "lobby.play");
    Localize(play, "lobby.plya");
    AddCaption(card, "Heading", rect, {"common.level", {Arg("level", 6)}}, 80);
    settings.GetString("ads.fill");
    const char* file = "lobby.json";
    coin.SetText("$");
    close.SetText("\u00D7");
    label->SetText(R"(Raw text "quoted")");
    TextLabel& l = Add(TextLabelDef{.text = "Gold", .fontSize = 1});
    TextLabel& m = Add(TextLabelDef{.fontSize = 1, .text = "7"});
    char c = 'x';
    int big = 1'000'000;
    log::Info("Shown in the log, not on screen");
    /* label->SetText("Old"); */
}
)src";
    std::vector<std::string> found;
    for (const LiteralFinding& f : ScanSource(source, keys))
        found.push_back(std::to_string(f.line) + " " + f.text + ": " + f.what);
    const std::vector<std::string> expected = {
        "4 Level : is shown as it is; give it a key in the string tables",
        "5 Ready: is shown as it is; give it a key in the string tables",
        "9 lobby.plya: names a text the English table does not have",
        "15 Raw text \"quoted\": is shown as it is; give it a key in the string tables",
        "16 Gold: is shown as it is; give it a key in the string tables",
    };
    EXPECT_EQ(found, expected);
}

}  // namespace
}  // namespace ps::i18n
