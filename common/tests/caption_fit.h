// The captions of a window that a person cannot read in full: every visible
// label, button, check box, option and group-box title whose text is wider
// than the room its control gives it.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>

namespace caption_fit {

inline int widestLine(const QFontMetrics& fm, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split('\n')) widest = std::max(widest, fm.horizontalAdvance(line));
  return widest;
}

// The room a caption control has and the width its text needs; false for a
// control without a caption (or a label that wraps or holds rich text).
inline bool captionRoom(QWidget* w, QString* text, int* room, int* need) {
  const QFontMetrics fm(w->font());
  if (auto* l = qobject_cast<QLabel*>(w)) {
    *text = l->text();
    if (text->isEmpty() || l->wordWrap() || Qt::mightBeRichText(*text)) return false;
    *need = widestLine(fm, *text);
    *room = l->contentsRect().width() - 2 * l->margin() - std::max(0, l->indent());
  } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
    *text = static_cast<QAbstractButton*>(w)->text();
    if (text->isEmpty()) return false;
    *need = w->sizeHint().width();
    *room = w->width();
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    *text = b->text();
    if (text->isEmpty()) return false;
    // The text and the button's margins on both sides; a flat link-like
    // button draws its text without them.
    auto* push = qobject_cast<QPushButton*>(w);
    const int margin = push && push->isFlat() ? 0 : w->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w) + 2;
    *need = widestLine(fm, *text) + margin;
    *room = w->width();
  } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
    *text = g->title();
    if (text->isEmpty()) return false;
    *need = fm.horizontalAdvance(*text) + 16;
    *room = w->width();
  } else {
    return false;
  }
  return true;
}

// One line per clipped caption: the control's name, its text, the room it
// has and the width its text needs.
inline QStringList clippedCaptions(QWidget* root) {
  QStringList out;
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(root)) continue;
    QString text;
    int need = 0, room = 0;
    if (!captionRoom(w, &text, &room, &need)) continue;
    if (need > room) out << QString("%1 “%2”: %3 < %4").arg(w->objectName(), text).arg(room).arg(need);
  }
  return out;
}

}  // namespace caption_fit
