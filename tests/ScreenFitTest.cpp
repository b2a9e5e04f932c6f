// Keeping a placed window reachable: the rule against a table of screens
// and stored bounds.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <vector>

#include "platform/ui/ScreenFit.h"

namespace {

using platform::ScreenRect;

const ScreenRect kLarge{0, 0, 1600, 1200};
const ScreenRect kSmall{0, 0, 1024, 768};
const ScreenRect kSide{1600, 0, 1024, 768};  // right of kLarge
const ScreenRect kTiny{0, 0, 640, 480};
constexpr int32_t kAbove = 43;  // menu bar and title
const platform::SizeLimits kLimits{700, 500};

struct FitCase {
  const char* name;
  std::vector<ScreenRect> screens;
  ScreenRect stored;
  ScreenRect expected;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

const FitCase kCases[] = {
    // Bounds that show the top edge and fit stay exactly as stored.
    {"OnScreenStays", {kLarge}, {900, 919, 950, 700}, {900, 919, 950, 700}},
    {"PartlyOffRightAndBottomStays", {kLarge}, {1400, 1100, 950, 700}, {1400, 1100, 950, 700}},
    {"DefaultsStay", {kSmall}, {50, 50, 950, 700}, {50, 50, 950, 700}},
    {"EdgeOfExactlyTheGripStays", {kSmall}, {-850, 100, 950, 700}, {-850, 100, 950, 700}},
    {"TitleJustOnScreenStays", {kSmall}, {100, 43, 800, 600}, {100, 43, 800, 600}},
    {"OnTheSecondScreenStays", {kLarge, kSide}, {1700, 60, 950, 700}, {1700, 60, 950, 700}},
    // Top edge off every screen: moved onto the nearest, as little as needed.
    {"SavedOnALargeScreenOpenedOnASmallOne", {kSmall}, {900, 919, 950, 700}, {74, 68, 950, 700}},
    {"EdgeOneShortOfTheGrip", {kSmall}, {-851, 100, 950, 700}, {0, 68, 950, 700}},
    {"TitleAboveTheScreen", {kSmall}, {100, 42, 800, 600}, {100, 43, 800, 600}},
    {"FarOffWithNegativeSize", {kSmall}, {-5000, -3000, -100, -50}, {0, 43, 700, 500}},
    {"OffTheTopOfTheSecondScreen", {kLarge, kSide}, {1700, -400, 800, 600}, {1700, 43, 800, 600}},
    {"FarOffGoesToTheNearestScreen", {kLarge, kSide}, {5000, 5000, 800, 600}, {1824, 168, 800, 600}},
    {"BelowTheSecondScreenGoesOntoIt", {kLarge, kSide}, {1700, 919, 950, 700}, {1674, 68, 950, 700}},
    {"NearTheEndsOf32Bits", {kSmall}, {INT32_MAX, INT32_MIN, 800, 600}, {224, 43, 800, 600}},
    // Larger than the screen: shrunk to it, within the minimum size.
    {"HugeWindowShrunk", {kSmall}, {50, 50, 32000, 32000}, {0, 43, 1024, 725}},
    {"HugeWindowOffScreenShrunkAndMoved", {kLarge, kSide}, {3000, 2000, 32000, 32000}, {1600, 43, 1024, 725}},
    {"MinimumSizeWinsOverATinyScreen", {kTiny}, {10, 50, 900, 900}, {0, 43, 700, 500}},
    // Nothing to fit to.
    {"NoScreensNoChange", {}, {-5000, -3000, 950, 700}, {-5000, -3000, 950, 700}},
};

class ScreenFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ScreenFit, KeepsTheTopEdgeReachable) {
  const FitCase& c = GetParam();
  const ScreenRect got = platform::fitOnScreen(c.stored, kAbove, kLimits, c.screens);
  EXPECT_EQ((std::vector<int32_t>{got.left, got.top, got.width, got.height}),
            (std::vector<int32_t>{c.expected.left, c.expected.top, c.expected.width, c.expected.height}));
}

INSTANTIATE_TEST_SUITE_P(Table, ScreenFit, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return info.param.name; });

}  // namespace
