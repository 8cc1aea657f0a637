// Small helpers of the two deposit windows for controls placed by hand: each
// size their resize rules compute is applied on its own, and one that comes
// out negative (a window made very small) is left as it was.
#pragma once

#include <QGroupBox>
#include <QWidget>
#include <algorithm>
#include <initializer_list>
#include <vector>

namespace deposit_layout {

inline void 置宽(QWidget* w, int width) {
  if (width >= 0) w->resize(width, w->height());
}

inline void 置高(QWidget* w, int height) {
  if (height >= 0) w->resize(w->width(), height);
}

// Keeps a control within its parent where a rule would let it run a few
// pixels past the parent's edge.
inline void 限于父控件(QWidget* w) {
  const QWidget* p = w->parentWidget();
  if (!p) return;
  const int x = std::max(0, w->x()), y = std::max(0, w->y());
  w->setGeometry(x, y, std::max(0, std::min(w->width(), p->width() - x)),
                 std::max(0, std::min(w->height(), p->height() - y)));
}

// The first line inside a frame, below its caption.
inline int 框内顶(const QGroupBox* f) { return f->contentsRect().top() + 2; }

// A control at the size its contents ask for.
inline void 自身大小(QWidget* w) { w->resize(w->sizeHint().expandedTo(w->minimumSizeHint())); }

// Controls at the sizes they have, left to right from (left, top), `gap` apart,
// each centred on the line; a control that would pass `right` starts a new
// line. Returns the bottom of the last line.
inline int 横排(std::initializer_list<QWidget*> ws, int left, int top, int gap, int right) {
  int x = left, lineTop = top, lineHeight = 0;
  std::vector<QWidget*> line;
  auto finish = [&] {
    for (QWidget* w : line) w->move(w->x(), lineTop + (lineHeight - w->height()) / 2);
    line.clear();
  };
  for (QWidget* w : ws) {
    if (!line.empty() && x + w->width() > right) {
      finish();
      lineTop += lineHeight + gap;
      lineHeight = 0;
      x = left;
    }
    w->move(x, lineTop);
    x += w->width() + gap;
    lineHeight = std::max(lineHeight, w->height());
    line.push_back(w);
  }
  finish();
  return lineTop + lineHeight;
}

}  // namespace deposit_layout
