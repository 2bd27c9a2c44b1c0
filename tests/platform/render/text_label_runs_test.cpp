// Labels drawn in pieces: the division sign apart from the digits and an exponent raised.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/text_label.h"

using namespace ps;

namespace {

// Holds its own copy of the run's text, so the pieces stay usable after the LabelRuns local to
// Pieces is gone. The raise is reduced to a yes or no because the tests check whether a run is
// lifted, not how far.
struct Piece {
    std::string text;
    float scale;
    bool raised;
};

std::vector<Piece> Pieces(std::string_view text) {
    const ps::LabelRuns runs = ps::SplitLabelRuns(text);
    std::vector<Piece> out;
    for (int i = 0; i < runs.count; ++i) {
        const ps::LabelRun& run = runs.runs[static_cast<size_t>(i)];
        out.push_back({std::string(run.text), run.scale, run.raise > 0});
    }
    return out;
}

TEST(TextLabelRunsTest, DivisionSignsAndExponentsAreDrawnApart) {
    struct Case {
        std::string text;
        std::vector<std::string> pieces;
        std::vector<bool> raised;
    };
    const std::vector<Case> cases = {
        {"14", {"14"}, {false}},
        {"÷2", {"÷", "2"}, {false, false}},
        {"x^2", {"x", "2"}, {false, true}},
        {"x^", {"x"}, {false}},  // nothing after the caret: no exponent
        {"^3", {"3"}, {true}},
        {"", {""}, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<Piece> pieces = Pieces(c.text);
        // Stops here on a wrong count, since the loop below uses one index for all three vectors.
        // The caret itself never shows up as text: "x^2" gives "x" and a raised "2", and empty
        // text still gives one empty piece.
        ASSERT_EQ(pieces.size(), c.pieces.size());
        for (size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i].text, c.pieces[i]);
            EXPECT_EQ(pieces[i].raised, c.raised[i]);
        }
    }
    EXPECT_GT(Pieces("÷2")[0].scale, 1.0f);
    EXPECT_LT(Pieces("x^2")[1].scale, 1.0f);
}

TEST(TextLabelRunsTest, ManyPiecesKeepEveryCharacter) {
    // Compares the joined text rather than the number of pieces, so neighbouring pieces may be
    // merged, but no byte may be lost or reordered.
    const std::string text = "÷1÷2÷3÷4÷5";
    const ps::LabelRuns runs = ps::SplitLabelRuns(text);
    std::string joined;
    for (int i = 0; i < runs.count; ++i) joined += runs.runs[static_cast<size_t>(i)].text;
    EXPECT_EQ(joined, text);
}

}  // namespace
