/*
 * Tests the TextRules helpers: WholeNumber, which reads a leading whole number, clamps it to the
 * int64 range and gives 0 when none is found, plus the case-insensitive comparisons and Trim.
 */
#include <gtest/gtest.h>

#include <limits>

#include "check/TextRules.h"

using namespace TextRules;

// Leading blanks and a sign are allowed, "&h" starts a hexadecimal number, and reading stops at
// the first other character, so "-2.9" truncates to -2. Unlike Text::WholeNumber, "1e3" stops at
// the "e" and gives 1.
TEST(TextRules, WholeNumberReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    std::int64_t expected;
  } cases[] = {
      {"14,1", 14},        {"8", 8},           {"", 0},          {"MB 12", 0},       {",1", 0},
      {"&h6", 6},          {"&HfF", 255},      {"&h", 0},        {"&hg", 0},         {"  12 MB", 12},
      {"\t7", 7},          {"-3", -3},         {"+4", 4},        {"1536.7 MB", 1536}, {"-2.9", -2},
      {".5", 0},           {"1e3", 1},         {"007,2", 7},
      {"99999999999999999999999", std::numeric_limits<std::int64_t>::max()},
      {"-99999999999999999999999", std::numeric_limits<std::int64_t>::min()},
      {"&hFFFFFFFFFFFFFFFFFFFF", std::numeric_limits<std::int64_t>::max()},
  };
  for (const auto& c : cases) EXPECT_EQ(WholeNumber(c.text), c.expected) << '"' << c.text << '"';
  // A run of digits far beyond the range of a double still saturates.
  EXPECT_EQ(WholeNumber(std::string(400, '9')), std::numeric_limits<std::int64_t>::max());
}

TEST(TextRules, CaseIsIgnoredAndWhiteSpaceTrimmed) {
  EXPECT_TRUE(EqualsNoCase("Macmini", "MacMini"));
  EXPECT_TRUE(EqualsNoCase("XSERVE", "XServe"));
  EXPECT_FALSE(EqualsNoCase("MacBookPro", "MacBook"));
  EXPECT_TRUE(StartsWithNoCase("YES, really", "yes"));
  EXPECT_FALSE(StartsWithNoCase("Ye", "yes"));
  EXPECT_TRUE(ContainsNoCase("Medium Type: ssd", "SSD"));
  EXPECT_FALSE(ContainsNoCase("Medium Type: Solid State", "SSD"));
  // Trim strips spaces, tabs and CR at both ends; text made only of these becomes empty.
  EXPECT_EQ(Trim(" \t Mount Point: / \t\r"), "Mount Point: /");
  EXPECT_EQ(Trim(" \t "), "");
}
