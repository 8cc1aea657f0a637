#include "energy/meter_tree_pictures.h"

#include <QPainter>
#include <QPixmap>

namespace energy {

QIcon 表具树图片(表具树 tree, int n) {
  const bool 登记 = tree == 表具树::登记;
  const int k = n >= 1 && n <= 3 ? n : 4;
  // fill and outline of pictures 1 to 4
  static const QColor fill[] = {{70, 130, 220}, {60, 170, 80}, {190, 190, 190}, {240, 180, 60}};
  static const QColor outline[] = {{30, 70, 150}, {20, 100, 40}, {120, 120, 120}, {160, 110, 20}};
  QPixmap p(16, 16);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setBrush(fill[k - 1]);
  g.setPen(outline[k - 1]);
  if (k == 1) {
    g.drawEllipse(3, 3, 10, 10);  // a meter
  } else if (k == 2 && 登记) {
    // a master meter: a rounded box with a flash
    g.drawRoundedRect(1, 1, 14, 14, 3, 3);
    g.setPen(QPen(Qt::white, 2));
    g.drawLine(8, 3, 6, 9);
    g.drawLine(6, 9, 10, 8);
    g.drawLine(10, 8, 8, 13);
  } else if (k == 2) {
    // a unit: a house
    g.drawRect(2, 5, 12, 9);
    g.drawLine(1, 5, 8, 1);
    g.drawLine(8, 1, 15, 5);
  } else if (k == 3) {
    // 登记: a stopped meter, a crossed box; 绑定: a meter not in use, struck through
    if (登记)
      g.drawRoundedRect(1, 1, 14, 14, 3, 3);
    else
      g.drawEllipse(3, 3, 10, 10);
    g.setPen(QPen(QColor(200, 30, 30), 2));
    g.drawLine(4, 4, 12, 12);
    if (登记) g.drawLine(12, 4, 4, 12);
  } else {
    // the root: a folder
    g.drawRect(1, 4, 14, 10);
    g.drawRect(1, 2, 6, 3);
  }
  return QIcon(p);
}

}  // namespace energy
