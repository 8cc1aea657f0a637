#include "common/background_picture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLinearGradient>
#include <QMdiArea>
#include <QPainter>
#include <QRadialGradient>

#include "toolkit/ui/window_registry.h"

namespace {
QImage drawBackground() {
  // A quiet sky over a row of buildings, drawn at 1024 × 768 and stretched.
  QImage img(1024, 768, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 768);
  sky.setColorAt(0, QColor(70, 110, 160));
  sky.setColorAt(0.7, QColor(150, 180, 210));
  sky.setColorAt(1, QColor(200, 210, 220));
  p.fillRect(img.rect(), sky);
  QRadialGradient glow(780, 180, 260);
  glow.setColorAt(0, QColor(255, 255, 255, 90));
  glow.setColorAt(1, QColor(255, 255, 255, 0));
  p.fillRect(img.rect(), glow);
  p.setPen(Qt::NoPen);
  const int heights[] = {260, 340, 300, 420, 380, 280, 460, 320, 360, 250, 300};
  int x = 20;
  for (int i = 0; i < 11; ++i) {
    const int w = 70 + (i * 37) % 40;
    const int h = heights[i];
    p.setBrush(QColor(40 + i * 4, 60 + i * 5, 90 + i * 4, 200));
    p.drawRect(x, 768 - h, w, h);
    p.setBrush(QColor(255, 240, 190, 90));
    for (int wy = 768 - h + 16; wy < 740; wy += 22)
      for (int wx = x + 10; wx < x + w - 10; wx += 16) p.drawRect(wx, wy, 6, 9);
    x += w + 22;
  }
  p.setBrush(QColor(30, 40, 55));
  p.drawRect(0, 740, 1024, 28);
  p.setPen(QColor(255, 255, 255, 150));
  QFont f("Noto Sans CJK SC");
  f.setPixelSize(54);
  f.setBold(true);
  p.setFont(f);
  p.drawText(QRect(0, 90, 1024, 80), Qt::AlignCenter, "晴廊商管");
  return img;
}
}  // namespace

QImage 背景图片() {
  static const QImage picture = drawBackground();
  return picture;
}

QImage 读取背景图片() {
  const QString file = QDir(QCoreApplication::applicationDirPath()).filePath("MDI.BMP");
  if (!QFileInfo::exists(file)) return 背景图片();
  return QImage(file);  // null when unreadable: the surface stays plain
}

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
