/*
 * Draws the small tree icons in code instead of loading image files. A place number picks the
 * shapes, which are painted on a clear 16 by 16 pixmap and returned as an icon.
 */
#include "notices/tree_pictures.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace notices {

QIcon 通知树图片(int position) {
  QPixmap pm(16, 16);
  // A new pixmap holds undefined pixels, so it is cleared before painting.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  switch (position) {
    case 1:  // a building
      p.setBrush(QColor(70, 110, 170));
      p.drawPolygon(QPolygon({{1, 8}, {8, 1}, {15, 8}}));
      p.drawRect(3, 8, 10, 7);
      break;
    case 8:   // running contracts: a green folder
    case 13:  // terminated contracts: a grey folder
      p.setBrush(position == 8 ? QColor(60, 150, 70) : QColor(150, 150, 150));
      p.drawRect(1, 3, 6, 3);
      p.drawRect(1, 5, 14, 9);
      break;
    case 7:  // a contract: a page
      p.setBrush(QColor(245, 245, 235));
      p.setPen(QColor(90, 90, 90));
      p.drawRect(3, 1, 10, 14);
      p.drawLine(5, 5, 11, 5);
      p.drawLine(5, 8, 11, 8);
      p.drawLine(5, 11, 9, 11);
      break;
    // An unlisted place returns a null icon, not a blank picture.
    default: return {};
  }
  return QIcon(pm);
}

}  // namespace notices
