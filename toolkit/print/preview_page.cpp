/*
 * Repaints the kept items on a white widget at screen scale, either page 1 alone or the pages
 * below each other. 设大小 derives the canvas paper and the widget's pixel size from the same
 * millimetres, so drawing and display agree.
 */
#include "toolkit/print/preview_page.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "toolkit/print/painter_canvas.h"

预览页::预览页(QWidget* parent) : QFrame(parent) {
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
}

double 预览页::每毫米像素() { return 屏幕DPI() / units::kMmPerInch; }

void 预览页::Cls() {
  canvas_.清除();
  update();
}

void 预览页::设大小(double wMm, double hMm) {
  wMm_ = wMm;
  hMm_ = hMm;
  canvas_.设纸张({wMm, hMm});
  const double s = 每毫米像素();
  // At 96 dpi, 210 mm are 793.7 pixels, rounded to 794.
  setFixedSize(int(std::lround(wMm * s)), int(std::lround(hMm * s)));
}

void 预览页::paintEvent(QPaintEvent* e) {
  QFrame::paintEvent(e);
  QPainter g(this);
  g.fillRect(rect(), Qt::white);
  g.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  const double s = 每毫米像素();
  for (const CanvasItem& it : canvas_.items()) {
    if (单页高 <= 0 && it.page != 1) continue;
    // Pixels per unit of this item; a twip is 25.4 / 1440 mm.
    const double k = it.scale == ScaleUnit::Millimeters ? s : s / (units::kTwipsPerInch / units::kMmPerInch);
    g.save();
    // With 297 mm pages, page 2 starts at 302 mm. save and restore keep the shift to this one
    // item.
    if (单页高 > 0) g.translate(0, (it.page - 1) * (单页高 + 5) * s);
    switch (it.kind) {
      case ItemKind::Text: {
        QFont f = deviceFont(it.font);
        g.setFont(f);
        g.setPen(it.color);
        const QFontMetricsF fm(f, this);
        g.drawText(QPointF(it.x * k, it.y * k + fm.ascent()), it.text);
        break;
      }
      case ItemKind::Line:
        g.setPen(QPen(it.color, 1));
        g.drawLine(QPointF(it.x * k, it.y * k), QPointF(it.x2 * k, it.y2 * k));
        break;
      case ItemKind::Box:
        g.setPen(QPen(it.color, 1));
        g.setBrush(it.fillColor.isValid() ? QBrush(it.fillColor) : Qt::NoBrush);
        g.drawRect(QRectF(QPointF(it.x * k, it.y * k), QPointF(it.x2 * k, it.y2 * k)).normalized());
        break;
      case ItemKind::FilledBox:
        g.fillRect(QRectF(QPointF(it.x * k, it.y * k), QPointF(it.x2 * k, it.y2 * k)).normalized(), it.color);
        break;
      case ItemKind::Point: break;
      case ItemKind::Picture:
        g.drawImage(QRectF(it.x * k, it.y * k, it.width * k, it.height * k), it.image);
        break;
    }
    g.restore();
  }
  // The loop needs a positive page height: with 0 it would shade the whole widget in 5 mm steps.
  // For 297 mm pages on 599 mm it shades 297 to 302 and stops at 599.
  if (单页高 <= 0) return;
  // The gaps between pages.
  for (double y = 单页高; y + 5 <= hMm_ + 1e-9; y += 单页高 + 5)
    g.fillRect(QRectF(0, y * s, width(), 5 * s), palette().color(QPalette::Dark));
}
