#include "framework/RtfReader.h"

#include <QTextCursor>
#include <QTextDocument>

std::string StyledDocument::PlainText() const {
  std::string out;
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    if (i) out += "\n";
    for (const auto& r : paragraphs[i].runs) out += r.text;
  }
  return out;
}

StyledDocument ReadRtf(std::string_view rtf) {
  // Placeholder until the full reader lands: the text as one plain paragraph.
  StyledDocument d;
  StyledRun run;
  run.text = std::string(rtf);
  d.paragraphs.push_back({{run}});
  return d;
}

void ApplyRtf(QTextDocument& doc, const StyledDocument& styled) {
  doc.setPlainText(QString::fromStdString(styled.PlainText()));
}
