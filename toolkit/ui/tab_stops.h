// Tab stops as a desktop form has them:
//  - a group of option buttons is one Tab stop, the chosen one; the arrows
//    move between the options (and choose, as Qt's option buttons do), so a
//    Space typed on the way through the form never switches the choice;
//  - a window that opens with the focus on a box the user cannot write in
//    (a read-only text box), on a hidden or disabled control, or with no
//    control focused gives it to the first control in Tab order that the
//    user types or chooses in.
#pragma once

#include <QList>

class QAbstractButton;
class QWidget;

// Makes the exclusive option buttons one Tab stop: the chosen one takes Tab
// focus, the others only the mouse's; it follows the choice.
void oneTabStop(const QList<QAbstractButton*>& options);

// Orders the Tab stops of a panel as the panel reads: line by line from the
// top, each line from the left. A line is the controls whose middle lies
// within the height of the line's topmost control. Controls shown at the
// time count; the parts of a compound control (a list's text box) follow
// their control.
void tabStopsAsRead(QWidget* panel);
// Keeps them so: orders them again, once the layout has settled, whenever
// the panel is shown or lays out its controls anew (a part shown or hidden).
void keepTabStopsAsRead(QWidget* panel);

// Whether a user types or chooses in the control (enabled, visible, takes Tab
// focus, and is no read-only text box).
bool takesInput(const QWidget* w);

// When the focus of the window is on a read-only text box, on a hidden or
// disabled control, or on no control, moves it to the first control of the
// window's Tab order that takes input. A focus the window set on a visible,
// enabled control that is no read-only box stays.
void focusFirstInput(QWidget* window);
