/*
 * Drives MainWindow's model checks from the identifier in the fixture facts. TestModell splits the
 * identifier into ModelType, ModelMajor and ModelMinor and sets the model and Siri lights.
 * TestHEVC, TestExterneGrafik and the two level functions then work from those fields. kCases
 * gives the expected split and results for each identifier, the log test the checkpoints, and the
 * last test the answers before TestModell has run.
 */
#include <limits>

#include "FeaturesFixture.h"
#include "app/Canvases.h"
#include "app/Pictures.h"
#include "check/ModelTable.h"

using features_test::FeaturesTest;
using ModelTable::LightPicture;

namespace {
constexpr int R = ModelTable::Red, Y = ModelTable::Yellow, G = ModelTable::Green;

// The expected split of one identifier, followed by its lights and the two levels.
struct ModelCase {
  const char* identifier;
  const char* type;
  std::int64_t major, minor;
  int modelLight, siriLight, featureLevel, autoUnlockLevel, hevcLight, externalGraphicsLight;
};

// The type matches in any case: MACBOOKPRO15,2 judges like MacBookPro15,2. An unknown or empty
// type gets a yellow model light and level 1. A known type without a number gets red and 0. A
// major too large for int64 is clamped to its maximum. The odd rows pin down splits such as a
// minor of 3 for A1,2,3 and a type keeping the blank in "MacBookPro 14,1".
const ModelCase kCases[] = {
    {"MacBookPro14,1", "MacBookPro", 14, 1, G, G, 2, 2, G, G},
    {"Macmini8,1", "Macmini", 8, 1, G, Y, 2, 2, Y, Y},
    {"MacBookAir7,2", "MacBookAir", 7, 2, G, G, 2, 0, Y, R},
    {"MacPro5,1", "MacPro", 5, 1, Y, R, 2, 0, Y, R},
    {"MacPro4,1", "MacPro", 4, 1, R, R, 1, 0, R, R},
    {"MacPro6,1", "MacPro", 6, 1, G, Y, 2, 2, Y, R},
    {"Xserve3,1", "Xserve", 3, 1, R, R, 2, 0, R, R},
    {"RackMac3,1", "RackMac", 3, 1, R, R, 0, 0, R, R},
    {"MacBookPro9,1", "MacBookPro", 9, 1, G, G, 2, 0, Y, R},
    {"MacBookPro8,3", "MacBookPro", 8, 3, R, R, 2, 0, Y, R},
    {"MacBookPro4,1", "MacBookPro", 4, 1, R, R, 0, 0, R, R},
    {"iMac17,1", "iMac", 17, 1, G, G, 2, 2, G, R},
    {"iMac16,2", "iMac", 16, 2, G, G, 2, 2, Y, R},
    {"iMac18,3", "iMac", 18, 3, G, G, 2, 2, G, G},
    {"iMac12,2", "iMac", 12, 2, R, R, 2, 0, Y, R},
    {"MacBook10,1", "MacBook", 10, 1, G, G, 2, 2, G, R},
    {"MacBook11,1", "MacBook", 11, 1, G, G, 2, 2, G, Y},
    {"MacBook7,1", "MacBook", 7, 1, R, R, 2, 0, Y, R},
    {"MACBOOKPRO15,2", "MACBOOKPRO", 15, 2, G, G, 2, 2, G, G},
    // Odd identifiers.
    {"", "", 0, 0, Y, R, 1, 1, R, R},
    {"14,1", "", 14, 1, Y, R, 1, 1, R, R},
    {"A1,", "A", 1, 0, Y, R, 1, 1, R, R},
    {"A1,2,3", "A", 1, 3, Y, R, 1, 1, R, R},
    {"A1x,2", "A", 1, 2, Y, R, 1, 1, R, R},
    {"MacBookPro 14,1", "MacBookPro ", 14, 1, Y, R, 1, 1, R, R},
    {",MacBookPro14,1", ",MacBookPro", 14, 1, Y, R, 1, 1, R, R},
    {"iMac", "iMac", 0, 0, R, R, 0, 0, R, R},
    {"PowerMac7,3", "PowerMac", 7, 3, Y, R, 1, 1, R, R},
    {"Mäc1,1", "Mäc", 1, 1, Y, R, 1, 1, R, R},
    {"MacBookPro99999999999999999999,1", "MacBookPro", std::numeric_limits<std::int64_t>::max(), 1, G, G, 2, 2, G, G},
};
}  // namespace

TEST_F(FeaturesTest, ModelTableJudgesEachIdentifier) {
  ASSERT_TRUE(Anzeigebalken_rot() && Anzeigebalken_gelb() && Anzeigebalken_grun());
  for (const ModelCase& c : kCases) {
    SCOPED_TRACE(std::string("identifier \"") + c.identifier + "\"");
    // TestModell reads this through the provider that SetUp installed.
    facts_->model = c.identifier;
    auto w = BuiltWindow();
    w->TestModell();
    w->TestHEVC();
    w->TestExterneGrafik();

    EXPECT_EQ(w->ModelType, c.type);
    EXPECT_EQ(w->ModelMajor, c.major);
    EXPECT_EQ(w->ModelMinor, c.minor);
    EXPECT_EQ(w->iModell->Text(), c.identifier);
    EXPECT_EQ(w->oModell->Image(), LightPicture(c.modelLight));
    EXPECT_EQ(w->oSiri->Image(), LightPicture(c.siriLight));
    EXPECT_EQ(w->TestFeaturesMacModel(), c.featureLevel);
    EXPECT_EQ(w->TestFeaturesMacModelAutoUnlock(), c.autoUnlockLevel);
    EXPECT_EQ(w->oHEVC->Image(), LightPicture(c.hevcLight));
    EXPECT_EQ(w->oExterneGrafik->Image(), LightPicture(c.externalGraphicsLight));
  }
}

// A known identifier logs one CheckModell checkpoint. The empty identifier also logs CheckModell
// 2, and the HEVC, graphics and level calls add no lines.
TEST_F(FeaturesTest, ModelTestLogsItsCheckpointsAndTheIdentifier) {
  struct Case {
    const char* identifier;
    std::vector<std::string> lines;
  } cases[] = {
      {"MacBookPro14,1", {"MainWindow.TestModell 1", "Mac Modell: MacBookPro14,1", "MainWindow.CheckModell 1"}},
      {"", {"MainWindow.TestModell 1", "Mac Modell: ", "MainWindow.CheckModell 1", "MainWindow.CheckModell 2"}},
  };
  for (const auto& c : cases) {
    facts_->model = c.identifier;
    auto w = BuiltWindow();
    log_.clear();
    w->TestModell();
    w->TestHEVC();
    w->TestExterneGrafik();
    w->TestFeaturesMacModel();
    w->TestFeaturesMacModelAutoUnlock();
    EXPECT_EQ(log_, c.lines) << c.identifier;
  }
}

// Before TestModell has run, the level lookups give 1 and the HEVC light is red. oModell stays
// null because only TestModell sets it.
TEST_F(FeaturesTest, TableLookupsBeforeTheModelTestTakeTheLastRow) {
  auto w = BuiltWindow();
  EXPECT_EQ(w->TestFeaturesMacModel(), 1);
  EXPECT_EQ(w->TestFeaturesMacModelAutoUnlock(), 1);
  w->TestHEVC();
  EXPECT_EQ(w->oHEVC->Image(), Anzeigebalken_rot());
  EXPECT_EQ(w->oModell->Image(), nullptr);
}
