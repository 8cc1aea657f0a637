/*
 * Paints the widget white, then draws each ruled line with endpoints converted from twips and its
 * width used as given.
 */
#include "renovation/ruled_page.h"

#include <QPainter>

#include "toolkit/ui/twips.h"

namespace renovation {

void 划线页::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  for (const 划线& l : lines_) {
    p.setPen(QPen(palette().color(QPalette::WindowText), l.宽));
    p.drawLine(twips::px(l.x1), twips::px(l.y1), twips::px(l.x2), twips::px(l.y2));
  }
}

}  // namespace renovation
