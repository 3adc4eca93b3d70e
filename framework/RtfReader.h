#pragma once
// Reads RTF text into styled paragraphs.
//
// Understood: paragraphs (\par, \line, \pard, alignment, space before and after), bold, italic,
// underline, font size, the font and colour tables, \'hh in the document's code page (\ansicpg,
// default 1252, or a font's \fcharset), \uN with its fallback (\ucN), and the usual special
// characters. Destinations that hold no text of the document (\* and the known ones such as
// fonttbl, stylesheet, info, pict) are skipped. Text that does not begin with "{\rtf" is read as
// plain UTF-8 text. Malformed input is read as far as it goes: nesting and output are bounded,
// reads never pass the end of the input, and the reader never throws.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QTextDocument;

struct StyledRun {
  std::string text;  // UTF-8
  bool bold = false, italic = false, underline = false;
  double size = 0;  // points; 0 the default size
  bool hasColor = false;
  std::uint32_t color = 0;  // 0xRRGGBB
  std::string font;         // empty: the default font

  bool SameStyle(const StyledRun& o) const {
    return bold == o.bold && italic == o.italic && underline == o.underline && size == o.size &&
           hasColor == o.hasColor && (!hasColor || color == o.color) && font == o.font;
  }
};

enum class ParagraphAlignment { Left, Center, Right, Justified };

struct StyledParagraph {
  std::vector<StyledRun> runs;
  ParagraphAlignment alignment = ParagraphAlignment::Left;
  double spaceBefore = 0, spaceAfter = 0;  // points
  std::string Text() const;
};

struct StyledDocument {
  std::vector<StyledParagraph> paragraphs;
  // The paragraphs' texts joined by "\n".
  std::string PlainText() const;
};

// Limits on what one document yields; input beyond them is not read.
constexpr std::size_t kRtfMaxParagraphs = 100000;
constexpr std::size_t kRtfMaxTextBytes = 16u << 20;

// Never throws; reads what it can of malformed input.
StyledDocument ReadRtf(std::string_view rtf);
// Replaces the contents of doc with the styled document.
void ApplyRtf(QTextDocument& doc, const StyledDocument& styled);
