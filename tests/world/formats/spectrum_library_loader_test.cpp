// libspectrum found at run time: the build's own library gives every
// function, and a missing library or another one gives a reason to act on.
#include <gtest/gtest.h>

#ifdef THARN_HAVE_LIBSPECTRUM

#include "world/formats/spectrum_library_loader.h"

namespace tharn {
namespace {

TEST(SpectrumLibraryLoader, TheBuildsLibraryGivesEveryFunction) {
  std::string reason;
  const std::optional<SpectrumFunctions> found = LoadSpectrumFunctions(SpectrumLibraryFile(), reason);
  ASSERT_TRUE(found) << reason;
  EXPECT_NE(found->init, nullptr);
  EXPECT_NE(found->errorFunction, nullptr);
  EXPECT_NE(found->snapOut128Memoryport, nullptr);
  EXPECT_EQ(reason, "");
}

TEST(SpectrumLibraryLoader, AMissingLibraryIsNamedWithWhatToInstall) {
  std::string reason;
  EXPECT_FALSE(LoadSpectrumFunctions("libspectrum-missing.so.0", reason));
  EXPECT_NE(reason.find("The .z80 and .szx snapshots need the library libspectrum (libspectrum-missing.so.0)"),
            std::string::npos)
      << reason;
  EXPECT_NE(reason.find("Install libspectrum"), std::string::npos) << reason;
}

TEST(SpectrumLibraryLoader, AnotherLibraryIsRefusedByTheFunctionItLacks) {
  std::string reason;
  EXPECT_FALSE(LoadSpectrumFunctions("libm.so.6", reason));
  EXPECT_EQ(reason, "The library libm.so.6 is not the libspectrum this program was built for: it has no "
                    "libspectrum_init.");
}

}  // namespace
}  // namespace tharn

#endif
