// libspectrum found at run time: the build's own library gives every
// function, and a missing library or another one gives a reason to act on.
#include <gtest/gtest.h>

#ifdef THARN_HAVE_LIBSPECTRUM

#include "wording/reason_words.h"
#include "world/formats/spectrum_library_loader.h"

namespace tharn {
namespace {

TEST(SpectrumLibraryLoader, TheBuildsLibraryGivesEveryFunction) {
  Reason reason;
  const std::optional<SpectrumFunctions> found = LoadSpectrumFunctions(SpectrumLibraryFile(), reason);
  ASSERT_TRUE(found) << ReasonWords(reason);
  EXPECT_NE(found->init, nullptr);
  EXPECT_NE(found->errorFunction, nullptr);
  EXPECT_NE(found->snapOut128Memoryport, nullptr);
  EXPECT_TRUE(reason.ok());
}

TEST(SpectrumLibraryLoader, AMissingLibraryIsNamedWithWhatToInstall) {
  Reason reason;
  EXPECT_FALSE(LoadSpectrumFunctions("libspectrum-missing.so.0", reason));
  EXPECT_EQ(reason.fault, Fault::LibraryNotLoaded);
  EXPECT_EQ(ReasonWords(reason),
            "The .z80 and .szx snapshots need libspectrum, which could not be loaded (libspectrum-missing.so.0: "
            "cannot open shared object file: No such file or directory): install libspectrum to read and write them.");
}

TEST(SpectrumLibraryLoader, AnotherLibraryIsRefusedByTheFunctionItLacks) {
  Reason reason;
  EXPECT_FALSE(LoadSpectrumFunctions("libm.so.6", reason));
  EXPECT_EQ(ReasonWords(reason),
            "The libspectrum found is not the one this program was built for: it has no libspectrum_init.");
}

}  // namespace
}  // namespace tharn

#endif
