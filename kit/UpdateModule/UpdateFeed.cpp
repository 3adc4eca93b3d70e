/*
 * Parses the update feed with a streaming XML reader and compares dotted versions. Parse walks the
 * tokens once: it refuses a DTD, requires the first element to be rss, and hands each unnamespaced
 * item to ReadItem. ReadItem keeps an item only if it has a valid version and an https link with a
 * host. Newest then uses Compare to pick the highest version among the kept items.
 */
#include "kit/UpdateModule/UpdateFeed.h"

#include <QUrl>
#include <QXmlStreamReader>

namespace UpdateFeed {

std::optional<Version> Version::Parse(const std::string& text) {
  // Surrounding spaces, tabs and line breaks are trimmed, and text of whitespace alone is refused.
  auto begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return std::nullopt;
  auto end = text.find_last_not_of(" \t\r\n");
  std::string trimmed = text.substr(begin, end - begin + 1);
  // The 64-character limit applies after trimming.
  if (trimmed.size() > 64) return std::nullopt;

  Version v;
  v.text_ = trimmed;
  std::size_t start = 0;
  while (true) {
    auto dot = trimmed.find('.', start);
    std::string part = trimmed.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    // Empty parts refuse leading, trailing or doubled dots, as in "1..2" or "1.".
    if (part.empty()) return std::nullopt;
    for (char c : part)
      if (c < '0' || c > '9') return std::nullopt;
    auto nonZero = part.find_first_not_of('0');
    // Leading zeros are stripped so that length, then digits, order numbers of any size. "007"
    // becomes "7", and "000" becomes "0".
    v.components_.push_back(nonZero == std::string::npos ? "0" : part.substr(nonZero));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return v;
}

int Version::Compare(const Version& a, const Version& b) {
  static const std::string zero = "0";
  auto n = std::max(a.components_.size(), b.components_.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto& x = i < a.components_.size() ? a.components_[i] : zero;
    const auto& y = i < b.components_.size() ? b.components_[i] : zero;
    // The longer component is the larger number, so "10" beats "9". Equal lengths compare digit by
    // digit, so "12" beats "11".
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    if (int c = x.compare(y)) return c < 0 ? -1 : 1;
  }
  return 0;
}

namespace {

bool IsDownloadLink(const QString& text) {
  QUrl url(text.trimmed(), QUrl::StrictMode);
  return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

// Reads one <item> whose start tag was just read; leaves the reader after its end tag.
void ReadItem(QXmlStreamReader& xml, ParseResult& result) {
  std::optional<Version> version;
  QString link, title;
  bool haveVersion = false;
  while (xml.readNextStartElement()) {
    const bool plain = xml.namespaceUri().isEmpty();
    // version matches in any namespace. link and title match only without one, so a namespaced
    // link is skipped.
    if (xml.name() == QLatin1String("version")) {
      haveVersion = true;
      version = Version::Parse(xml.readElementText(QXmlStreamReader::SkipChildElements).toStdString());
    } else if (plain && xml.name() == QLatin1String("link")) {
      link = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
    } else if (plain && xml.name() == QLatin1String("title")) {
      title = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
    } else {
      xml.skipCurrentElement();
    }
  }
  // After a reader error the item is neither kept nor counted as skipped, and Parse reports the
  // error.
  if (xml.hasError()) return;
  if (haveVersion && version && IsDownloadLink(link))
    result.items.push_back({*version, link.toStdString(), title.toStdString()});
  else
    ++result.skipped;
}

}  // namespace

ParseResult Parse(const QByteArray& document) {
  ParseResult result;
  QXmlStreamReader xml(document);
  bool sawRoot = false;
  while (!xml.atEnd()) {
    auto token = xml.readNext();
    // Stopping at the DTD token means no declared entity is ever expanded.
    if (token == QXmlStreamReader::DTD) {
      result.error = "Der Aktualisierungs-Feed enthält eine Dokumenttyp-Deklaration.";
      result.items.clear();
      return result;
    }
    if (token != QXmlStreamReader::StartElement) continue;
    if (!sawRoot) {
      sawRoot = true;
      // Only the local name is checked, so a namespaced rss root is accepted.
      if (xml.name() != QLatin1String("rss")) {
        result.error = "Der Aktualisierungs-Feed ist kein RSS-Dokument.";
        return result;
      }
      continue;
    }
    // Items are picked up at any depth below the root, not only inside channel.
    if (xml.name() == QLatin1String("item") && xml.namespaceUri().isEmpty()) ReadItem(xml, result);
  }
  // A document with no element at all also fails here, and the message names the line the reader
  // reached.
  if (xml.hasError() || !sawRoot) {
    result.error = "Der Aktualisierungs-Feed ist fehlerhaft (Zeile " + std::to_string(xml.lineNumber()) + ").";
    result.items.clear();
    return result;
  }
  result.ok = true;
  return result;
}

const Item* Newest(const std::vector<Item>& items) {
  const Item* best = nullptr;
  for (const auto& item : items)
    if (!best || Version::Compare(item.version, best->version) > 0) best = &item;
  return best;
}

}  // namespace UpdateFeed
