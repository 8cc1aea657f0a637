// What a person looks at in a window, as checks a test can make: captions
// that do not fit the place they were given.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QWidget>
#include <string>

namespace window_checks {

// The captions of the labels, buttons, check boxes, option buttons and frame
// titles shown in the window (visible in it) that need more room than their
// geometry gives, one line each ("name "text": needed > given"); empty text
// when every caption fits.
inline std::string clippedCaptions(QWidget* window) {
  QStringList out;
  auto report = [&](QWidget* w, const QString& text, QSize need) {
    const QSize have = w->size();
    if (need.width() > have.width() || need.height() > have.height())
      out << QString("%1 \"%2\": %3x%4 > %5x%6")
                 .arg(w->objectName(), text)
                 .arg(need.width())
                 .arg(need.height())
                 .arg(have.width())
                 .arg(have.height());
  };
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window)) continue;
    if (auto* l = qobject_cast<QLabel*>(w)) {
      if (l->text().isEmpty() || !l->pixmap().isNull()) continue;
      QSize need = l->sizeHint();
      // A wrapping label needs only the height its width gives it.
      if (l->wordWrap()) need = QSize(0, l->heightForWidth(l->width()));
      report(l, l->text(), need);
    } else if (auto* b = qobject_cast<QPushButton*>(w)) {
      // A push button's size hint has a minimum width of its style; the
      // caption needs its text and the button's margins.
      const int margin = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
      const QFontMetrics fm(b->font());
      const QString text = QString(b->text()).remove('&');
      report(b, b->text(), QSize(fm.horizontalAdvance(text) + 2 * margin, fm.height()));
    } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
      auto* a = static_cast<QAbstractButton*>(w);
      report(a, a->text(), a->sizeHint());
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      if (g->title().isEmpty()) continue;
      const QFontMetrics fm(g->font());
      report(g, g->title(), QSize(fm.horizontalAdvance(g->title()) + 16, fm.height()));
    }
  }
  return out.join('\n').toStdString();
}

}  // namespace window_checks
