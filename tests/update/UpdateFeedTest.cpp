// Versions and feed documents of the update module.
#include <gtest/gtest.h>

#include "framework/Runtime.h"
#include "kit/UpdateModule/UpdateFeed.h"

using UpdateFeed::Version;

namespace {

// Compare returns 1, 0 or -1 and must be antisymmetric. Trailing zero components and leading zeros
// do not change a version, surrounding spaces are trimmed, and a 30-digit component is still
// compared digit-exactly.
TEST(Version, ComparesNumericallyPerComponent) {
  const struct {
    const char *a, *b;
    int order;
  } cases[] = {
      {"2.10", "2.9", 1},   {"1.0", "1.0.0", 0},   {"1.2.3", "1.2.3", 0}, {"1.02", "1.2", 0},
      {"0.9.9", "1", -1},   {" 3.1 ", "3.1", 0},   {"10", "9.99.99", 1},
      {"1.123456789012345678901234567890", "1.123456789012345678901234567889", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    auto a = Version::Parse(c.a), b = Version::Parse(c.b);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(Version::Compare(*a, *b), c.order);
    EXPECT_EQ(Version::Compare(*b, *a), -c.order);
  }
}

TEST(Version, RefusesWhatIsNotADottedNumber) {
  // Empty components, signs, letters, commas, prefixes and inner spaces are refused.
  for (const char* text : {"", "  ", "1.", ".1", "1..2", "1.2b", "-1", "1,2", "v1.2", "1 .2"})
    EXPECT_FALSE(Version::Parse(text)) << text;
  // The text length limit is 64 characters: 64 digits parse, 65 do not.
  EXPECT_FALSE(Version::Parse(std::string(65, '1')));
  EXPECT_TRUE(Version::Parse(std::string(64, '1')));
}

// An item counts only with a version element that is a direct child, here also under another
// namespace, and an https link, which is trimmed. The http, javascript, missing-link, "banana" and
// version-less items make the 5 skipped, and Newest then picks 2.1.
TEST(Feed, ReadsItemsWithVersionAndHttpsLink) {
  auto feed = UpdateFeed::Parse(R"(<?xml version="1.0"?>
<rss version="2.0" xmlns:c="https://www.trusvel.de/xmlns/calvenor-update" xmlns:o="urn:other">
 <channel><title>Calvenor</title><link>https://channel.example/</link>
  <item><title>A</title><c:version>1.9</c:version><link> https://example.org/1.9 </link></item>
  <item><o:version>2.1</o:version><link>https://example.org/2.1</link><description><version>9</version></description></item>
  <item><c:version>2.0</c:version><link>http://example.org/2.0</link></item>
  <item><c:version>3.0</c:version><link>javascript:alert(1)</link></item>
  <item><c:version>4.0</c:version></item>
  <item><c:version>banana</c:version><link>https://example.org/b</link></item>
  <item><link>https://example.org/none</link></item>
 </channel>
</rss>)");
  ASSERT_TRUE(feed.ok) << feed.error;
  ASSERT_EQ(feed.items.size(), 2u);
  EXPECT_EQ(feed.items[0].version.Text(), "1.9");
  EXPECT_EQ(feed.items[0].link, "https://example.org/1.9");
  EXPECT_EQ(feed.items[0].title, "A");
  EXPECT_EQ(feed.items[1].version.Text(), "2.1") << "a nested element does not count as the item's version";
  EXPECT_EQ(feed.skipped, 5);
  EXPECT_EQ(UpdateFeed::Newest(feed.items)->version.Text(), "2.1");
}

TEST(Feed, RefusesDocumentsThatAreNotAWellFormedFeed) {
  const struct {
    const char *document, *error;
  } cases[] = {
      {"", "Der Aktualisierungs-Feed ist fehlerhaft (Zeile 1)."},
      {"<html><body>Wartung</body></html>", "Der Aktualisierungs-Feed ist kein RSS-Dokument."},
      {"<rss><channel><item>\n<version>1</version>", "Der Aktualisierungs-Feed ist fehlerhaft (Zeile 2)."},
      {"<?xml version=\"1.0\"?>\n<!DOCTYPE rss [<!ENTITY v \"9.9\">]>\n<rss><channel><item>"
       "<version>&v;</version><link>https://example.org/</link></item></channel></rss>",
       "Der Aktualisierungs-Feed enthält eine Dokumenttyp-Deklaration."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    auto feed = UpdateFeed::Parse(c.document);
    EXPECT_FALSE(feed.ok);
    EXPECT_EQ(feed.error, c.error);
    EXPECT_TRUE(feed.items.empty());
  }
}

TEST(Feed, EmptyChannelIsReadButHasNoNewest) {
  // An empty channel still parses, and Newest of no items returns null.
  auto feed = UpdateFeed::Parse("<rss version=\"2.0\"><channel/></rss>");
  EXPECT_TRUE(feed.ok);
  EXPECT_EQ(UpdateFeed::Newest(feed.items), nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  // The runtime is initialised with the command line before googletest parses its own flags.
  Runtime::Init(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
