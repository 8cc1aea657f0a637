#include "notices/notice_preview.h"

#include <QMouseEvent>

通知单预览页::通知单预览页(QWidget* parent) : 预览页(parent) {
  setObjectName("picPrint");
  setCursor(Qt::PointingHandCursor);
}

void 通知单预览页::mouseReleaseEvent(QMouseEvent* e) {
  预览页::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton && onClick) onClick();
}
