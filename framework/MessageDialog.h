#pragma once
// Modal message boxes.
#include <functional>
#include <string>

// Shows message in a modal message box.
void MsgBox(const std::string& message);

class MessageDialog;

struct MessageDialogButton {
  std::string Caption;
  bool Visible = true;
  bool Default = false;
};

class MessageDialog {
public:
  MessageDialog();
  int Icon = 0;  // 0 note, 1 caution, 2 stop, 3 question
  std::string Title, Message, Explanation;
  MessageDialogButton ActionButton, CancelButton, AlternateActionButton;
  // Shows the dialog modally and returns the button that was pressed.
  MessageDialogButton* ShowModal();

  // Test seam: answers dialogs instead of showing them. The responder returns 0 for the
  // action button, 1 for cancel, 2 for the alternate button.
  using Responder = std::function<int(const MessageDialog&)>;
  static void SetResponderForTesting(Responder responder);
};
