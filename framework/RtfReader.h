#pragma once
// Reads RTF text into styled paragraphs.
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
  std::string font;
};

struct StyledParagraph {
  std::vector<StyledRun> runs;
};

struct StyledDocument {
  std::vector<StyledParagraph> paragraphs;
  std::string PlainText() const;
};

// Never throws; reads what it can of malformed input.
StyledDocument ReadRtf(std::string_view rtf);
// Replaces the contents of doc with the styled document.
void ApplyRtf(QTextDocument& doc, const StyledDocument& styled);
