/*
 * Draws canvas items with a QPainter on a paged device and wraps whole jobs for a printer, a PDF
 * file or the preview. The job functions build a PainterCanvas, run the draw function on it, then
 * end the job, or abandon it when the drawing throws. Inside a job, startJob opens the painter and
 * page 1, startNextPage adds pages, and endJob or abortJob closes the painter. Measuring and text
 * drawing share the font table behind fontOf, so a text is placed with the metrics that measured
 * it. Paper and orientation are held by the device and read from it on each request.
 */
#include "toolkit/print/painter_canvas.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <stdexcept>

#include "toolkit/ui/errors.h"

// The size stays in points, so Qt scales it by the resolution of the device painted on; the
// picture box replaces it with a pixel size.
QFont deviceFont(const CanvasFont& font) {
  QFont f(installedFontFamily(font.name));
  f.setPointSizeF(font.size);
  f.setBold(font.bold);
  f.setItalic(font.italic);
  f.setUnderline(font.underline);
  f.setStrikeOut(font.strikethru);
  return f;
}

PainterCanvas::PainterCanvas(QPagedPaintDevice* device) : device_(device) {
  if (!device_) throw std::invalid_argument("没有打印设备");
}

// A painter still active here belongs to a job that was neither ended nor killed. It is closed
// while the device still exists, and the job is not counted in ended_.
PainterCanvas::~PainterCanvas() {
  if (painter_.isActive()) painter_.end();
}

double PainterCanvas::dpiX() const { return device_->logicalDpiX(); }
double PainterCanvas::dpiY() const { return device_->logicalDpiY(); }

PageSetup PainterCanvas::pageSetup() const {
  const QPageLayout layout = device_->pageLayout();
  PageSetup setup;
  switch (layout.pageSize().id()) {
    case QPageSize::A3: setup.paper = Paper::A3; break;
    case QPageSize::A4: setup.paper = Paper::A4; break;
    case QPageSize::JisB5: setup.paper = Paper::B5; break;
    default:
      // A size other than these three is reported in millimetres. QPageSize knows no orientation,
      // so a landscape sheet still gives its upright size here.
      setup.paper = Paper::Custom;
      setup.customMm = layout.pageSize().size(QPageSize::Millimeter);
  }
  setup.orientation =
      layout.orientation() == QPageLayout::Landscape ? PageOrientation::Landscape : PageOrientation::Portrait;
  return setup;
}

void PainterCanvas::applyPageSetup(const PageSetup& setup) {
  QPageSize size;
  switch (setup.paper) {
    case Paper::A3: size = QPageSize(QPageSize::A3); break;
    case Paper::A4: size = QPageSize(QPageSize::A4); break;
    case Paper::B5: size = QPageSize(QPageSize::JisB5); break;
    case Paper::Custom:
      // ExactMatch keeps a custom size that lies close to a standard one from being turned into
      // that standard size.
      size = QPageSize(setup.customMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
      break;
  }
  if (!size.isValid() || !device_->setPageSize(size))
    throw std::runtime_error("打印机不支持这种纸张");
  if (!device_->setPageOrientation(setup.orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                                   : QPageLayout::Portrait))
    throw std::runtime_error("打印机不支持这种纸张方向");
}

// In full-page mode the origin is the paper's corner, so the whole sheet counts. Otherwise the
// margins come off: landscape A3 with 5 and 7 mm at the sides is 420 - 12 = 408 mm wide.
QSizeF PainterCanvas::printableSizeMm() const {
  const QPageLayout layout = device_->pageLayout();
  if (auto* printer = dynamic_cast<QPrinter*>(device_); printer && printer->fullPage())
    return layout.fullRect(QPageLayout::Millimeter).size();
  return layout.paintRect(QPageLayout::Millimeter).size();
}

// Looks up the font last used first, then the others. The resolution is part of the key because
// the metrics are made for the device. The reference holds only until a call that adds a font,
// which may move or drop the entries.
PainterCanvas::DeviceFont& PainterCanvas::fontOf(const CanvasFont& font) const {
  const double dpi = device_->logicalDpiY();
  auto same = [&](const DeviceFont& f) { return f.font == font && f.dpi == dpi; };
  if (lastFont_ < fonts_.size() && same(fonts_[lastFont_])) return fonts_[lastFont_];
  for (size_t i = 0; i < fonts_.size(); ++i)
    if (same(fonts_[i])) return fonts_[lastFont_ = i];
  constexpr size_t kFonts = 16;
  // The 17th font empties the whole table; lastFont_ is set again below, once the new entry is in.
  if (fonts_.size() >= kFonts) fonts_.clear();
  const QFont f = deviceFont(font);
  fonts_.push_back(DeviceFont{font, dpi, f, QFontMetricsF(f, device_), {}});
  return fonts_[lastFont_ = fonts_.size() - 1];
}

QSizeF PainterCanvas::measureTwips(const QString& line, const CanvasFont& font) const {
  DeviceFont& f = fontOf(font);
  auto it = f.advances.constFind(line);
  if (it == f.advances.cend()) {
    constexpr qsizetype kTexts = 4096;
    // Clearing invalidates the iterator, so it is taken anew from insert.
    if (f.advances.size() >= kTexts) f.advances.clear();
    it = f.advances.insert(line, f.metrics.horizontalAdvance(line));
  }
  // Width and height use their own axis resolution. At 1200 dpi an advance of 200 pixels is 200 ×
  // 1440 / 1200 = 240 twips.
  return {units::fromDevice(*it, ScaleUnit::Twips, dpiX()),
          units::fromDevice(f.metrics.lineSpacing(), ScaleUnit::Twips, dpiY())};
}

void PainterCanvas::startJob() {
  if (!painter_.begin(device_)) throw std::runtime_error("打印机无法开始打印");
  painter_.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  // begin gives the painter a default font and opens the first page, so the next text must set its
  // font and the count starts at 1.
  painterFont_.reset();
  pages_ = 1;
}

void PainterCanvas::startNextPage() {
  if (!device_->newPage()) throw std::runtime_error("打印机无法换页");
  painterFont_.reset();
  ++pages_;
}

void PainterCanvas::endJob() {
  if (!painter_.end()) throw std::runtime_error("打印机未能完成打印");
  // Counted only after a successful end, because printToPdf takes this count as proof that there
  // is something to keep.
  ++ended_;
}

// For a QPdfWriter the cast gives null and only the painter is closed; printToPdf then discards
// the file itself.
void PainterCanvas::abortJob() {
  auto* printer = dynamic_cast<QPrinter*>(device_);
  if (printer && printer->outputFormat() == QPrinter::PdfFormat) {
    // The PDF engine cannot abort: the file it wrote is incomplete, remove it.
    if (painter_.isActive()) painter_.end();
    if (!printer->outputFileName().isEmpty()) QFile::remove(printer->outputFileName());
    return;
  }
  // abort has to come before end, since end would complete the job and send it.
  if (printer && painter_.isActive()) printer->abort();
  if (painter_.isActive()) painter_.end();
}

// Solid, InsideSolid and Invisible leave the pattern empty and get a solid pen.
QPen PainterCanvas::pen(const CanvasItem& item) const {
  QPen p(item.color, item.drawWidth);
  p.setJoinStyle(Qt::MiterJoin);
  // The dash patterns of the screen (in 1/96 inch), at the device's resolution.
  QList<qreal> pattern;
  switch (item.drawStyle) {
    case LineStyle::Dash: pattern = {18, 6}; break;
    case LineStyle::Dot: pattern = {3, 3}; break;
    case LineStyle::DashDot: pattern = {9, 6, 3, 6}; break;
    case LineStyle::DashDotDot: pattern = {9, 3, 3, 3, 3, 3}; break;
    default: break;
  }
  if (pattern.isEmpty()) {
    p.setCapStyle(Qt::SquareCap);
  } else {
    // QPen counts dashes in pen widths, hence the division, which needs a width above 0. Dash at
    // 1200 dpi and width 3: the scale is 4.17, so 18 becomes 75 widths, or 225 pixels, which is
    // 18/96 inch.
    const double scale = dpiX() / 96.0 / item.drawWidth;
    for (qreal& v : pattern) v *= scale;
    // Flat ends keep the gaps at full length; square ones would lengthen each dash by a pen width.
    p.setCapStyle(Qt::FlatCap);
    p.setDashPattern(pattern);
  }
  return p;
}

void PainterCanvas::render(const CanvasItem& item) {
  const double dx = dpiX(), dy = dpiY();
  // Each item is converted by the scale stored in it, so twips and millimetres can mix on one
  // page.
  auto px = [&](double v) { return units::toDevice(v, item.scale, dx); };
  auto py = [&](double v) { return units::toDevice(v, item.scale, dy); };
  const QPointF p1(px(item.x), py(item.y));
  const QPointF p2(px(item.x2), py(item.y2));
  const bool invisible = item.drawStyle == LineStyle::Invisible;
  switch (item.kind) {
    case ItemKind::Text: {
      const DeviceFont& f = fontOf(item.font);
      if (painterFont_ != item.font) {
        painter_.setFont(f.qfont);
        painterFont_ = item.font;
      }
      painter_.setPen(item.color);
      // drawText wants the baseline, while the item's y is the top of the line.
      painter_.drawText(QPointF(p1.x(), p1.y() + f.metrics.ascent()), item.text);
      break;
    }
    case ItemKind::Line:
      if (invisible) break;
      painter_.setPen(pen(item));
      painter_.drawLine(p1, p2);
      break;
    case ItemKind::Box: {
      QRectF r = QRectF(p1, p2).normalized();
      // The fill comes before the invisible check, so a filled box without an outline still shows
      // its area.
      if (item.fillColor.isValid()) painter_.fillRect(r, item.fillColor);
      if (invisible) break;
      if (item.drawStyle == LineStyle::InsideSolid) {
        // Moves the outline inward by half the pen, so its outer edge lies on the box: 3 pixels a
        // side for width 6.
        const double h = item.drawWidth / 2.0;
        r.adjust(h, h, -h, -h);
      }
      painter_.setPen(pen(item));
      painter_.setBrush(Qt::NoBrush);
      painter_.drawRect(r);
      break;
    }
    case ItemKind::FilledBox:
      painter_.fillRect(QRectF(p1, p2).normalized(), item.color);
      break;
    case ItemKind::Point: {
      if (invisible) break;
      QPen dot(item.color, item.drawWidth);
      dot.setCapStyle(Qt::RoundCap);
      painter_.setPen(dot);
      painter_.drawPoint(p1);
      break;
    }
    case ItemKind::Picture:
      painter_.drawImage(QRectF(p1, p2), item.image);
      break;
  }
}

void printOn(QPrinter& printer, const DrawFunction& draw) {
  PainterCanvas canvas(&printer);
  try {
    draw(canvas);
  } catch (...) {
    canvas.KillDoc();
    throw;
  }
  canvas.EndDoc();
}

bool printToPdf(const QString& fileName, const DrawFunction& draw) {
  // QSaveFile writes to a temporary file that replaces the target at commit, so until then an
  // existing file is untouched.
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly))
    throw std::runtime_error(("无法写入文件 " + fileName + "：" + file.errorString()).toStdString());
  QPdfWriter writer(&file);
  writer.setResolution(1200);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
  PainterCanvas canvas(&writer);
  try {
    draw(canvas);
    // Ending the job inside the try makes a failed end discard the file as well.
    canvas.EndDoc();
  } catch (...) {
    canvas.KillDoc();
    file.cancelWriting();
    throw;
  }
  // No ended job means nothing was drawn, for example when the drawing only called NewPage.
  if (canvas.endedJobs() == 0) {
    file.cancelWriting();
    return false;
  }
  if (!file.commit())
    throw std::runtime_error(("无法写入文件 " + fileName + "：" + file.errorString()).toStdString());
  return true;
}

std::unique_ptr<QPrintPreviewDialog> createPrintPreview(QPrinter* printer, const DrawFunction& draw,
                                                        QWidget* parent) {
  auto dialog = std::make_unique<QPrintPreviewDialog>(printer, parent);
  // The lambda keeps its own copy of draw, but whatever draw refers to, and the printer, must live
  // as long as the dialog.
  QObject::connect(dialog.get(), &QPrintPreviewDialog::paintRequested, dialog.get(), [draw](QPrinter* target) {
    runGuarded(QStringLiteral("打印预览"), [&] {
      // The preview printer is not aborted (that breaks the dialog); the
      // pages drawn before an error stay in the preview.
      PainterCanvas canvas(target);
      try {
        draw(canvas);
      } catch (...) {
        // A second failure while ending is swallowed, so that the message box shows the error of
        // the drawing.
        try {
          canvas.EndDoc();
        } catch (...) {
        }
        throw;
      }
      canvas.EndDoc();
    });
  });
  return dialog;
}

void showPrintPreview(QPrinter& printer, const DrawFunction& draw, QWidget* parent) {
  createPrintPreview(&printer, draw, parent)->exec();
}
