// Answers the program's message boxes in a test and records them.
//
//   MsgBoxScript boxes;
//   boxes.expect("确定要删除吗？", vbYes);
//   …
//   EXPECT_TRUE(boxes.done());
//
// A box that comes while no expectation is queued is recorded as unexpected
// and fails the test (unless allowUnexpected() was called); it is answered
// with OK, or No for a question.
#pragma once

#include <QString>
#include <deque>
#include <vector>

#include "toolkit/ui/msgbox.h"

class MsgBoxScript {
 public:
  MsgBoxScript();
  ~MsgBoxScript();
  MsgBoxScript(const MsgBoxScript&) = delete;
  MsgBoxScript& operator=(const MsgBoxScript&) = delete;

  // Queues the next box: its text (exact), the answer, and optionally the title.
  MsgBoxScript& expect(const QString& text, int answer = vbOK, const QString& title = {});
  // The same for a box whose text starts with `prefix` (a message that names
  // rows or numbers the test does not fix).
  MsgBoxScript& expectStartingWith(const QString& prefix, int answer = vbOK, const QString& title = {});
  // Queues the answer to the next InputBox.
  MsgBoxScript& input(const QString& answer);
  MsgBoxScript& allowUnexpected() { strict_ = false; return *this; }

  const std::vector<MsgBoxCall>& calls() const { return calls_; }
  QStringList texts() const;
  // True when every queued expectation has been met.
  bool done() const { return expected_.empty() && inputs_.empty(); }

 private:
  struct Expected { QString text; int answer; QString title; bool prefix = false; };
  std::deque<Expected> expected_;
  std::deque<QString> inputs_;
  std::vector<MsgBoxCall> calls_;
  bool strict_ = true;
};
