#include "common/background_picture.h"

#include <QCoreApplication>
#include <QDir>
#include <QMdiArea>
#include <QPainter>

#include "toolkit/ui/window_registry.h"

QImage 读取背景图片(const QString& 程序文件夹) {
  // Missing or unreadable: a null image, and the surface stays plain.
  return QImage(QDir(程序文件夹).filePath("MDI.BMP"));
}

QImage 读取背景图片() { return 读取背景图片(QCoreApplication::applicationDirPath()); }

Frmtu::Frmtu(QWidget* parent) : ChildWindow("Frmtu", parent) {
  setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
}

void Frmtu::Form_Load() {
  QSize size(1, 1);
  if (QMdiArea* host = windowRegistry().host()) size = host->viewport()->size().expandedTo(QSize(1, 1));
  setGeometry(0, 0, size.width(), size.height());
}

void Frmtu::Form_Activate() {
  // Every step goes on when the one before it failed; nothing is reported.
  image_ = QPixmap(size());
  image_.fill(palette().color(QPalette::Window));
  const QImage picture = 读取背景图片();
  if (!picture.isNull()) {
    QPainter p(&image_);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(QPoint(0, 0), size()), picture);
  }
  if (QMdiArea* host = windowRegistry().host()) host->setBackground(QBrush(image_));
  closeWindow();
}

void 显示主窗口背景() {
  if (!windowRegistry().host()) return;
  auto* w = new Frmtu;
  w->Form_Load();
  w->Form_Activate();
}
