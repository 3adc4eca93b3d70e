/*
 * Turns RTF, or plain text, into styled paragraphs and writes them into a Qt text document.
 * ReadRtf sends plain text to ReadPlain and RTF to Reader, which walks the input once. Reader
 * keeps a stack of GroupState, copied on each '{' and popped on each '}', so formatting set inside
 * a group ends with it. Control words change that state or the document-wide font and colour
 * tables. Text bytes wait in a buffer until the next control word, group edge or emitted
 * character, are then decoded in the current code page, and are appended as runs; a run whose
 * style matches the one before it is merged into it. ApplyRtf turns the result into blocks and
 * character formats.
 */
#include "framework/RtfReader.h"

#include <QBrush>
#include <QColor>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <unordered_map>

std::string StyledParagraph::Text() const {
  std::string out;
  for (const auto& r : runs) out += r.text;
  return out;
}

// Example: paragraphs "A", an empty one, then "B" give "A\n\nB"; no document gives "".
std::string StyledDocument::PlainText() const {
  std::string out;
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    if (i) out += "\n";
    out += paragraphs[i].Text();
  }
  return out;
}

namespace {

// Groups nested deeper than this share the state of the deepest one kept.
constexpr std::size_t kMaxDepth = 256;
// Control words are at most 32 letters; longer ones are read whole but not recognised.
constexpr std::size_t kMaxWordLength = 32;
// Font and colour tables hold at most this many entries.
constexpr std::size_t kMaxTableEntries = 4096;
// The default code page is decoded by the local table and never through a Qt decoder.
constexpr int kDefaultCodePage = 1252;
constexpr char32_t kReplacement = 0xFFFD;

// Surrogates and values past 0x10FFFF become U+FFFD, so the output is always well-formed UTF-8.
// Example: U+00E9 takes the two-byte branch, 0xC0|(0xE9>>6) = 0xC3 and 0x80|(0xE9&0x3F) = 0xA9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c >= 0xD800 && c <= 0xDFFF) c = kReplacement;
  if (c > 0x10FFFF) c = kReplacement;
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

// Windows-1252, the default: Latin-1 apart from 0x80..0x9F.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Bytes outside 0x80..0x9F keep their value as the code point, so 0xE9 becomes U+00E9.
void DecodeCp1252(std::string_view bytes, std::string& out) {
  for (unsigned char b : bytes) {
    if (b >= 0x80 && b <= 0x9F) AppendUtf8(out, kCp1252High[b - 0x80]);
    else AppendUtf8(out, b);
  }
}

// The converter name of an RTF code page, or null for one we do not know.
const char* CodePageName(int cp) {
  switch (cp) {
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 852: return "IBM852";
    case 866: return "IBM866";
    case 874: return "windows-874";
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    case 1250: return "windows-1250";
    case 1251: return "windows-1251";
    case 1253: return "windows-1253";
    case 1254: return "windows-1254";
    case 1255: return "windows-1255";
    case 1256: return "windows-1256";
    case 1257: return "windows-1257";
    case 1258: return "windows-1258";
    case 10000: return "macintosh";
    case 28591: return "ISO-8859-1";
    case 65001: return "UTF-8";
    default: return nullptr;
  }
}

// Decodes bytes of one code page into UTF-8; code pages we cannot decode read as 1252.
class Decoder {
public:
  // The decoder of the last code page used is kept and rebuilt only when the code page changes. It
  // is stateless, so each call decodes its bytes on their own. A code page with no name, or one Qt
  // cannot convert, leaves the decoder invalid and falls back to 1252.
  void Decode(std::string_view bytes, int cp, std::string& out) {
    if (bytes.empty()) return;
    if (cp != kDefaultCodePage) {
      if (cp != cp_) {
        cp_ = cp;
        const char* name = CodePageName(cp);
        decoder_ = name ? QStringDecoder(name, QStringConverter::Flag::Stateless) : QStringDecoder();
      }
      if (decoder_.isValid()) {
        QString s = decoder_.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
        out += s.toStdString();
        return;
      }
    }
    DecodeCp1252(bytes, out);
  }

private:
  // Starts at 0, a value no caller passes, so the first code page other than 1252 always builds a
  // decoder.
  int cp_ = 0;
  QStringDecoder decoder_;
};

// The code page of a font's \fcharset; 0 for "the document's".
int CharsetCodePage(int charset) {
  // Any charset not listed, including 0, gives 0, and its font then uses the document's code page.
  switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    default: return 0;
  }
}

enum class Destination { Text, FontTable, ColorTable };

// Each '{' pushes a copy of the enclosing group's state, so a group inherits its parent's
// formatting and the matching '}' restores the parent simply by popping.
struct GroupState {
  bool bold = false, italic = false, underline = false;
  int halfPoints = 0;  // 0: the default size
  int colorIndex = 0;  // 0: the default colour
  int fontIndex = -1;  // -1: the default font
  ParagraphAlignment alignment = ParagraphAlignment::Left;
  int spaceBeforeTwips = 0, spaceAfterTwips = 0;
  int uc = 1;         // fallback characters after \uN
  bool skip = false;  // inside a destination whose text is not shown
  Destination dest = Destination::Text;
};

struct FontEntry {
  std::string name;
  int codePage = 0;  // 0: the document's
};

struct ColorEntry {
  // True for an entry that had no \red, \green or \blue, such as the empty first entry of most
  // colour tables; runs using it keep the default colour.
  bool isDefault = true;
  std::uint32_t rgb = 0;
};

const std::unordered_map<std::string_view, char32_t>& SpecialCharacters() {
  // Each entry is emitted as one character of the current paragraph; "line" gives U+2028 there and
  // does not start a new paragraph.
  static const std::unordered_map<std::string_view, char32_t> m = {
      {"tab", U'\t'},      {"line", 0x2028},      {"emdash", 0x2014},    {"endash", 0x2013},
      {"bullet", 0x2022},  {"lquote", 0x2018},    {"rquote", 0x2019},    {"ldblquote", 0x201C},
      {"rdblquote", 0x201D}, {"emspace", 0x2003}, {"enspace", 0x2002},   {"qmspace", 0x2005},
      {"zwj", 0x200D},     {"zwnj", 0x200C},      {"ltrmark", 0x200E},   {"rtlmark", 0x200F},
      {"zwbo", 0x200B},
  };
  return m;
}

// Destinations whose contents are not part of the document's text.
bool IsSkippedDestination(std::string_view w) {
  // Matched by exact, case-sensitive comparison.
  static const char* const kSkipped[] = {
      "stylesheet", "info", "pict", "object", "objdata", "objclass", "objname", "header",
      "headerl", "headerr", "headerf", "footer", "footerl", "footerr", "footerf", "footnote",
      "annotation", "atnid", "atnauthor", "atndate", "fldinst", "listtable", "listoverridetable",
      "revtbl", "rsidtbl", "xmlnstbl", "filetbl", "pgdsctbl", "nonshppict", "shpinst", "themedata",
      "colorschememapping", "latentstyles", "datastore", "generator", "private", "template",
      "bkmkstart", "bkmkend", "txe", "xe", "tc", "rxe", "docvar", "mmathPr", "userprops",
      "operator", "comment", "title", "subject", "author", "keywords", "doccomm", "company",
      "creatim", "revtim", "printim", "buptim", "fchars", "lchars", "pntxta", "pntxtb", "ftnsep",
      "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn", "passwordhash", "protusertbl",
      "wgrffmtfilter", "blipuid", "panose", "falt", "fname", "fontemb", "fontfile", "ud"};
  for (const char* s : kSkipped)
    if (w == s) return true;
  return false;
}

class Reader {
public:
  explicit Reader(std::string_view in) : in_(in) {}

  // The first state is a base that is never popped. Size 1 after a '}' means the document's own
  // group has closed, and input after it is not read. Raw CR and LF are not text in RTF. At the
  // end, buffered bytes and a lone high surrogate are written out, and an open paragraph is kept
  // only if it has text. Example: "{\rtf1 a\par}" gives one paragraph, "a".
  StyledDocument Run() {
    stack_.push_back(GroupState{});
    while (pos_ < in_.size() && !full_) {
      char c = in_[pos_];
      if (c == '{') {
        ++pos_;
        EnterGroup();
      } else if (c == '}') {
        ++pos_;
        if (LeaveGroup()) break;  // the document's outermost group has ended
      } else if (c == '\\') {
        Control();
      } else {
        ++pos_;
        if (c == '\r' || c == '\n') continue;
        TextByte(static_cast<unsigned char>(c));
      }
    }
    FlushBytes();
    ResolveSurrogate();
    if (!para_.runs.empty()) CloseParagraph();
    return std::move(doc_);
  }

private:
  GroupState& St() { return stack_.back(); }

  // ------------------------------------------------------------ groups

  void EnterGroup() {
    FlushBytes();
    ucSkip_ = 0;
    // Past the limit, the group is only counted, and the matching '}' is absorbed by that count;
    // formatting inside it changes the deepest state kept.
    if (stack_.size() >= kMaxDepth) {
      ++overflow_;
      return;
    }
    stack_.push_back(stack_.back());
  }

  // True when the outermost group has closed.
  bool LeaveGroup() {
    FlushBytes();
    ucSkip_ = 0;
    if (overflow_ > 0) {
      --overflow_;
      return false;
    }
    // The base state stays, so stray closing braces cannot empty the stack.
    if (stack_.size() <= 1) return false;  // a stray closing brace
    // A font entry ends with its group (when its name lacks the closing semicolon).
    if (St().dest == Destination::FontTable && fontNumber_ >= 0 && stack_.size() <= fontEntryDepth_)
      CommitFont();
    stack_.pop_back();
    return stack_.size() == 1;
  }

  // ------------------------------------------------------------ tokens

  void Control() {
    // pos_ is at the backslash.
    if (pos_ + 1 >= in_.size()) {
      pos_ = in_.size();
      return;
    }
    // A control word is letters, then an optional parameter, then one optional space, which is
    // consumed. Example: "\fs24 x" gives word "fs", parameter 24, and "x" as the next text. A '-'
    // counts as a sign only when a digit follows it.
    char c = in_[pos_ + 1];
    if (IsLetter(c)) {
      std::size_t start = pos_ + 1, end = start;
      while (end < in_.size() && IsLetter(in_[end])) ++end;
      std::string_view word = in_.substr(start, end - start);
      pos_ = end;
      bool hasParam = false;
      long long param = 0;
      bool negative = false;
      if (pos_ + 1 < in_.size() && in_[pos_] == '-' && IsDigit(in_[pos_ + 1])) {
        negative = true;
        ++pos_;
      }
      while (pos_ < in_.size() && IsDigit(in_[pos_])) {
        hasParam = true;
        // Digits stop adding once the value reaches INT_MAX. The value before the multiply is
        // below INT_MAX, so the long long never overflows and the result is clamped just below.
        if (param < INT_MAX) param = param * 10 + (in_[pos_] - '0');
        ++pos_;
      }
      if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
      int value = int(std::min<long long>(param, INT_MAX));
      if (negative) value = -value;
      // An over-long word becomes empty and so matches no known word. It is still passed on, so it
      // still counts as one fallback character.
      if (word.size() > kMaxWordLength) word = std::string_view();
      Word(word, hasParam, value);
      return;
    }
    // Any other character after the backslash is a control symbol, two bytes in all.
    pos_ += 2;
    if (c == '\'') {
      int hi = pos_ < in_.size() ? HexValue(in_[pos_]) : -1;
      int lo = pos_ + 1 < in_.size() ? HexValue(in_[pos_ + 1]) : -1;
      // A malformed \' emits nothing, and one valid hex digit after it is consumed.
      if (hi < 0 || lo < 0) {
        if (hi >= 0) ++pos_;
        return;
      }
      pos_ += 2;
      if (ucSkip_ > 0) {
        --ucSkip_;
        return;
      }
      HexByte(static_cast<unsigned char>(hi * 16 + lo));
      return;
    }
    Symbol(c);
  }

  void Symbol(char c) {
    // Only the current group is marked, so skipping ends with that group's '}'. This does not use
    // up a fallback character.
    if (c == '*') {
      // Marks a destination we may ignore; we know none of the starred ones.
      FlushBytes();
      St().skip = true;
      return;
    }
    if (ucSkip_ > 0) {
      --ucSkip_;
      return;
    }
    switch (c) {
      case '\\':
      case '{':
      case '}': TextByte(static_cast<unsigned char>(c)); break;
      case '~': Emit(0x00A0); break;
      case '_': Emit(0x2011); break;
      // A backslash followed by a line break is a paragraph break, the same as \par.
      case '\n':
      case '\r':
        if (IsText()) {
          FlushBytes();
          CloseParagraph();
        }
        break;
      default: break;  // \- optional hyphen, \| \: and unknown symbols
    }
  }

  void Word(std::string_view w, bool hasParam, int param) {
    if (w == "bin") {
      // Binary data: never text, skipped whole (as far as the input goes).
      FlushBytes();
      std::size_t n = hasParam && param > 0 ? std::size_t(param) : 0;
      pos_ += std::min(n, in_.size() - pos_);
      return;
    }
    // A whole control word counts as one fallback character.
    if (ucSkip_ > 0) {
      --ucSkip_;
      return;
    }
    FlushBytes();
    GroupState& s = St();
    if (w == "rtf") return;
    if (w == "fonttbl") {
      s.dest = Destination::FontTable;
      fontNumber_ = -1;
      fontName_.clear();
      return;
    }
    if (w == "colortbl") {
      s.dest = Destination::ColorTable;
      ResetColorComponents();
      return;
    }
    if (IsSkippedDestination(w)) {
      s.skip = true;
      return;
    }
    // Document-wide settings, wherever they stand.
    if (w == "ansi") { docCodePage_ = 1252; return; }
    if (w == "mac") { docCodePage_ = 10000; return; }
    if (w == "pc") { docCodePage_ = 437; return; }
    if (w == "pca") { docCodePage_ = 850; return; }
    if (w == "ansicpg") {
      if (hasParam && param > 0) docCodePage_ = param;
      return;
    }
    if (w == "deff") {
      if (hasParam) defaultFont_ = param;
      return;
    }
    if (w == "uc") {
      s.uc = std::clamp(hasParam ? param : 1, 0, 255);
      return;
    }
    if (s.skip) return;

    if (s.dest == Destination::FontTable) {
      // A new \f commits the entry before it, and the current depth is recorded so that leaving
      // this group, or one around it, ends the entry.
      if (w == "f" && hasParam) {
        CommitFont();
        fontNumber_ = param;
        fontEntryDepth_ = stack_.size();
      } else if (w == "fcharset" && hasParam) {
        fontCodePage_ = CharsetCodePage(param);
      } else if (w == "cpg" && hasParam) {
        fontCodePage_ = param;
      }
      return;
    }
    if (s.dest == Destination::ColorTable) {
      // A missing parameter counts as 0; values are clamped to 0..255.
      int v = std::clamp(hasParam ? param : 0, 0, 255);
      if (w == "red") { red_ = v; colorSet_ = true; }
      else if (w == "green") { green_ = v; colorSet_ = true; }
      else if (w == "blue") { blue_ = v; colorSet_ = true; }
      return;
    }

    // Text of the document.
    if (w == "par" || w == "sect" || w == "page") { CloseParagraph(); return; }
    if (w == "u") {
      if (!hasParam) return;
      long cp = param;
      if (cp < 0) cp += 65536;
      Unicode(cp < 0 ? kReplacement : char32_t(cp));
      ucSkip_ = s.uc;
      return;
    }
    auto special = SpecialCharacters().find(w);
    if (special != SpecialCharacters().end()) { Emit(special->second); return; }

    // "\b" and "\b1" turn bold on, "\b0" turns it off.
    bool on = !hasParam || param != 0;
    if (w == "b") s.bold = on;
    else if (w == "i") s.italic = on;
    else if (w == "ul" || w == "uld" || w == "uldb" || w == "uldash" || w == "uldashd" || w == "uldashdd" ||
             w == "ulw" || w == "ulwave" || w == "ulth" || w == "ulthd" || w == "ulhwave" || w == "ulldash" ||
             w == "ulthdash" || w == "ulthldash" || w == "ululdbwave" || w == "ulthdashd" || w == "ulthdashdd")
      s.underline = on;
    else if (w == "ulnone") s.underline = false;
    else if (w == "fs") { if (hasParam && param > 0) s.halfPoints = std::min(param, 3276); }
    else if (w == "cf") s.colorIndex = hasParam ? std::max(param, 0) : 0;
    else if (w == "f") { if (hasParam) s.fontIndex = param; }
    else if (w == "plain") {
      s.bold = s.italic = s.underline = false;
      s.halfPoints = 0;
      s.colorIndex = 0;
      s.fontIndex = -1;
    } else if (w == "pard") {
      s.alignment = ParagraphAlignment::Left;
      s.spaceBeforeTwips = s.spaceAfterTwips = 0;
    } else if (w == "ql") s.alignment = ParagraphAlignment::Left;
    else if (w == "qc") s.alignment = ParagraphAlignment::Center;
    else if (w == "qr") s.alignment = ParagraphAlignment::Right;
    else if (w == "qj") s.alignment = ParagraphAlignment::Justified;
    else if (w == "sb") s.spaceBeforeTwips = std::clamp(hasParam ? param : 0, 0, 31680);
    else if (w == "sa") s.spaceAfterTwips = std::clamp(hasParam ? param : 0, 0, 31680);
    // Everything else is formatting we do not show.
  }

  // ------------------------------------------------------------ text

  bool IsText() { return !St().skip && St().dest == Destination::Text; }

  // Literal text and the escaped \\, \{ and \} arrive here. In the font table the bytes form the
  // font name up to ';'; in the colour table ';' ends an entry. Other control characters are
  // dropped; the rest wait in the buffer for decoding.
  void TextByte(unsigned char b) {
    if (ucSkip_ > 0) {
      --ucSkip_;
      return;
    }
    GroupState& s = St();
    if (s.skip) return;
    if (s.dest == Destination::FontTable) {
      if (b == ';') CommitFont();
      else if (fontName_.size() < 256) fontName_ += char(b);
      return;
    }
    if (s.dest == Destination::ColorTable) {
      if (b == ';') CommitColor();
      return;
    }
    if (b == '\t') {
      Emit(U'\t');
      return;
    }
    if (b < 0x20) return;
    bytes_ += char(b);
  }

  // Unlike literal text, hex bytes below 0x20 are kept, and in the colour table they are ignored.
  void HexByte(unsigned char b) {
    GroupState& s = St();
    if (s.skip) return;
    if (s.dest == Destination::Text) {
      bytes_ += char(b);
    } else if (s.dest == Destination::FontTable && fontName_.size() < 256) {
      fontName_ += char(b);
    }
  }

  void Unicode(char32_t c) {
    if (!IsText()) return;
    if (c < 0x20 && c != U'\t') return;
    if (c >= 0xD800 && c <= 0xDBFF) {
      ResolveSurrogate();
      highSurrogate_ = c;
      return;
    }
    if (c >= 0xDC00 && c <= 0xDFFF) {
      if (highSurrogate_) {
        char32_t full = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (c - 0xDC00);
        highSurrogate_ = 0;
        Emit(full);
      } else {
        Emit(kReplacement);
      }
      return;
    }
    Emit(c);
  }

  void Emit(char32_t c) {
    if (!IsText()) return;
    // Flushed first, so bytes read before this character come before it in the output.
    FlushBytes();
    ResolveSurrogate();
    std::string utf8;
    AppendUtf8(utf8, c);
    Append(utf8);
  }

  // A high surrogate not followed by its low half.
  void ResolveSurrogate() {
    if (!highSurrogate_) return;
    highSurrogate_ = 0;
    std::string utf8;
    AppendUtf8(utf8, kReplacement);
    Append(utf8);
  }

  // The whole buffer is decoded with the code page now in effect. Any control word or group edge
  // flushes first, so the buffer never spans two fonts or styles.
  void FlushBytes() {
    if (bytes_.empty()) return;
    std::string utf8;
    decoder_.Decode(bytes_, CurrentCodePage(), utf8);
    bytes_.clear();
    ResolveSurrogate();
    Append(utf8);
  }

  // The current font, or \deff when the group names none, decides the code page when the font
  // table gave it one; otherwise the document's code page applies. Example: a font with
  // \fcharset204 makes its text read as 1251.
  int CurrentCodePage() {
    int index = St().fontIndex >= 0 ? St().fontIndex : defaultFont_;
    auto it = fonts_.find(index);
    if (it != fonts_.end() && it->second.codePage > 0) return it->second.codePage;
    return docCodePage_;
  }

  void Append(std::string utf8) {
    if (utf8.empty() || full_) return;
    // utf8[keep] is the first byte cut; while it is a continuation byte, keep moves back to a lead
    // byte. Example: with 1 byte of room, "é" (C3 A9) gives keep 0, and nothing is appended.
    if (utf8.size() > kRtfMaxTextBytes - textBytes_) {
      // Keep what fits, cut at a character boundary.
      std::size_t keep = kRtfMaxTextBytes - textBytes_;
      while (keep > 0 && (static_cast<unsigned char>(utf8[keep]) & 0xC0) == 0x80) --keep;
      utf8.resize(keep);
      full_ = true;
      if (utf8.empty()) return;
    }
    textBytes_ += utf8.size();
    const GroupState& s = St();
    StyledRun run;
    run.bold = s.bold;
    run.italic = s.italic;
    run.underline = s.underline;
    run.size = s.halfPoints / 2.0;
    // Colour index 0, an index past the table, or an entry without components all leave the run in
    // the default colour.
    if (s.colorIndex > 0 && std::size_t(s.colorIndex) < colors_.size() && !colors_[s.colorIndex].isDefault) {
      run.hasColor = true;
      run.color = colors_[s.colorIndex].rgb;
    }
    auto font = fonts_.find(s.fontIndex >= 0 ? s.fontIndex : defaultFont_);
    if (font != fonts_.end()) run.font = font->second.name;
    if (!para_.runs.empty() && para_.runs.back().SameStyle(run)) {
      para_.runs.back().text += utf8;
    } else {
      run.text = utf8;
      para_.runs.push_back(std::move(run));
    }
  }

  // Alignment and spacing come from the group state at the moment of closing, so a \qc anywhere
  // before \par applies to the whole paragraph. Twips become points by dividing by 20: \sb240
  // gives 12.
  void CloseParagraph() {
    ResolveSurrogate();
    if (doc_.paragraphs.size() >= kRtfMaxParagraphs) {
      full_ = true;
      return;
    }
    const GroupState& s = St();
    para_.alignment = s.alignment;
    para_.spaceBefore = s.spaceBeforeTwips / 20.0;
    para_.spaceAfter = s.spaceAfterTwips / 20.0;
    doc_.paragraphs.push_back(std::move(para_));
    para_ = StyledParagraph{};
    // Reaching the limit stops Run, so text after the last allowed paragraph is not read.
    if (doc_.paragraphs.size() >= kRtfMaxParagraphs) full_ = true;
  }

  // ------------------------------------------------------------ tables

  void CommitFont() {
    // Without a \f number the name is dropped, but the buffers below are still cleared. A later
    // entry with the same number replaces the earlier one.
    if (fontNumber_ >= 0 && fonts_.size() < kMaxTableEntries) {
      std::string name;
      decoder_.Decode(fontName_, fontCodePage_ > 0 ? fontCodePage_ : docCodePage_, name);
      auto first = name.find_first_not_of(' ');
      auto last = name.find_last_not_of(' ');
      // Spaces on both ends are trimmed; a name of spaces only becomes empty.
      name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
      fonts_[fontNumber_] = FontEntry{name, fontCodePage_};
    }
    fontNumber_ = -1;
    fontCodePage_ = 0;
    fontName_.clear();
  }

  void ResetColorComponents() {
    red_ = green_ = blue_ = 0;
    colorSet_ = false;
  }

  // Each ';' adds an entry, so entries are numbered as \cf counts them. Example:
  // "{\colortbl;\red255\green128\blue0;}" gives a default entry 0 and entry 1 = 0xFF8000.
  void CommitColor() {
    if (colors_.size() < kMaxTableEntries)
      colors_.push_back(ColorEntry{!colorSet_, std::uint32_t(red_ << 16 | green_ << 8 | blue_)});
    ResetColorComponents();
  }

  // ------------------------------------------------------------ helpers

  static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  static int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  std::string_view in_;
  std::size_t pos_ = 0;
  std::vector<GroupState> stack_;
  std::size_t overflow_ = 0;
  int ucSkip_ = 0;
  char32_t highSurrogate_ = 0;
  std::string bytes_;  // text bytes not yet decoded, all in one code page and style
  Decoder decoder_;

  int docCodePage_ = kDefaultCodePage;
  int defaultFont_ = -1;
  std::unordered_map<int, FontEntry> fonts_;
  int fontNumber_ = -1, fontCodePage_ = 0;
  std::size_t fontEntryDepth_ = 0;
  std::string fontName_;
  std::vector<ColorEntry> colors_;
  int red_ = 0, green_ = 0, blue_ = 0;
  bool colorSet_ = false;

  StyledParagraph para_;
  StyledDocument doc_;
  std::size_t textBytes_ = 0;
  bool full_ = false;  // a limit on the output was reached: the rest is not read
};

// Leading whitespace is allowed; the "{\rtf" prefix must match exactly, in lower case.
bool IsRtf(std::string_view text) {
  std::size_t i = text.find_first_not_of(" \t\r\n");
  return i != std::string_view::npos && text.substr(i, 5) == "{\\rtf";
}

// Text that is not RTF: one paragraph per line.
StyledDocument ReadPlain(std::string_view text) {
  // Truncated to the same byte limit as RTF output. CRLF and lone CR both become LF, and one final
  // line break is dropped. Example: "a\r\n\r\nb\n" gives paragraphs "a", an empty one, and "b".
  // Runs carry the default style.
  text = text.substr(0, kRtfMaxTextBytes);
  QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
  s.replace("\r\n", "\n");
  s.replace('\r', '\n');
  StyledDocument doc;
  if (s.endsWith('\n')) s.chop(1);
  if (s.isEmpty()) return doc;
  for (const QString& line : s.split('\n')) {
    if (doc.paragraphs.size() >= kRtfMaxParagraphs) break;
    StyledParagraph p;
    if (!line.isEmpty()) {
      StyledRun r;
      r.text = line.toStdString();
      p.runs.push_back(std::move(r));
    }
    doc.paragraphs.push_back(std::move(p));
  }
  return doc;
}

}  // namespace

StyledDocument ReadRtf(std::string_view rtf) {
  try {
    if (!IsRtf(rtf)) return ReadPlain(rtf);
    return Reader(rtf).Run();
  } catch (...) {
    // Only allocation can fail in there; show nothing rather than let it escape.
    return StyledDocument{};
  }
}

// The first paragraph reuses the block that the cleared document already has, so the document ends
// with one block per paragraph, and with a single empty block for no paragraphs. Style fields left
// unset in a run use the document's defaults.
void ApplyRtf(QTextDocument& doc, const StyledDocument& styled) {
  doc.clear();
  QTextCursor cursor(&doc);
  cursor.beginEditBlock();
  bool first = true;
  for (const auto& para : styled.paragraphs) {
    QTextBlockFormat block;
    switch (para.alignment) {
      case ParagraphAlignment::Left: block.setAlignment(Qt::AlignLeft); break;
      case ParagraphAlignment::Center: block.setAlignment(Qt::AlignHCenter); break;
      case ParagraphAlignment::Right: block.setAlignment(Qt::AlignRight); break;
      case ParagraphAlignment::Justified: block.setAlignment(Qt::AlignJustify); break;
    }
    block.setTopMargin(para.spaceBefore);
    block.setBottomMargin(para.spaceAfter);
    if (first) cursor.setBlockFormat(block);
    else cursor.insertBlock(block, QTextCharFormat());
    first = false;
    for (const auto& run : para.runs) {
      QTextCharFormat f;
      if (run.bold) f.setFontWeight(QFont::Bold);
      if (run.italic) f.setFontItalic(true);
      if (run.underline) f.setFontUnderline(true);
      if (run.size > 0) f.setFontPointSize(run.size);
      if (run.hasColor)
        f.setForeground(QColor((run.color >> 16) & 0xFF, (run.color >> 8) & 0xFF, run.color & 0xFF));
      if (!run.font.empty()) f.setFontFamilies(QStringList{QString::fromStdString(run.font)});
      cursor.insertText(QString::fromStdString(run.text), f);
    }
  }
  cursor.endEditBlock();
  // The load is one edit block, and its undo history is then dropped, so the load itself cannot be
  // undone.
  doc.clearUndoRedoStacks();
}
