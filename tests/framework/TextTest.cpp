/*
 * Tests the Text helpers: WholeNumber, the case-insensitive Equals, BeginsWith and InStr, Trim,
 * and the number formats Format, Str and Hex.
 */
#include <gtest/gtest.h>

#include <limits>

#include "framework/Text.h"

using namespace Text;

// Unlike TextRules::WholeNumber, an exponent is read: "1e3" gives 1000, while "2e" with no
// exponent digits stops at the "e" and gives 2.
TEST(TextTest, WholeNumberReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    std::int64_t expected;
  } cases[] = {
      {"14,1", 14},        {"8", 8},           {"", 0},          {"MB 12", 0},       {",1", 0},
      {"&h6", 6},          {"&HfF", 255},      {"&h", 0},        {"&hg", 0},         {"  12 MB", 12},
      {"\t7", 7},          {"-3", -3},         {"+4", 4},        {"1536.7 MB", 1536}, {"-2.9", -2},
      {".5", 0},           {"1e3", 1000},       {"2e", 2},         {"007,2", 7},
      {"99999999999999999999999", std::numeric_limits<std::int64_t>::max()},
      {"-99999999999999999999999", std::numeric_limits<std::int64_t>::min()},
      {"&hFFFFFFFFFFFFFFFFFFFF", std::numeric_limits<std::int64_t>::max()},
  };
  for (const auto& c : cases) EXPECT_EQ(WholeNumber(c.text), c.expected) << '"' << c.text << '"';
  // A run of digits far beyond the range of a double still saturates.
  EXPECT_EQ(WholeNumber(std::string(400, '9')), std::numeric_limits<std::int64_t>::max());
}

TEST(TextTest, CaseIsIgnoredAndWhiteSpaceTrimmed) {
  EXPECT_TRUE(Equals("Macmini", "MacMini"));
  EXPECT_TRUE(Equals("XSERVE", "XServe"));
  EXPECT_FALSE(Equals("MacBookPro", "MacBook"));
  EXPECT_TRUE(BeginsWith("YES, really", "yes"));
  EXPECT_FALSE(BeginsWith("Ye", "yes"));
  // InStr gives a 1-based position, 0 when absent: 13 characters precede "ssd", so it is found at
  // 14.
  EXPECT_EQ(InStr("Medium Type: ssd", "SSD"), 14u);
  EXPECT_EQ(InStr("Medium Type: Solid State", "SSD"), 0u);
  EXPECT_EQ(Trim(" \t Mount Point: / \t\r"), "Mount Point: /");
  EXPECT_EQ(Trim(" \t "), "");
}

TEST(TextTest, NumberTexts) {
  EXPECT_EQ(Format(2.3, "0.0"), "2.3");
  EXPECT_EQ(Format(14.4, "0"), "14");
  // -0.04 rounded to one decimal prints as "0.0", with no minus sign.
  EXPECT_EQ(Format(-0.04, "0.0"), "0.0");
  EXPECT_EQ(Str(-12), "-12");
  EXPECT_EQ(Hex(0x10B282DC), "10B282DC");
  // Hex prints without leading zeros, and -1 shows all 64 bits as sixteen F digits.
  EXPECT_EQ(Hex(-1), "FFFFFFFFFFFFFFFF");
}
