/*
 * Paints the kept items into a cached image and shows that image in the frame. cached_ counts the
 * items already in it, so 图像 draws just the rest; this relies on items being appended and not
 * changed in place. paintEvent copies the image to the widget and then lets 画上层 paint over it.
 */
#include "toolkit/print/picture_box.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "toolkit/print/painter_canvas.h"

画布图框::画布图框(QWidget* parent, const QColor& background, 图框笔法 pens)
    : QFrame(parent), background_(background), pens_(pens) {}

// The image goes together with the items. With a stale count of 5, six new items would add just
// the sixth to the old picture.
void 画布图框::Cls() {
  canvas_.清除();
  cached_ = 0;
  cache_ = QImage();
  update();
}

double 画布图框::ScaleWidth() const { return contentsRect().width() * kTwipsPerPixel; }
double 画布图框::ScaleHeight() const { return contentsRect().height() * kTwipsPerPixel; }

void 画布图框::画(QPainter& g, std::size_t from) const {
  g.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  const double dpi = 屏幕DPI();
  const double k = 1.0 / kTwipsPerPixel;
  const auto& items = canvas_.items();
  for (std::size_t i = from; i < items.size(); ++i) {
    const CanvasItem& it = items[i];
    const QPointF p1(it.x * k, it.y * k), p2(it.x2 * k, it.y2 * k);
    switch (it.kind) {
      case ItemKind::Text: {
        QFont f = deviceFont(it.font);
        // Pixel size from points: 9 points at 96 dpi are 12 pixels. The minimum of 1 is there
        // because Qt refuses a pixel size of 0.
        f.setPixelSize(std::max(1, int(std::lround(it.font.size * dpi / 72.0))));
        g.setFont(f);
        g.setPen(it.color);
        g.drawText(QPointF(p1.x(), p1.y() + QFontMetricsF(f).ascent()), it.text);
        break;
      }
      case ItemKind::Line: {
        // A dotted pen wider than one pixel draws solid, as the picture boxes do.
        const bool dotted = pens_.点线 && it.drawStyle == LineStyle::Dot && it.drawWidth <= 1;
        g.setPen(QPen(it.color, it.drawWidth, dotted ? Qt::DotLine : Qt::SolidLine, pens_.线端));
        g.drawLine(p1, p2);
        break;
      }
      case ItemKind::Box:
        g.setPen(QPen(it.color, it.drawWidth));
        g.setBrush(it.fillColor.isValid() ? QBrush(it.fillColor) : Qt::NoBrush);
        g.drawRect(QRectF(p1, p2).normalized());
        break;
      case ItemKind::FilledBox: g.fillRect(QRectF(p1, p2).normalized(), it.color); break;
      case ItemKind::Point:
        g.setPen(QPen(it.color, it.drawWidth, Qt::SolidLine, pens_.点端));
        g.drawPoint(p1);
        break;
      case ItemKind::Picture: g.drawImage(QRectF(p1, p2), it.image); break;
    }
  }
}

QImage 画布图框::图像() const {
  // At least 1 × 1, since a painter cannot open on an empty image.
  const QSize size = contentsRect().size().expandedTo(QSize(1, 1));
  if (cache_.size() != size || cached_ > canvas_.items().size()) {
    cache_ = QImage(size, QImage::Format_RGB32);
    cache_.fill(background_);
    // 96 dpi rounds to 3780 dots per metre and matches 15 twips a pixel, so the image keeps its
    // natural size elsewhere.
    const int dotsPerMeter = int(std::lround(96 / 0.0254));
    cache_.setDotsPerMeterX(dotsPerMeter);
    cache_.setDotsPerMeterY(dotsPerMeter);
    cached_ = 0;
  }
  if (cached_ < canvas_.items().size()) {
    QPainter p(&cache_);
    画(p, cached_);
    cached_ = canvas_.items().size();
  }
  return cache_;
}

void 画布图框::paintEvent(QPaintEvent* e) {
  QFrame::paintEvent(e);
  QPainter g(this);
  g.drawImage(contentsRect().topLeft(), 图像());
  画上层(g);
}
