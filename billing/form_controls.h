// Building the controls of the charge-standard windows: each placed in
// twips on its parent under its form name.
#pragma once

#include <QComboBox>
#include <QFont>
#include <QFontMetricsF>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QRect>
#include <QString>
#include <type_traits>

#include "toolkit/ui/enter_moves_focus.h"
#include "toolkit/ui/twips.h"

namespace billing::form {

inline QRect R(int l, int t, int w, int h) { return twips::rect(l, t, w, h); }

// A label, button, check box, option button or frame with its caption.
template <class W>
W* make(QWidget* parent, const QString& name, const QString& text, const QRect& r) {
  auto* w = new W(parent);
  if constexpr (std::is_same_v<W, QGroupBox>) w->setTitle(text);
  else w->setText(text);
  w->setObjectName(name);
  w->setGeometry(r);
  return w;
}

inline QLineEdit* box(QWidget* parent, const QString& name, const QRect& r) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setGeometry(r);
  return e;
}

// Enter in an editable list box moves the focus on to the next control, as
// Tab does (the box's own edit line is not a control of its own).
inline void 回车下一控件(QComboBox* c) {
  onEnter(c, [c] {
    QWidget* next = nextTabStop(c);
    for (int guard = 0; next && c->isAncestorOf(next) && guard < 1000; ++guard) next = nextTabStop(next);
    if (next && !c->isAncestorOf(next)) next->setFocus(Qt::TabFocusReason);
  });
}

// The caption of a date line ("从", blanks, "至") lies under the first date
// box and its button; how wide its blanks come out depends on the face. Its
// letters are spaced so that the last one stands midway between that button
// (`前`) and the second date box (`后`), as the line is laid out; a caption
// already wide enough is left as it is. `字体` is the window's font.
inline void 日期行标题对齐(QLabel* l, const QWidget* 前, const QWidget* 后, const QFont& 字体) {
  const QString text = l->text();
  const QFontMetricsF fm(字体);
  const qreal gapLeft = 前->geometry().right() + 1, gapRight = 后->x();
  const qreal to = (gapLeft + gapRight - fm.horizontalAdvance(text.right(1))) / 2 - l->x() - l->contentsRect().left();
  const qreal natural = fm.horizontalAdvance(text.chopped(1));
  if (to <= natural) return;
  QFont spaced;  // only the spacing; the face and size stay the window's
  spaced.setLetterSpacing(QFont::AbsoluteSpacing, (to - natural) / qreal(text.size() - 1));
  l->setFont(spaced);
}

// The charge item's code: a list entry's text up to its first blank.
inline QString 项目代号(const QString& text) {
  const qsizetype b = text.indexOf(' ');
  return b < 0 ? text : text.left(b);
}

}  // namespace billing::form
