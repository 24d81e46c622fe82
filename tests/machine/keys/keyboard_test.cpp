#include "machine/keys/keyboard.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/text_sink.h"
#include <vector>

#include "hosts/headless/headless_host.h"
#include "support/exit_code_of.h"

namespace tharn {
namespace {

using testing::ExitCodeOf;

// A headless host on which keys can also be typed while the program sleeps.
class TypingHost : public HeadlessHost {
 public:
  void Sleep(int ms, std::vector<HostEvent>& arrived) override {
    HeadlessHost::Sleep(ms, arrived);
    // Added after the base class's own arrivals, then cleared, so that a second Sleep does not
    // deliver the same keys again.
    arrived.insert(arrived.end(), duringSleep.begin(), duringSleep.end());
    duringSleep.clear();
  }
  bool WaitEvent(HostEvent& event, int timeoutMs) override {
    timeouts.push_back(timeoutMs);
    return HeadlessHost::WaitEvent(event, timeoutMs);
  }
  std::vector<HostEvent> duringSleep;
  std::vector<int> timeouts;
};

// What the keyboard reported, and whether a close request may end the program.
class Listener : public KeyboardListener {
 public:
  void BeforeWait() override {
    ++waits;
    if (onWait) onWait();
  }
  bool MayClose() override {
    ++closeRequests;
    return mayClose;
  }
  void Screenshot() override { ++screenshots; }
  void PlayRequested() override { ++plays; }
  void FileChanged() override { ++fileChanges; }
  void Idle() override { ++idles; }

  int waits = 0;
  int plays = 0;
  int fileChanges = 0;
  int idles = 0;
  int closeRequests = 0;
  int screenshots = 0;
  bool mayClose = true;
  std::function<void()> onWait;
};

constexpr HostEvent kBreak{HostEvent::Kind::Break, 0};
constexpr HostEvent kClose{HostEvent::Kind::Close, 0};
constexpr HostEvent kScreenshot{HostEvent::Kind::Screenshot, 0};
HostEvent Char(char c) { return {HostEvent::Kind::Char, static_cast<std::uint8_t>(c)}; }

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    graph.InitGraph(0, 0, "");
    host.onWait = [this](const Page&) { ++waits; };
  }

  // The order matters: graph is built on host, out and err, and keyboard on host, graph, out and
  // listener, so those must be constructed first and destroyed last.
  TypingHost host;
  StringTextSink out;
  StringTextSink err;
  GraphDevice graph{host, out, err};
  Listener listener;
  Keyboard keyboard{host, graph, out, listener};
  int waits = 0;
};

TEST_F(KeyboardTest, CharacterKeysComeAsTyped) {
  host.Type("aZ0 \x1b\r`");
  for (char expected : std::string("aZ0 \x1b\r`"))
    EXPECT_EQ(keyboard.ReadKey(), static_cast<std::uint8_t>(expected));
  EXPECT_TRUE(out.str().empty());
}

TEST_F(KeyboardTest, KeyWithoutACharacterGivesZeroThenItsScanCodeWithoutASecondWait) {
  struct ScanKey {
    std::uint8_t code;
    char asLetter;
  };
  // The second read returns the scan code as a plain byte, which a program sees as a letter: 72 is
  // 'H' and 59 is ';'.
  const ScanKey keys[] = {{72, 'H'}, {80, 'P'}, {75, 'K'}, {77, 'M'}, {81, 'Q'}, {83, 'S'}, {67, 'C'}, {59, ';'}};
  for (const ScanKey& key : keys) {
    host.Press(key.code);
    const int before = waits;
    EXPECT_EQ(keyboard.ReadKey(), 0);
    EXPECT_EQ(waits, before + 1);
    EXPECT_EQ(keyboard.ReadKey(), static_cast<std::uint8_t>(key.asLetter));
    EXPECT_EQ(waits, before + 1) << "the scan code of " << int{key.code} << " made ReadKey wait";
  }
}

TEST_F(KeyboardTest, KeyPressedLeavesTheKeyForReadKey) {
  host.Type("xy");
  EXPECT_TRUE(keyboard.KeyPressed());
  EXPECT_TRUE(keyboard.KeyPressed());
  EXPECT_EQ(keyboard.ReadKey(), 'x');
  EXPECT_EQ(keyboard.ReadKey(), 'y');
}

// A key ends the wait at once, so a long one costs no latency, and a loop
// that polls KeyPressed wakes ten times a second; ReadKey waits a moment
// before it reports the wait as idle, then for ever.
TEST_F(KeyboardTest, KeyPressedLetsTheHostWait100MsAndReadKeyForEver) {
  host.Type("ab");
  EXPECT_TRUE(keyboard.KeyPressed());
  EXPECT_EQ(keyboard.ReadKey(), 'a');
  EXPECT_EQ(keyboard.ReadKey(), 'b');
  // Two waits for three calls: KeyPressed fetched 'a' into the buffer, so the first ReadKey had no
  // need to wait. The 'b' arrives within the second wait, before the endless one would begin.
  EXPECT_EQ(host.timeouts, (std::vector<int>{100, Keyboard::kIdleAfterMs}));
}

TEST_F(KeyboardTest, KeyPressedSeesTheScanCodeStillWaiting) {
  host.Press(77);
  EXPECT_EQ(keyboard.ReadKey(), 0);
  const int before = waits;
  EXPECT_TRUE(keyboard.KeyPressed());
  EXPECT_EQ(waits, before);
  EXPECT_EQ(keyboard.ReadKey(), 'M');
}

TEST_F(KeyboardTest, CtrlBreakEndsTheProgramAtTheNextReadKey) {
  host.Push(kBreak);
  EXPECT_EQ(ExitCodeOf([&] { keyboard.ReadKey(); }), 255);
  EXPECT_EQ(out.str(), "^C\n");
}

TEST_F(KeyboardTest, CtrlBreakWinsOverKeysWaitingAndEmptiesTheBuffer) {
  // Keys and the break arrive while the program sleeps; the keys are still
  // unread when the break is seen.
  host.duringSleep = {Char('a'), kBreak, Char('b')};
  // The 'z' stays in the host's script, outside the keyboard's buffer, so the break that discards
  // 'a' and 'b' does not touch it.
  host.Type("z");
  keyboard.Delay(500);
  EXPECT_TRUE(keyboard.KeyPressed());
  EXPECT_EQ(ExitCodeOf([&] { keyboard.ReadKey(); }), 255);
  EXPECT_EQ(out.str(), "^C\n");
  // What was waiting is gone: the next key is the one typed after.
  EXPECT_EQ(keyboard.ReadKey(), 'z');
}

TEST_F(KeyboardTest, KeyPressedReportsAPendingBreak) {
  host.Push(kBreak);
  // KeyPressed only reports the break; ending the program and printing ^C are left to ReadKey.
  EXPECT_TRUE(keyboard.KeyPressed());
  EXPECT_TRUE(out.str().empty());
  EXPECT_EQ(ExitCodeOf([&] { keyboard.ReadKey(); }), 255);
}

TEST_F(KeyboardTest, DelayKeepsKeysTypedMeanwhile) {
  host.duringSleep = {Char('g'), {HostEvent::Kind::Scan, 80}};
  keyboard.Delay(500);
  // The keys do not cut the delay short: the full 500 ms are slept.
  EXPECT_EQ(host.SleptMs(), 500u);
  const int before = waits;
  EXPECT_EQ(keyboard.ReadKey(), 'g');
  EXPECT_EQ(keyboard.ReadKey(), 0);
  EXPECT_EQ(keyboard.ReadKey(), 'P');
  // All three reads, the scan code's two included, are served from what Delay collected.
  EXPECT_EQ(waits, before);
}

TEST_F(KeyboardTest, ClosingTheWindowEndsTheProgramWithCode0AndClosesTheDevice) {
  host.Push(kClose);
  EXPECT_EQ(ExitCodeOf([&] { keyboard.ReadKey(); }), 0);
  EXPECT_FALSE(graph.IsOpen());
  EXPECT_FALSE(host.DisplayOpen());
  EXPECT_TRUE(out.str().empty());
}

TEST_F(KeyboardTest, AClosePutOffByTheListenerIsDroppedAndTheReadGoesOn) {
  // With the close refused, the same ReadKey call must carry on to the 'a' behind it instead of
  // returning without a key.
  listener.mayClose = false;
  host.Push(kClose);
  host.Type("a");
  EXPECT_EQ(keyboard.ReadKey(), 'a');
  EXPECT_EQ(listener.closeRequests, 1);
  EXPECT_TRUE(graph.IsOpen());
}

TEST_F(KeyboardTest, PrintScreenIsReportedAndGivesNoKey) {
  host.Push(kScreenshot);
  host.Type("a");
  EXPECT_EQ(keyboard.ReadKey(), 'a');
  EXPECT_EQ(listener.screenshots, 1);
  host.duringSleep = {kScreenshot};
  keyboard.Delay(10);
  EXPECT_EQ(listener.screenshots, 2);
  host.Type("b");
  EXPECT_EQ(keyboard.ReadKey(), 'b');
}

// Each wait of each kind is told once, when page 0 already shows what the
// program drew.
TEST_F(KeyboardTest, EveryWaitIsToldToTheListenerAfterThePictureIsShown) {
  bool shownFirst = true;
  // Pixel 0 is the one drawn below, so a wait begun before the page is shown finds the two
  // differing. The result is accumulated, and one such wait fails the test.
  listener.onWait = [&] { shownFirst = shownFirst && host.Shown()[0] == graph.PagePixels(0)[0]; };
  graph.PutPixel(0, 0, 7);
  host.Type("ab");
  EXPECT_EQ(keyboard.ReadKey(), 'a');
  keyboard.Delay(5);
  EXPECT_TRUE(keyboard.KeyPressed());
  EXPECT_EQ(listener.waits, 3);
  EXPECT_EQ(keyboard.ReadKey(), 'b');
  EXPECT_EQ(listener.waits, 3) << "a key already there needs no wait";
  EXPECT_TRUE(shownFirst);
}

TEST_F(KeyboardTest, AnExhaustedScriptClosesTheWindow) {
  // Nothing was typed, so the first wait finds the script at its end, which acts like a close
  // request and gives exit code 0.
  EXPECT_EQ(ExitCodeOf([&] { keyboard.KeyPressed(); }), 0);
  EXPECT_TRUE(host.ScriptExhausted());
  EXPECT_FALSE(graph.IsOpen());
}

TEST_F(KeyboardTest, EveryWaitShowsTheFinishedPicture) {
  Page seen{};
  // Replaces the counter set in SetUp, so waits stays at 0 here. The page is copied because later
  // drawing changes what the host shows.
  host.onWait = [&](const Page& shown) { seen = shown; };
  host.Type("ab");
  graph.PutPixel(3, 4, 12);
  keyboard.ReadKey();
  EXPECT_EQ(seen[4 * kScreenWidth + 3], 12);
  graph.PutPixel(5, 6, 9);
  keyboard.Delay(500);
  EXPECT_EQ(host.Shown()[6 * kScreenWidth + 5], 9);
  graph.PutPixel(7, 8, 10);
  keyboard.KeyPressed();
  EXPECT_EQ(host.Shown()[8 * kScreenWidth + 7], 10);
}

// The page's Play, met at any of the waits, is reported and gives no key.
TEST_F(KeyboardTest, PlayIsReportedAndGivesNoKey) {
  const int& plays = listener.plays;
  host.Push({HostEvent::Kind::Play, 0}).Type("a");
  EXPECT_EQ(keyboard.ReadKey(), 'a');
  EXPECT_EQ(plays, 1);
  host.Push({HostEvent::Kind::Play, 0});
  // Play uses up this wait and KeyPressed returns false. The script is empty by now, and waiting
  // on it again would close the window.
  EXPECT_FALSE(keyboard.KeyPressed());
  host.duringSleep.push_back({HostEvent::Kind::Play, 0});
  host.Type("b");
  keyboard.Delay(10);
  EXPECT_EQ(keyboard.ReadKey(), 'b');
  EXPECT_EQ(plays, 3);
}

// A change of the watched file, met at any wait, is reported and gives no key.
TEST_F(KeyboardTest, AChangedFileIsReportedAndGivesNoKey) {
  host.Push({HostEvent::Kind::FileChanged, 0}).Type("a");
  EXPECT_EQ(keyboard.ReadKey(), 'a');
  EXPECT_EQ(listener.fileChanges, 1);
  host.duringSleep.push_back({HostEvent::Kind::FileChanged, 0});
  keyboard.Delay(10);
  EXPECT_EQ(listener.fileChanges, 2);
}

// A command wait that counts its calls, draws once when told, and can type
// a key of its own into the host meanwhile.
class CountingWait final : public CommandWait {
 public:
  explicit CountingWait(GraphDevice& graph) : graph_(graph) {}
  bool WhileWaiting() override {
    ++calls;
    if (!drawNext) return false;
    drawNext = false;
    graph_.PutPixel(3, 4, 12);
    return true;
  }
  int calls = 0;
  bool drawNext = false;

 private:
  GraphDevice& graph_;
};

// The command's wait is told before each wait with no key there, after the
// picture is shown, and what it draws is shown before the read waits again;
// a key already there is read without it.
TEST_F(KeyboardTest, ACommandReadTellsItsWaitBeforeEachWaitWithNoKeyThere) {
  CountingWait wait(graph);
  host.Press(72);
  EXPECT_EQ(keyboard.ReadKey(nullptr, &wait), 0);
  EXPECT_EQ(wait.calls, 1);
  EXPECT_EQ(keyboard.ReadKey(nullptr, &wait), 72);
  EXPECT_EQ(wait.calls, 1) << "a scan code already there needs no wait";
  host.Push({HostEvent::Kind::FileChanged, 0}).Type("c");
  wait.drawNext = true;
  std::uint8_t shownAtWait = 0;
  host.onWait = [&](const Page& shown) { shownAtWait = shown[4 * kScreenWidth + 3]; };
  EXPECT_EQ(keyboard.ReadKey(nullptr, &wait), 'c');
  // Drawn, shown, told again; then the file's change, and told once more.
  EXPECT_EQ(wait.calls, 4);
  EXPECT_EQ(shownAtWait, 12);
}

}  // namespace
}  // namespace tharn

namespace tharn {
namespace {

// A pointer meaning that types "x" for a press and, for a move, "1" and
// then, asked again, "2".
class TwoStepMeaning final : public PointerMeaning {
 public:
  // Returns true when the event is finished with, false to be asked about it again once the keys
  // given so far are read. A move first gives '1' and false, then '2' and true, which leaves
  // secondHalf ready for the next move. A release gives no key but is finished at once.
  bool KeysFor(const HostEvent& pointer, std::vector<HostEvent>& keys) override {
    ++asked;
    if (pointer.action == PointerAction::Press) {
      keys.push_back(Char('x'));
      return true;
    }
    if (pointer.action == PointerAction::Move) {
      keys.push_back(Char(secondHalf ? '2' : '1'));
      secondHalf = !secondHalf;
      return !secondHalf;
    }
    return true;
  }
  int asked = 0;
  bool secondHalf = false;
};

const HostEvent kPress = PointerEvent(PointerAction::Press, PointerButton::Left, false, 5, 5);
const HostEvent kMove = PointerEvent(PointerAction::Move, PointerButton::Left, false, 6, 5);
const HostEvent kRelease = PointerEvent(PointerAction::Release, PointerButton::Left, false, 6, 5);

TEST_F(KeyboardTest, PointerEventsBecomeTheirKeysInTheirPlaceAmongTheKeys) {
  host.Type("a").Push(kPress).Type("b").Push(kMove).Push(kRelease).Type("c");
  TwoStepMeaning meaning;
  std::string read;
  // Six reads for seven keys' worth of asking: the press gives x, the move 1 and 2, and the
  // release nothing, so the last read passes over it to 'c'. That makes 1 + 2 + 1 = 4 questions.
  for (int k = 0; k < 6; ++k) read.push_back(static_cast<char>(keyboard.ReadKey(&meaning)));
  EXPECT_EQ(read, "axb12c");
  // The move was asked twice, once before its first key and once after.
  EXPECT_EQ(meaning.asked, 4);
}

TEST_F(KeyboardTest, AReadWithoutAMeaningDropsPointerEvents) {
  host.Push(kPress).Type("a").Push(kMove).Push(kRelease).Type("b");
  // The press is dropped on the way to 'a', the move and the release on the way to 'b'.
  EXPECT_EQ(keyboard.ReadKey(), 'a');
  EXPECT_EQ(keyboard.ReadKey(), 'b');
}

TEST_F(KeyboardTest, AWaitingPointerEventCountsAsAKeyPressed) {
  host.Push(kPress);
  // KeyPressed is given no meaning, so it counts the event without knowing whether keys will come
  // of it, and leaves it for ReadKey to translate.
  EXPECT_TRUE(keyboard.KeyPressed());
  TwoStepMeaning meaning;
  EXPECT_EQ(keyboard.ReadKey(&meaning), 'x');
}

TEST_F(KeyboardTest, APointerEventEndsTheDroppingOfAnExtension) {
  host.Type("s").Push(kPress).Type("na");
  // The 's' matches and is dropped, but the press comes before the 'n', so matching stops there.
  // The press and the rest of the extension remain to be read.
  keyboard.DropIfNext("sna");
  TwoStepMeaning meaning;
  EXPECT_EQ(keyboard.ReadKey(&meaning), 'x');
  EXPECT_EQ(keyboard.ReadKey(&meaning), 'n');
}

}  // namespace
}  // namespace tharn
