// The keys users type after a name at the file name prompt: the rest of the
// extension, an Enter after it, and whatever key answers the failure screen.
// None of them may reach the menu as a command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/keys/key_script.h"
#include "support/screen_checks.h"
#include "support/world_session.h"

namespace tharn {
namespace {

using testing::kFailureWaitY;
using testing::TextShown;
using testing::WorldSession;

struct Case {
  const char* keys;  // in key-script notation; the program must end on its last key, a "q"
  std::vector<std::string> opened;
  std::vector<std::string> replaced;
  bool edited = false;  // the editor was opened
};

TEST(TypedExtension, TheRestOfTheExtensionAndOneEnterArePartOfTheName) {
  const Case cases[] = {
      {"lgood.sna{Enter}q", {"good.sna"}, {}},
      {"lgood.SnA{Enter}q", {"good.sna"}, {}},
      {"lgood.{Enter}q", {"good.sna"}, {}},
      {"lgood.sna{Enter}{Enter}q", {"good.sna"}, {}},  // a second Enter is the menu's, which ignores it
      {"lgood.sn{Enter}q", {"good.sna"}, {}},          // an Enter before the end is the menu's too
      {"lgood.e{Esc}q", {"good.sna"}, {}, true},
      {"lgood.sna{Enter}e{Esc}q", {"good.sna"}, {}, true},
      {"lgood.ss{Enter}q", {"good.sna", "l1.sna"}, {"l2.sna"}},  // the second s starts S
      {"lgood.sna{Enter}sout.sna{Enter}q", {"good.sna", "l1.sna"}, {"out.sna"}},
      {"lgood{Enter}sout.SNA{Enter}q", {"good.sna", "l1.sna"}, {"out.sna"}},
      {"mtharnwld.com{Enter}q", {"tharnwld.com"}, {}},
      {"mtharnwld.COM{Enter}c q", {"tharnwld.com", "tharnwld.com"}, {"tharnwlx.com"}},
      // c is no s: it ends the dropping and starts C, whose wait takes the o; m starts M.
      {"lgood.com{Enter}q", {"good.sna", "tharnwld.com", "tharnwld.com"}, {"tharnwlx.com"}},
  };
  for (const Case& c : cases) {
    WorldSession session;
    session.PutDemoWorld();
    session.folder.Write("good.sna", MakeDemoSnapshot());
    std::vector<HostEvent> events;
    std::string error;
    ASSERT_TRUE(KeyScriptEvents(c.keys, events, error)) << error;
    for (const HostEvent& event : events) session.run.host.Push(event);
    ASSERT_TRUE(session.RunToQuit()) << c.keys;
    EXPECT_TRUE(testing::SameNames(session.files.Opened(), c.opened)) << c.keys;
    EXPECT_EQ(session.files.Replaced(), c.replaced) << c.keys;
    EXPECT_EQ(session.Editor().CursorX == 22, c.edited) << c.keys;
  }
}

// The failure screen waits for a key of its own, the one before the last "q",
// and takes all of it: the scan code of PgDn, Del, F9 or Right would
// otherwise be Q, S, C or M.
TEST(TypedExtension, TheFailureScreenWaitsForAWholeKeyOfItsOwn) {
  const char* const cases[] = {
      "lnothere.sna{Enter} q", "lnothere.{Enter}q", "lnothere.SNA{PgDn}q", "lnothere{Enter}{PgDn}q",
      "lnothere{Enter}{Del}q", "lnothere{Enter}{F9}q", "lnothere{Enter}{Right}q",
      "mnothere.com{Enter}{PgDn}q",
  };
  for (const char* keys : cases) {
    WorldSession session;
    session.PutDemoWorld();
    std::vector<HostEvent> events;
    std::string error;
    ASSERT_TRUE(KeyScriptEvents(keys, events, error)) << error;
    for (const HostEvent& event : events) session.run.host.Push(event);
    int handed = 0, answer = -1;  // the last key handed over while the failure screen showed
    session.run.host.onWait = [&](const Page& shown) {
      if (TextShown(shown, 5, kFailureWaitY, "Press any key...")) answer = handed;
      ++handed;
    };
    ASSERT_TRUE(session.RunToQuit()) << keys;
    EXPECT_EQ(answer, static_cast<int>(events.size()) - 2) << keys;
    EXPECT_TRUE(session.files.Replaced().empty()) << keys;
    EXPECT_FALSE(session.World().DataLoaded) << keys;
  }
}

}  // namespace
}  // namespace tharn
