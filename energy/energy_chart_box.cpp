#include "energy/energy_chart_box.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <cmath>

#include "toolkit/print/painter_canvas.h"

namespace energy {

namespace {
constexpr double kTwipsPerPixel = 15;
double screenDpi() {
  return QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->logicalDotsPerInchY() : 96;
}
}  // namespace

void 图框画布::清除() {
  EndDoc();
  items_.clear();
  ScaleMode(ScaleUnit::Twips);
  CurrentX(0);
  CurrentY(0);
}

PageSetup 图框画布::pageSetup() const {
  PageSetup s;
  s.paper = Paper::Custom;
  s.customMm = 大小毫米;
  return s;
}

QSizeF 图框画布::measureTwips(const QString& line, const CanvasFont& font) const {
  QFont f = deviceFont(font);
  f.setPointSizeF(font.size * 10);  // measured large for precision, then scaled back
  const QFontMetricsF fm(f);
  const double toTwips = units::kTwipsPerInch / screenDpi() / 10;
  return {fm.horizontalAdvance(line) * toTwips, fm.lineSpacing() * toTwips};
}

能耗图框::能耗图框(QWidget* parent, const QColor& background) : QFrame(parent), background_(background) {
  canvas_.Font(CanvasFont{QStringLiteral("微软雅黑"), 9});
}

图框画布& 能耗图框::画布() {
  canvas_.大小毫米 = {units::twipsToMm(ScaleWidth()), units::twipsToMm(ScaleHeight())};
  return canvas_;
}

void 能耗图框::Cls() {
  const CanvasFont font = canvas_.Font();
  canvas_.清除();
  canvas_.Font(font);
  canvas_.DrawWidth(1);
  canvas_.DrawStyle(LineStyle::Solid);
  canvas_.ForeColor(Qt::black);
  cached_ = 0;
  cache_ = QImage();
  update();
}

double 能耗图框::ScaleWidth() const { return contentsRect().width() * kTwipsPerPixel; }
double 能耗图框::ScaleHeight() const { return contentsRect().height() * kTwipsPerPixel; }

void 能耗图框::画(QPainter& g) const {
  g.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  const double dpi = screenDpi();
  const double k = 1.0 / kTwipsPerPixel;
  const auto& items = canvas_.items();
  for (size_t i = cached_; i < items.size(); ++i) {
    const CanvasItem& it = items[i];
    const QPointF p1(it.x * k, it.y * k), p2(it.x2 * k, it.y2 * k);
    switch (it.kind) {
      case ItemKind::Text: {
        QFont f = deviceFont(it.font);
        f.setPixelSize(std::max(1, int(std::lround(it.font.size * dpi / 72.0))));
        g.setFont(f);
        g.setPen(it.color);
        g.drawText(QPointF(p1.x(), p1.y() + QFontMetricsF(f).ascent()), it.text);
        break;
      }
      case ItemKind::Line: {
        // A dotted pen wider than one pixel draws solid, as the picture boxes do.
        const Qt::PenStyle style = it.drawStyle == LineStyle::Dot && it.drawWidth <= 1 ? Qt::DotLine : Qt::SolidLine;
        g.setPen(QPen(it.color, it.drawWidth, style, Qt::FlatCap));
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
        g.setPen(QPen(it.color, it.drawWidth));
        g.drawPoint(p1);
        break;
      case ItemKind::Picture: g.drawImage(QRectF(p1, p2), it.image); break;
    }
  }
}

QImage 能耗图框::图像() const {
  const QSize size = contentsRect().size().expandedTo(QSize(1, 1));
  if (cache_.size() != size || cached_ > canvas_.items().size()) {
    cache_ = QImage(size, QImage::Format_RGB32);
    cache_.fill(background_);
    const int dotsPerMeter = int(std::lround(96 / 0.0254));
    cache_.setDotsPerMeterX(dotsPerMeter);
    cache_.setDotsPerMeterY(dotsPerMeter);
    cached_ = 0;
  }
  if (cached_ < canvas_.items().size()) {
    QPainter p(&cache_);
    画(p);
    cached_ = canvas_.items().size();
  }
  return cache_;
}

void 能耗图框::paintEvent(QPaintEvent* e) {
  QFrame::paintEvent(e);
  QPainter g(this);
  g.drawImage(contentsRect().topLeft(), 图像());
}

}  // namespace energy
