#pragma once
// The about box: the publisher's legal notice as styled text.
#include <memory>
#include <string>

#include "framework/Controls.h"
#include "framework/Window.h"

class AboutWindow : public Window {
public:
  // The open about box, or a new one (creating it shows it).
  static std::shared_ptr<AboutWindow> Get();

  AboutWindow();

  TextArea* TextArea1 = nullptr;
  void TextArea1_Open();

private:
  static Window::Layout WindowLayout();
  void CreateControls();
};

// The legal notice's RTF text from the bundle's Resources folder, read at most once per run;
// empty when the file could not be read.
std::string Impressum2018();
// Test seam: forget that the notice was read.
void ResetImpressum2018ForTesting();
