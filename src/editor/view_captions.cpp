// What each of the map's views says of itself, below the map and right of
// the status boxes, in the layer over the screen: its name, what its marks
// mean (each with a sample of the mark), and in the problems view the short
// description of the finding Tab went to, where "OUT OF DOMAIN !!" stands.
#include <string>

#include "drawing/editor_colours.h"
#include "drawing/finding_marks.h"
#include "drawing/layer_text.h"
#include "editor/editor.h"
#include "world/name_tables.h"

namespace tharn {

namespace {

// Columns from the left edge of the caption; the rows hang from the bottom
// of the screen, the description's on status row 2, as the message's.
constexpr int kCaptionX = 282;
constexpr int kNameRowUp = 45, kLegendRowUp = 34, kMessageRowUp = 20, kMoreRowUp = 9;
constexpr int kMessageX = 340;  // where "OUT OF DOMAIN !!" stands
constexpr int kTabHintX = 476;  // right of it

// A line of the legend: a sample of each mark, then what it means.
struct LegendEntry {
  enum class Sample : std::uint8_t { None, Object, Border, Problem };
  Sample sample;
  int which;  // the ObjectCode, or the ProblemMark
  const char* text;
};
using Sample = LegendEntry::Sample;
constexpr int Mark(ProblemMark mark) { return static_cast<int>(mark); }

// clang-format off
constexpr LegendEntry kObjectLegend[] = {
  {Sample::Object, 1, "beast"}, {Sample::Object, 6, "place"}, {Sample::Object, 10, "thing"},
};
constexpr LegendEntry kObjectMore[] = {{Sample::None, 0, "the colour tells which object"}};
constexpr LegendEntry kBorderLegend[] = {{Sample::Border, 0, "the edge of a domain"}};
constexpr LegendEntry kProblemLegend[] = {
  {Sample::Problem, Mark(ProblemMark::NoRecord), "no record"},
  {Sample::Problem, Mark(ProblemMark::StrayMatch), "stray match"},
  {Sample::Problem, Mark(ProblemMark::NamedTwice), "named twice"},
};
constexpr LegendEntry kProblemMore[] = {
  {Sample::Problem, Mark(ProblemMark::DomainInPieces), "domain in pieces"},
  {Sample::Problem, Mark(ProblemMark::ObjectNoKey), "no key"},
  {Sample::Problem, Mark(ProblemMark::ProtectedCell), "protected"},
};

// At most 16 characters, the room of the message. A problem ends in "!!",
// as the message does; a note, a protected keep's or citadel's among them,
// has none.
constexpr const char* kShortWords[kFindingKinds] = {
  "NO RECORD", "STRAY MATCH", "NAMED TWICE", "DOMAIN IN PIECES", "OBJECT NO KEY",
};
// clang-format on

class Caption {
 public:
  Caption(std::vector<std::uint8_t>& layer, int maxY) : layer_(layer), maxY_(maxY) {}

  void Text(int x, int rowUp, const std::string& text, std::uint8_t colour) {
    PutLayerText(layer_, kScreenWidth, x, maxY_ - rowUp, text, colour);
  }
  template <std::size_t N>
  void Legend(int rowUp, const LegendEntry (&entries)[N]) {
    int x = kCaptionX;
    const int top = maxY_ - rowUp;
    for (const LegendEntry& entry : entries) {
      if (entry.sample != Sample::None) {
        DrawSample(entry, x, top);
        x += 10;
      }
      Text(x, rowUp, entry.text, kWhite);
      x += 8 * static_cast<int>(std::char_traits<char>::length(entry.text)) + 12;
    }
  }

 private:
  void DrawSample(const LegendEntry& entry, int left, int top) {
    switch (entry.sample) {
      case Sample::None: break;
      case Sample::Object: DrawObjectMark(layer_, kScreenWidth, left, top, entry.which); break;
      case Sample::Problem:
        DrawProblemMark(layer_, kScreenWidth, left, top, static_cast<ProblemMark>(entry.which));
        break;
      case Sample::Border:
        for (int y = top; y < top + 7; ++y) {
          layer_[static_cast<std::size_t>(y) * kScreenWidth + left + 3] = kBorderColour;
          layer_[static_cast<std::size_t>(y) * kScreenWidth + left + 4] = kBorderShade;
        }
        break;
    }
  }

  std::vector<std::uint8_t>& layer_;
  int maxY_;
};

}  // namespace

void Editor::DrawViewCaption() {
  Caption caption(screenLayer_, screen_.MaxY);
  switch (state_.View) {
    case MapView::Original: return;
    case MapView::ObjectMarks:
      caption.Text(kCaptionX, kNameRowUp, "OBJECT MARKS  (F2: next view)", kYellow);
      caption.Legend(kLegendRowUp, kObjectLegend);
      caption.Legend(kMoreRowUp, kObjectMore);
      return;
    case MapView::DomainBorders:
      caption.Text(kCaptionX, kNameRowUp, "DOMAIN BORDERS  (F2: next view)", kYellow);
      caption.Legend(kLegendRowUp, kBorderLegend);
      caption.Text(kCaptionX, kMoreRowUp,
                   "under the cursor: " + std::to_string(state_.CursorArea) + " " + AreaNames[state_.CursorArea], kWhite);
      return;
    case MapView::Problems:
      caption.Text(kCaptionX, kNameRowUp,
                   "PROBLEMS " + std::to_string(facts_.Problems()) + ", NOTES " + std::to_string(facts_.Notes()) +
                       "  (F2: next)",
                   kYellow);
      caption.Legend(kLegendRowUp, kProblemLegend);
      caption.Text(kTabHintX, kMessageRowUp, "Tab: next one", kWhite);
      caption.Legend(kMoreRowUp, kProblemMore);
      if (const Finding* shown = ShownFinding())
        caption.Text(kMessageX, kMessageRowUp,
                     std::string(kShortWords[static_cast<int>(shown->kind)]) + (shown->IsProblem() ? " !!" : ""),
                     kLightMagenta);
      return;
  }
}

}  // namespace tharn
