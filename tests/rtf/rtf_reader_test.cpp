/*
 * Reads RTF through ReadRtf, driven by a table: each case gives the input, the plain text expected
 * with paragraphs joined by "\n", and an optional check of run or paragraph styles. Further tests
 * read every prefix of one document and random token soups to show that reading ends without a
 * crash. They also check that paragraphs and text stop at kRtfMaxParagraphs and kRtfMaxTextBytes,
 * and that ApplyRtf carries styles into a QTextDocument.
 */
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>

#include <functional>
#include <random>
#include <string>

#include "framework/RtfReader.h"

namespace {

// The run that holds text, or a default run when none does.
StyledRun RunOf(const StyledDocument& d, const std::string& text) {
  // Matches whole runs only and returns the first match, so a case must name the exact text of the
  // run it checks.
  for (const auto& p : d.paragraphs)
    for (const auto& r : p.runs)
      if (r.text == text) return r;
  // ADD_FAILURE is not fatal, so the check goes on with a default run whose flags are all off.
  ADD_FAILURE() << "no run \"" << text << "\"";
  return {};
}

struct Case {
  const char* name;
  std::string rtf;
  std::string text;  // paragraphs joined by "\n"
  // Null when a case checks only the plain text.
  std::function<void(const StyledDocument&)> check = nullptr;
};

// Wraps the word in depth nested groups: Deep(2) gives "{\rtf1 {{tief}}}".
std::string Deep(int depth) { return "{\\rtf1 " + std::string(depth, '{') + "tief" + std::string(depth, '}') + "}"; }

const Case kCases[] = {
    {"paragraphs", "{\\rtf1 Eins\\par Zwei\\par\\par Vier\\par}", "Eins\nZwei\n\nVier"},
    {"line breaks, tabs and special characters",
     "{\\rtf1 a\\line b\\tab c\\~d\\emdash e\\endash f\\bullet\\lquote g\\rquote\\ldblquote h\\rdblquote}",
     "a\u2028b\tc\u00A0d\u2014e\u2013f\u2022\u2018g\u2019\u201Ch\u201D"},
    {"escaped braces and backslash", "{\\rtf1 \\{x\\} \\\\}", "{x} \\"},
    {"bold, italic, underline, nested groups restore the state",
     "{\\rtf1 a{\\b b{\\i c}d}\\ul e\\ulnone f\\b g\\b0 h}", "abcdefgh",
     [](const StyledDocument& d) {
       EXPECT_FALSE(RunOf(d, "a").bold);
       EXPECT_TRUE(RunOf(d, "b").bold);
       auto c = RunOf(d, "c");
       EXPECT_TRUE(c.bold && c.italic);
       auto dd = RunOf(d, "d");
       EXPECT_TRUE(dd.bold && !dd.italic);
       EXPECT_TRUE(RunOf(d, "e").underline);
       EXPECT_FALSE(RunOf(d, "f").underline);
       EXPECT_TRUE(RunOf(d, "g").bold);
       EXPECT_FALSE(RunOf(d, "h").bold);
     }},
    {"font size in half points, \\plain resets", "{\\rtf1 \\fs36 gross\\plain  normal}", "gross normal",
     [](const StyledDocument& d) {
       // \fs counts half points, so 36 gives 18. After \plain the size is 0, meaning none is set.
       EXPECT_EQ(RunOf(d, "gross").size, 18);
       // One space ends the control word; the second space is text, which starts the run "
       // normal".
       EXPECT_EQ(RunOf(d, " normal").size, 0);
     }},
    {"colour table, default entry and an index past its end",
     "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue255;}\\cf2 blau\\cf0  auto\\cf9  weg}",
     "blau auto weg",
     [](const StyledDocument& d) {
       // The colour table's first entry is empty, so \cf2 names red 0, green 128, blue 255, that
       // is 0x0080FF.
       auto blau = RunOf(d, "blau");
       EXPECT_TRUE(blau.hasColor);
       EXPECT_EQ(blau.color, 0x0080FFu);
       // \cf0 and the out-of-range \cf9 both leave no colour, so " auto" and " weg" merge into one
       // run.
       EXPECT_FALSE(RunOf(d, " auto weg").hasColor);
     }},
    {"font table gives names and is not text",
     "{\\rtf1\\deff0{\\fonttbl{\\f0\\fswiss Helvetica;}{\\f1\\froman{\\*\\panose 0202}Times New Roman;}}"
     "Text\\f1  Serif}",
     "Text Serif",
     [](const StyledDocument& d) {
       EXPECT_EQ(RunOf(d, "Text").font, "Helvetica");
       EXPECT_EQ(RunOf(d, " Serif").font, "Times New Roman");
     }},
    {"\\'hh in code page 1252 by default", "{\\rtf1 Gr\\'fc\\'dfe \\'80 \\'93x\\'94}", "Grüße € “x”"},
    {"\\'hh in the document's code page", "{\\rtf1\\ansi\\ansicpg1250 \\'9a\\'e8}", "šč"},
    {"\\'hh in a font's character set",
     "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial Cyr;}}\\'e4 \\f1\\'e4}", "ä д"},
    {"\\uN with its fallback skipped", "{\\rtf1 Vellbr\\u252?ck}", "Vellbrück"},
    {"\\ucN counts fallback characters, \\'hh and symbols alike", "{\\rtf1\\uc2 a\\u252\\'fcxb\\uc0\\u252 c}",
     "aübüc"},
    {"\\uN negative and as a surrogate pair", "{\\rtf1 \\u-3913?\\u-10179?\\u-8694?}", "\uF0B7\U0001F60A"},
    {"a lone surrogate becomes a replacement character", "{\\rtf1 a\\u-10179?b}", "a\uFFFDb"},
    {"a group ends the fallback", "{\\rtf1\\uc3 {\\u252}x}", "üx"},
    {"skipped destinations",
     "{\\rtf1{\\stylesheet{\\s0 Normal;}}{\\info{\\title Titel}{\\author Jemand}}{\\*\\generator Gen;}"
     "{\\*\\unbekannt geheim {\\b tief}}{\\pict\\pngblip 89504e47}{\\header Kopf}{\\field{\\*\\fldinst HYPERLINK x}"
     "{\\fldrslt Link}} Text}",
     "Link Text"},
    {"binary data is skipped whole", "{\\rtf1 a\\bin4 {}\\\\b}", "ab"},
    {"alignment and spacing belong to their paragraph",
     "{\\rtf1\\pard\\qc\\sb40\\sa120 Mitte\\par\\pard Links\\par}", "Mitte\nLinks",
     [](const StyledDocument& d) {
       ASSERT_EQ(d.paragraphs.size(), 2u);
       EXPECT_EQ(d.paragraphs[0].alignment, ParagraphAlignment::Center);
       // \sb and \sa count twips, a twentieth of a point, so 40 and 120 give 2 and 6.
       EXPECT_EQ(d.paragraphs[0].spaceBefore, 2);
       EXPECT_EQ(d.paragraphs[0].spaceAfter, 6);
       // \pard resets the alignment and spacing for the next paragraph.
       EXPECT_EQ(d.paragraphs[1].alignment, ParagraphAlignment::Left);
       EXPECT_EQ(d.paragraphs[1].spaceAfter, 0);
     }},
    // Malformed input: what could be read is shown.
    {"text after the document's last brace is not read", "{\\rtf1 Hallo} Welt", "Hallo"},
    {"stray closing braces end the document", "{\\rtf1 a}}} b}", "a"},
    {"missing closing braces", "{\\rtf1 {\\b fett {\\i kursiv", "fett kursiv",
     [](const StyledDocument& d) { EXPECT_TRUE(RunOf(d, "kursiv").italic); }},
    {"truncated in \\'hh", "{\\rtf1 Gr\\'f", "Gr"},
    {"truncated after a backslash", "{\\rtf1 Gr\\", "Gr"},
    {"truncated in \\u; control characters are dropped", "{\\rtf1 a\\u25", "a"},
    {"truncated in \\bin", "{\\rtf1 a\\bin999999 xyz", "a"},
    {"bad hex digits", "{\\rtf1 a\\'zzb}", "azzb"},
    {"huge parameters are clamped", "{\\rtf1\\fs99999999999999999999\\uc99999999999 x\\u99999999999999 y}",
     "x\uFFFD", [](const StyledDocument& d) { EXPECT_EQ(RunOf(d, "x\uFFFD").size, 1638); }},
    {"overlong control words are read whole", "{\\rtf1 " + std::string("\\") + std::string(100000, 'b') + " x}",
     "x"},
    {"deep nesting within the bound", Deep(200), "tief"},
    {"deep nesting far past the bound", Deep(200000), "tief"},
    {"plain text that is not RTF", "Zeile 1\r\nZeile 2\n", "Zeile 1\nZeile 2"},
    {"empty input", "", ""},
};

}  // namespace

TEST(RtfReader, ReadsTextAndStyles) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    StyledDocument d = ReadRtf(c.rtf);
    EXPECT_EQ(d.PlainText(), c.text);
    if (c.check) c.check(d);
  }
}

TEST(RtfReader, StylesOfNestedGroupsAreKeptPastTheDepthBound) {
  // A thousand nested groups inside the bold group; once they close, the bold state comes back, so
  // "in" and " out" form one bold run.
  std::string rtf = "{\\rtf1 {\\b " + std::string(1000, '{') + "in" + std::string(1000, '}') + " out}after}";
  StyledDocument d = ReadRtf(rtf);
  EXPECT_EQ(d.PlainText(), "in outafter");
  EXPECT_TRUE(RunOf(d, "in out").bold) << "the deep groups close back to the bold group";
  EXPECT_FALSE(RunOf(d, "after").bold);
}

// Every prefix of a document and a soup of its tokens read without a crash or a hang (the
// sanitizer build checks that no read passes the input's end).
TEST(RtfReader, SurvivesTruncatedAndScrambledInput) {
  const std::string doc =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss Helvetica;}}"
      "{\\colortbl;\\red27\\green95\\blue180;}{\\*\\generator x;}\\pard\\qc\\sa120"
      "{\\b\\fs36\\cf1 Impressum}\\par Vellbr\\'fcck \\u8211? {\\ul mail}\\bin2 ab\\line\\tab}";
  // Every prefix is read, from empty to the whole document.
  for (std::size_t n = 0; n <= doc.size(); ++n) ReadRtf(std::string_view(doc).substr(0, n));

  const char* tokens[] = {"{", "}", "\\", "\\'", "\\'f", "\\'fc", "\\u", "\\u-", "\\u252", "\\uc", "\\uc5",
                          "\\bin", "\\bin3 ", "\\*", "\\fonttbl", "\\colortbl", "\\red300", ";", "\\par",
                          "\\b", "\\fs", "\\cf", "\\f", "\\pict", "text", " ", "\xfc", "\\~", "\\\n"};
  // A fixed seed makes each soup repeat from run to run, so any failure can be reproduced.
  std::mt19937 random(20180601);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(tokens) - 1);
  // 3000 soups of 40 tokens each, drawn from fragments that cut control words and groups at every
  // point.
  for (int i = 0; i < 3000; ++i) {
    std::string soup = "{\\rtf1 ";
    for (int j = 0; j < 40; ++j) soup += tokens[pick(random)];
    ReadRtf(soup);
  }
}

TEST(RtfReader, OutputIsBounded) {
  std::string manyParagraphs = "{\\rtf1 ";
  // 500 paragraphs more than the limit; the rest are dropped.
  for (std::size_t i = 0; i < kRtfMaxParagraphs + 500; ++i) manyParagraphs += "x\\par ";
  EXPECT_EQ(ReadRtf(manyParagraphs).paragraphs.size(), kRtfMaxParagraphs);
  // Newlines in plain text that is not RTF count against the same limit.
  EXPECT_EQ(ReadRtf(std::string(kRtfMaxParagraphs + 500, '\n')).paragraphs.size(), kRtfMaxParagraphs);

  std::string longText = "{\\rtf1 " + std::string(kRtfMaxTextBytes + 1000, 'a') + "}";
  // Text past the limit is cut exactly at kRtfMaxTextBytes.
  EXPECT_EQ(ReadRtf(longText).PlainText().size(), kRtfMaxTextBytes) << "what fits is kept";
}

TEST(RtfReader, AppliesStylesToATextDocument) {
  QTextDocument doc;
  doc.setPlainText("old contents");
  // ApplyRtf replaces the old contents: only the two RTF paragraphs remain.
  ApplyRtf(doc, ReadRtf("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\qc{\\b\\fs28\\cf1 Titel}\\par"
                        "\\pard {\\i kursiv} {\\ul unter}\\par}"));
  ASSERT_EQ(doc.blockCount(), 2);
  QTextBlock title = doc.begin();
  EXPECT_EQ(title.text(), "Titel");
  EXPECT_EQ(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  QTextCharFormat t = title.begin().fragment().charFormat();
  EXPECT_EQ(t.fontWeight(), QFont::Bold);
  // \fs28 is 28 half points, so 14 points.
  EXPECT_EQ(t.fontPointSize(), 14);
  EXPECT_EQ(t.foreground().color(), QColor(255, 0, 0));

  QTextBlock body = title.next();
  EXPECT_EQ(body.text(), "kursiv unter");
  std::vector<QTextCharFormat> formats;
  for (auto it = body.begin(); !it.atEnd(); ++it) formats.push_back(it.fragment().charFormat());
  // Three fragments: the italic word, the single space with neither style, and the underlined
  // word.
  ASSERT_EQ(formats.size(), 3u);
  EXPECT_TRUE(formats[0].fontItalic());
  EXPECT_FALSE(formats[1].fontItalic() || formats[1].fontUnderline());
  EXPECT_TRUE(formats[2].fontUnderline());
  // Applying leaves no undo step behind.
  EXPECT_FALSE(doc.isUndoAvailable());
}
