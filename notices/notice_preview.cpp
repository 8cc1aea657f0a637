/*
 * Draws a magnifying-glass pointer in memory for the preview page and turns the release of the
 * left button into a call of onClick, if one is set.
 */
#include "notices/notice_preview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace {
// A magnifying glass, 32 × 32, the hot spot in its lens.
QCursor 放大镜() {
  QPixmap p(32, 32);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  // The wider white strokes leave a rim around the black ones on dark ground.
  g.setPen(QPen(Qt::white, 4));
  g.drawEllipse(QPointF(9, 8), 6, 6);
  g.drawLine(QPointF(14, 13), QPointF(24, 23));
  g.setPen(QPen(Qt::black, 2));
  g.drawEllipse(QPointF(9, 8), 6, 6);
  g.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
  g.drawLine(QPointF(14, 13), QPointF(24, 23));
  g.end();
  return QCursor(p, 9, 8);
}
}  // namespace

通知单预览页::通知单预览页(QWidget* parent) : 预览页(parent) {
  setObjectName("picPrint");
  setCursor(放大镜());
}

void 通知单预览页::mouseReleaseEvent(QMouseEvent* e) {
  预览页::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton && onClick) onClick();
}
