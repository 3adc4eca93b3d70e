#pragma once
// The update feed: an RSS document whose items name a version and the page to download it from.
//
//   <rss version="2.0" xmlns:c="https://www.trusvel.de/xmlns/calvenor-update">
//     <channel><item>
//       <title>Calvenor 1.2</title>
//       <c:version>1.2.0</c:version>
//       <link>https://www.trusvel.de/calvenor/</link>
//     </item></channel>
//   </rss>
//
// The version element is found by its local name in any namespace.
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>

namespace UpdateFeed {

// A dotted version of decimal components, e.g. "1.10.2". Components are compared as numbers of
// any length; missing trailing components count as 0 ("1.2" equals "1.2.0").
class Version {
public:
  // nil for an empty text, a component that is not all digits, or more than 64 characters.
  static std::optional<Version> Parse(const std::string& text);
  const std::string& Text() const { return text_; }
  // <0, 0, >0 as a is older than, equal to or newer than b.
  static int Compare(const Version& a, const Version& b);

private:
  std::string text_;
  std::vector<std::string> components_;  // without leading zeros
};

struct Item {
  Version version;
  std::string link;  // https with a host
  std::string title;
};

struct ParseResult {
  bool ok = false;
  // Why the document was refused (German, for the user); empty when ok.
  std::string error;
  // Items with a valid version and download link, in document order.
  std::vector<Item> items;
  // Items that were skipped for a missing or invalid version or link.
  int skipped = 0;
};

// Parses a feed document. A document type declaration is refused (no entity expansion).
ParseResult Parse(const QByteArray& document);

// The item with the newest version (the first of equal ones); nil when there are none.
const Item* Newest(const std::vector<Item>& items);

}  // namespace UpdateFeed
