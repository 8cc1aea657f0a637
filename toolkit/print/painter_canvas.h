// The canvas on a real device: a QPrinter (a printer, or a PDF file when its
// output format is PdfFormat), a QPdfWriter, or the printer of a preview.
// Positions are passed to the painter in device pixels as exact reals; the
// pen width is in device pixels as DrawWidth says.
#pragma once

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/print/canvas.h"

class QPagedPaintDevice;
class QPrinter;
class QPrintPreviewDialog;
class QWidget;

// The installed font that draws a canvas font (face by installedFontFamily).
QFont deviceFont(const CanvasFont& font);

class PainterCanvas : public Canvas {
 public:
  // The device is not owned and must outlive the canvas. Its current paper
  // and orientation are kept until the caller changes them.
  explicit PainterCanvas(QPagedPaintDevice* device);
  ~PainterCanvas() override;

  QPagedPaintDevice* device() const { return device_; }
  // Dots per inch of the device.
  double dpiX() const;
  double dpiY() const;
  // Pages emitted in the open or the last ended job; jobs ended so far.
  int pageCount() const { return pages_; }
  int endedJobs() const { return ended_; }

 protected:
  PageSetup pageSetup() const override;
  void applyPageSetup(const PageSetup& setup) override;
  QSizeF printableSizeMm() const override;
  QSizeF measureTwips(const QString& line, const CanvasFont& font) const override;
  void startJob() override;
  void startNextPage() override;
  void endJob() override;
  void abortJob() override;
  void render(const CanvasItem& item) override;

 private:
  QPen pen(const CanvasItem& item) const;

  // The device font, its metrics on the device and the advances of the texts
  // measured in it, for each canvas font of the job (a page keeps to a few):
  // a text measured again in the same font is not laid out again.
  struct DeviceFont {
    CanvasFont font;
    double dpi = 0;
    QFont qfont;
    QFontMetricsF metrics;
    QHash<QString, qreal> advances;
  };
  DeviceFont& fontOf(const CanvasFont& font) const;

  QPagedPaintDevice* device_;
  QPainter painter_;
  mutable std::vector<DeviceFont> fonts_;
  mutable size_t lastFont_ = 0;
  std::optional<CanvasFont> painterFont_;  // the painter's font in the open page
  int pages_ = 0;
  int ended_ = 0;
};

// Draws a whole job with `draw` and ends it. `draw` receives the canvas in
// its initial state (twips, position 0/0, page 1).
using DrawFunction = std::function<void(Canvas&)>;

// Prints one job on `printer` (a printer, or a PDF file when its output
// format is PdfFormat). A printer that fails throws; an exception from `draw`
// abandons the job and is passed on.
void printOn(QPrinter& printer, const DrawFunction& draw);

// Writes the job as a PDF file: A4 portrait without margins at 1200 dpi until
// `draw` sets another paper or orientation. Returns false and writes no file
// when nothing was drawn. A failure throws and leaves an existing file as it
// was.
bool printToPdf(const QString& fileName, const DrawFunction& draw);

// A preview of the job on `printer`: the dialog calls `draw` whenever it needs
// the pages, and its print button prints on `printer`. An error in `draw` is
// shown in a message box.
std::unique_ptr<QPrintPreviewDialog> createPrintPreview(QPrinter* printer, const DrawFunction& draw,
                                                        QWidget* parent = nullptr);
// Shows that preview modally.
void showPrintPreview(QPrinter& printer, const DrawFunction& draw, QWidget* parent = nullptr);
