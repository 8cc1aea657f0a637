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
