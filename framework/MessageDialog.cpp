/*
 * Builds a QMessageBox from the dialog's fields, runs it modally and maps the clicked Qt button
 * back to one of the three button records; when a test responder is set, it answers instead and
 * nothing is shown.
 */
#include "framework/MessageDialog.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

namespace {
MessageDialog::Responder gResponder;
}

void MessageDialog::SetResponderForTesting(Responder responder) { gResponder = std::move(responder); }

MessageDialog::MessageDialog() {
  ActionButton.Caption = "OK";
  ActionButton.Default = true;
  CancelButton.Caption = "Cancel";
  CancelButton.Visible = false;
  AlternateActionButton.Caption = "Don't Save";
  AlternateActionButton.Visible = false;
}

MessageDialogButton* MessageDialog::ShowModal() {
  if (gResponder) {
    int r = gResponder(*this);
    // Any responder answer other than 0 or 1, negative ones included, selects the alternate
    // button.
    return r == 0 ? &ActionButton : r == 1 ? &CancelButton : &AlternateActionButton;
  }
  QMessageBox box;
  box.setWindowTitle(QString::fromStdString(Title));
  box.setText(QString::fromStdString(Message));
  box.setInformativeText(QString::fromStdString(Explanation));
  // Icon codes outside 1 to 3, including 0, show the information icon.
  box.setIcon(Icon == 1 ? QMessageBox::Warning : Icon == 2 ? QMessageBox::Critical
              : Icon == 3 ? QMessageBox::Question : QMessageBox::Information);
  QAbstractButton* action = box.addButton(QString::fromStdString(ActionButton.Caption), QMessageBox::AcceptRole);
  QAbstractButton* alternate = nullptr;
  if (AlternateActionButton.Visible)
    alternate = box.addButton(QString::fromStdString(AlternateActionButton.Caption), QMessageBox::DestructiveRole);
  if (CancelButton.Visible)
    box.addButton(QString::fromStdString(CancelButton.Caption), QMessageBox::RejectRole);
  // The action button is made the Qt default here whatever the Default fields say.
  box.setDefaultButton(static_cast<QPushButton*>(action));
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  if (clicked == action) return &ActionButton;
  if (alternate && clicked == alternate) return &AlternateActionButton;
  // Any other outcome, such as closing the box without a button, counts as cancel, even with the
  // cancel button hidden.
  return &CancelButton;
}

void MsgBox(const std::string& message) {
  MessageDialog d;
  d.Message = message;
  d.ShowModal();
}
