// The hourglass while a long step runs: shown by the constructor, taken
// back by the destructor, so every way out of the step restores the cursor.
#pragma once

class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// The program shows that it is working while the window's thread waits on
// the database, without every save and report saying so itself.
//
// A statement blocks the thread it runs on, so nothing can put the pointer
// up once a statement has been running for a while: it goes up just before
// a statement that may wait for another workstation (every statement of a
// transaction, every write; see Database::setStatementWatcher), and before
// a plain read once the work has gone on for kReadAfterMs (so a quick look-up
// does not flicker the pointer). At that moment whatever the window has been
// told to show and not painted yet (the text of its status panels, a list
// emptied before it fills again) is painted, and again every
// kRepaintEveryMs while the work goes on. The pointer comes down when the
// event loop has control again: when the work has ended, or when it asks
// the user something.
namespace busy {

inline constexpr int kReadAfterMs = 150;
inline constexpr int kRepaintEveryMs = 100;

// Installs the watcher; the program does so when it opens its connection.
void install();
// Takes it away again (tests).
void uninstall();

// Paints what waits to be painted, the area of a message box that has just
// closed included, without taking any of the user's input (a click made
// meanwhile waits for the work to end). MsgBox calls it when a box closes.
void paintPending();
inline constexpr int kBoxGoneMs = 30;

}  // namespace busy
