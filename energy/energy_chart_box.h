// The picture box of the energy charts: it keeps what is drawn on it as its
// image. Drawing goes to a canvas in twips (15 twips a pixel) whose items the
// box paints with the pen widths and dotted lines they were drawn with; the
// same image goes to the printed page and into the workbook.
#pragma once

#include <QColor>
#include <QFrame>
#include <QImage>
#include <vector>

#include "toolkit/print/canvas.h"

namespace energy {

class 图框画布 : public Canvas {
 public:
  const std::vector<CanvasItem>& items() const { return items_; }
  void 清除();
  QSizeF 大小毫米;

 protected:
  PageSetup pageSetup() const override;
  void applyPageSetup(const PageSetup&) override {}
  QSizeF printableSizeMm() const override { return 大小毫米; }
  QSizeF measureTwips(const QString& line, const CanvasFont& font) const override;
  void startJob() override {}
  void startNextPage() override {}
  void endJob() override {}
  void abortJob() override {}
  void render(const CanvasItem& item) override { items_.push_back(item); }

 private:
  std::vector<CanvasItem> items_;
};

class 能耗图框 : public QFrame {
 public:
  explicit 能耗图框(QWidget* parent, const QColor& background);
  图框画布& 画布();
  // Clears the drawing.
  void Cls();
  // The drawing area in twips.
  double ScaleWidth() const;
  double ScaleHeight() const;
  // What the box shows, at its size.
  QImage 图像() const;
  QColor 背景() const { return background_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  void 画(QPainter& g) const;
  图框画布 canvas_;
  QColor background_;
  mutable QImage cache_;
  mutable size_t cached_ = 0;
};

}  // namespace energy
