// Each of the map's views names itself below the map and says what its
// marks mean, a sample of each mark beside its words, inside the screen (so
// on a phone's too); the border view names the domain under the cursor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/finding_marks.h"
#include "support/editor_session.h"
#include "support/screen_checks.h"

namespace tharn {
namespace {

using testing::EditorSession;

constexpr std::uint8_t kF2 = 60;
constexpr int kNameY = 434, kLegendY = 445, kMoreY = 470;
constexpr int kLeft = 278;  // right of the status boxes

// The screen as seen after `views` F2s and `keys`.
Page SeenAfter(int views, const std::string& keys = "", EditorSession::WorldBuilder build = testing::BuildFindingsWorld) {
  EditorSession session(std::move(build));
  session.Type(keys);
  for (int k = 0; k < views; ++k) session.Press(kF2);
  session.Run();
  Page seen;
  session.run.program->machine().graph.SeenPixels(seen);
  return seen;
}

// Where `text` stands whole in row `y` of the caption, or -1. It must end
// inside the screen.
int TextAt(const Page& seen, int y, const std::string& text, int colour = 15) {
  testing::ReferenceScreen reference;
  reference.Text(0, y, text, colour);
  const int width = 8 * static_cast<int>(text.size());
  for (int x = kLeft; x + width <= kScreenWidth; ++x) {
    bool same = true;
    for (int r = y; r < y + 8 && same; ++r)
      for (int c = 0; c < width && same; ++c) same = seen[r * kScreenWidth + x + c] == reference.Pixels()[r * kScreenWidth + c];
    if (same) return x;
  }
  return -1;
}

// The pixels a sample draws, found with its top at `y`: where it stands, or -1.
int SampleAt(const Page& seen, int y, const std::vector<std::uint8_t>& sample) {
  for (int x = kLeft; x + 7 <= kScreenWidth; ++x) {
    bool same = true;
    for (int i = 0; i < 49 && same; ++i)
      if (sample[static_cast<std::size_t>(i)] != kClearPixel)
        same = seen[(y + i / 7) * kScreenWidth + x + i % 7] == sample[static_cast<std::size_t>(i)];
    if (same) return x;
  }
  return -1;
}
std::vector<std::uint8_t> ProblemSample(ProblemMark mark) {
  std::vector<std::uint8_t> sample(49, kClearPixel);
  DrawProblemMark(sample, 7, 0, 0, mark);
  return sample;
}
std::vector<std::uint8_t> ObjectSample(int objectCode) {
  std::vector<std::uint8_t> sample(49, kClearPixel);
  DrawObjectMark(sample, 7, 0, 0, objectCode);
  return sample;
}

struct Entry {
  std::vector<std::uint8_t> sample;
  int y;
  const char* words;
};

::testing::AssertionResult Explains(const Page& seen, const std::vector<Entry>& entries) {
  for (const Entry& entry : entries) {
    const int words = TextAt(seen, entry.y, entry.words);
    if (words < 0) return ::testing::AssertionFailure() << "no \"" << entry.words << "\"";
    const int sample = SampleAt(seen, entry.y, entry.sample);
    if (sample < 0 || sample + 10 != words)
      return ::testing::AssertionFailure() << "no mark before \"" << entry.words << "\"";
  }
  return ::testing::AssertionSuccess();
}

TEST(ViewCaptions, EachViewNamesItselfAndSaysWhatItsMarksMean) {
  const Page objects = SeenAfter(1);
  EXPECT_EQ(TextAt(objects, kNameY, "OBJECT MARKS  (F2: next view)", 14), 282);
  EXPECT_TRUE(Explains(objects, {{ObjectSample(1), kLegendY, "beast"},
                                 {ObjectSample(6), kLegendY, "place"},
                                 {ObjectSample(10), kLegendY, "thing"}}));
  EXPECT_GE(TextAt(objects, kMoreY, "the colour tells which object"), 0);

  const Page borders = SeenAfter(2);
  EXPECT_EQ(TextAt(borders, kNameY, "DOMAIN BORDERS  (F2: next view)", 14), 282);
  EXPECT_GE(TextAt(borders, kLegendY, "the edge of a domain"), 0);
  const int line = TextAt(borders, kLegendY, "the edge of a domain") - 10;
  EXPECT_EQ(borders[kLegendY * kScreenWidth + line + 3], kBorderColour);

  const Page problems = SeenAfter(3);
  EXPECT_EQ(TextAt(problems, kNameY, "PROBLEMS 3, NOTES 3  (F2: next)", 14), 282);
  EXPECT_TRUE(Explains(problems, {{ProblemSample(ProblemMark::NoRecord), kLegendY, "no record"},
                                  {ProblemSample(ProblemMark::StrayMatch), kLegendY, "stray match"},
                                  {ProblemSample(ProblemMark::NamedTwice), kLegendY, "named twice"},
                                  {ProblemSample(ProblemMark::DomainInPieces), kMoreY, "domain in pieces"},
                                  {ProblemSample(ProblemMark::ObjectNoKey), kMoreY, "no key"},
                                  {ProblemSample(ProblemMark::ProtectedCell), kMoreY, "protected"}}));
  EXPECT_GE(TextAt(problems, 459, "Tab: next one"), 468) << "clear of the message";
}

// The domain under the cursor, by its id and name, as the cursor moves.
TEST(ViewCaptions, TheBorderViewNamesTheDomainUnderTheCursor) {
  EXPECT_GE(TextAt(SeenAfter(2), kMoreY, "under the cursor: 34 Shimeril"), 0);
  EXPECT_GE(TextAt(SeenAfter(2, testing::MovesFromStart(5, 5)), kMoreY, "under the cursor: 9 Weird"), 0);
  EXPECT_GE(TextAt(SeenAfter(2, testing::MovesFromStart(64, 61)), kMoreY, "under the cursor: 63 Coom"), 0);
}

// The counts follow the world: a note seen to goes from the caption.
TEST(ViewCaptions, TheProblemsCountFollowsTheWorld) {
  // The cell of domain 9 at (5, 5) given back to domain 0 with "a" and "b".
  EXPECT_GE(TextAt(SeenAfter(3, testing::MovesFromStart(4, 5) + "aMb"), kNameY, "PROBLEMS 3, NOTES 2  (F2: next)", 14),
            0);
  // The Moon ring replaced by Wolves: one note fewer.
  EXPECT_GE(TextAt(SeenAfter(3, testing::MovesFromStart(48, 19) + "1"), kNameY, "PROBLEMS 3, NOTES 2  (F2: next)", 14),
            0);
}

}  // namespace
}  // namespace tharn
