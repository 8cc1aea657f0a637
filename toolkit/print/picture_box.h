// A picture box: a framed area that keeps what is drawn on its canvas (in
// twips, 15 twips a pixel) as its image, painted over its background. Items
// drawn since the last paint are added to the image, so a long run paints each
// new item once. The same image goes to the printer or into a workbook.
#pragma once

#include <QColor>
#include <QFrame>
#include <QImage>
#include <cstddef>

#include "toolkit/print/kept_canvas.h"

// How the box draws lines and points.
struct 图框笔法 {
  Qt::PenCapStyle 线端 = Qt::FlatCap;
  Qt::PenCapStyle 点端 = Qt::SquareCap;
  // Dotted lines one pixel wide draw dotted; otherwise every line is solid.
  bool 点线 = true;
};

class 画布图框 : public QFrame {
 public:
  static constexpr double kTwipsPerPixel = 15;

  画布图框(QWidget* parent, const QColor& background, 图框笔法 pens = {});
  留存画布& 画布() { return canvas_; }
  // Clears the drawing.
  void Cls();
  // The drawing area in twips.
  double ScaleWidth() const;
  double ScaleHeight() const;
  // What the box shows, at its size (without what 画上层 adds).
  QImage 图像() const;
  QColor 背景() const { return background_; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  // Paints what stands over the image; g has the widget's coordinates.
  virtual void 画上层(QPainter&) {}

  留存画布 canvas_;

 private:
  // Paints items [from, end) of the canvas.
  void 画(QPainter& g, std::size_t from) const;
  QColor background_;
  图框笔法 pens_;
  mutable QImage cache_;
  mutable std::size_t cached_ = 0;
};
