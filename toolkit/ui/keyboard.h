// The keyboard as the users know it from their old platform, for every
// window of the program:
//  - Enter (or keypad Enter) on a focused push or tool button presses it, as
//    Space does;
//  - Enter on an entry of a list, tree or table does what a double-click on
//    it does: the view emits doubleClicked (so itemDoubleClicked,
//    cellDoubleClicked… follow) and then activated, or opens the entry's
//    editor where a double-click would. FlexGrid handles Enter itself: its
//    KeyPress handler sees 13 first and, unless it swallows the key, the
//    grid's DblClick follows.
//  - a click in a date box selects the part clicked (year, month or day):
//    the digits typed next replace it, part after part, as in a date box of
//    the old platform (Qt would put the cursor there and refuse the digits).
// Enter in a text box is not touched: the box's own handling, enterMovesFocus
// and a dialog's default button work as before. Popup lists (combo boxes,
// completers) keep their own Enter.
#pragma once

class QAbstractItemView;

// Installs the rules on the application once (Application's constructor calls
// it; calling it again does nothing).
void installKeyboardRules();

// Does for the view's current entry what a double-click on it does; with no
// current entry, for the highlighted (selected) one, which becomes current.
// False when the view has neither.
bool activateCurrentEntry(QAbstractItemView* view);
