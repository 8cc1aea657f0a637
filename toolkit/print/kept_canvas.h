// A canvas that keeps what is drawn on it as a list of items, for a widget to
// paint: the picture boxes and the preview pages. Text is measured with the
// screen's fonts, so what is shown is laid out as it prints.
#pragma once

#include <QSizeF>
#include <vector>

#include "toolkit/print/canvas.h"

class 留存画布 : public Canvas {
 public:
  // A drawing of sizeMm, in `unit` from the start and after every 清除.
  explicit 留存画布(ScaleUnit unit = ScaleUnit::Twips, QSizeF sizeMm = {});
  void 设纸张(QSizeF sizeMm) { paper_ = sizeMm; }
  const std::vector<CanvasItem>& items() const { return items_; }
  // Cls: forgets every item and goes back to the top left corner of page 1.
  void 清除();

 protected:
  PageSetup pageSetup() const override;
  void applyPageSetup(const PageSetup&) override {}
  QSizeF printableSizeMm() const override { return paper_; }
  QSizeF measureTwips(const QString& line, const CanvasFont& font) const override;
  void startJob() override {}
  void startNextPage() override {}
  void endJob() override {}
  void abortJob() override {}
  void render(const CanvasItem& item) override { items_.push_back(item); }

 private:
  ScaleUnit unit_;
  QSizeF paper_;
  std::vector<CanvasItem> items_;
};

// Dots per inch of the screen's logical coordinates (96 without a screen).
double 屏幕DPI();
