// Message boxes with the classic constants. Every box of the program goes
// through MsgBox so tests can answer it and assert on what it said.
#pragma once

#include <QString>
#include <functional>

inline constexpr int vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3,
                     vbYesNo = 4, vbRetryCancel = 5;
inline constexpr int vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64;
inline constexpr int vbDefaultButton2 = 256, vbDefaultButton3 = 512;
inline constexpr int vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7;

// What one box showed.
struct MsgBoxCall {
  QString text;
  int buttons = vbOKOnly;  // button set + icon + default button, as passed
  QString title;           // the title shown (the application title when none was given)
  int buttonSet() const { return buttons & 7; }
  int icon() const { return buttons & 0x70; }
};

// Shows a box and returns the button pressed (vbOK, vbYes, …). An empty title
// shows the application title.
int MsgBox(const QString& text, int buttons = vbOKOnly, const QString& title = {});

// Asks for a line of text; returns "" when cancelled.
QString InputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {});

namespace msgbox {

// The title of boxes that give none; also the main window's caption.
void setApplicationTitle(const QString& title);
QString applicationTitle();

// Tests answer boxes through a responder instead of showing them. The
// responder gets each call and returns the button pressed; for InputBox the
// call's buttons are -1 and the answer is taken from inputAnswer.
using Responder = std::function<int(const MsgBoxCall&)>;
void setResponder(Responder r);
// Answers boxes while no responder is set (test programs use it so that a
// box nobody scripted never waits for a click).
void setDefaultResponder(Responder r);
Responder defaultResponder();
bool hasResponder();
using InputResponder = std::function<QString(const MsgBoxCall&)>;
void setInputResponder(InputResponder r);

}  // namespace msgbox
