#include "hosts/sdl/x11_compose_cache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "support/temp_folder.h"

namespace tharn {
namespace {

using testing::TempFolder;

TEST(ComposeCache, OfferedOnlyWhereXlibWouldTakeItAndTheUserChoseNothing) {
  const struct {
    ComposeCacheFacts facts;
    const char* offered;
  } cases[] = {
      {{false, true, false, "/home/me/.cache/tharnwold-edit/x11-compose"}, "/home/me/.cache/tharnwold-edit/x11-compose"},
      {{true, true, false, "/home/me/.cache/tharnwold-edit/x11-compose"}, ""},   // the user's XCOMPOSECACHE
      {{false, false, false, "/root/.cache/tharnwold-edit/x11-compose"}, ""},    // root: Xlib caches nothing
      {{false, true, true, "/home/me/.cache/tharnwold-edit/x11-compose"}, ""},   // Xlib's ~/.compose-cache
      {{false, true, false, ""}, ""},                                            // no cache folder at all
      {{false, true, false, "relative/x11-compose"}, ""},
      {{false, true, false, "/home/a=b/.cache/tharnwold-edit/x11-compose"}, ""},  // Xlib would split it at "="
  };
  for (const auto& c : cases) EXPECT_EQ(ComposeCacheFolderFor(c.facts), c.offered) << c.facts.folder;
}

#ifndef _WIN32
// The variable names the folder while the offer lasts, and is gone after,
// so that the programs the editor starts do not inherit it.
TEST(ComposeCache, TheOfferMakesAPrivateFolderAndLastsItsScope) {
  if (std::getenv("XCOMPOSECACHE") != nullptr) GTEST_SKIP() << "XCOMPOSECACHE is set around the tests";
  TempFolder temp;
  const std::string folder = temp / "cache/tharnwold-edit/x11-compose";
  {
    const ComposeCacheOffer offer({false, true, false, folder});
    ASSERT_EQ(offer.Folder(), folder);
    const char* variable = std::getenv("XCOMPOSECACHE");
    ASSERT_NE(variable, nullptr);
    EXPECT_EQ(std::string(variable), folder);
    EXPECT_EQ(temp.Mode("cache/tharnwold-edit/x11-compose"), 0700u);
    EXPECT_EQ(temp.Mode("cache"), 0700u);
  }
  EXPECT_EQ(std::getenv("XCOMPOSECACHE"), nullptr);

  // A folder others may write to is one Xlib refuses: nothing is offered.
  ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
  const ComposeCacheOffer refused({false, true, false, folder});
  EXPECT_EQ(refused.Folder(), "");
  EXPECT_EQ(std::getenv("XCOMPOSECACHE"), nullptr);
}
#endif

}  // namespace
}  // namespace tharn
