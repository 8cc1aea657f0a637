// The preview page of the windows that print what they show: a millimetre
// canvas that keeps what is drawn on it, measured with the screen's font
// metrics so the page looks as it prints, and the white page that paints it.
#pragma once

#include <QFrame>

#include "toolkit/print/kept_canvas.h"

// The preview's canvas, in millimetres.
class 预览画布 : public 留存画布 {
 public:
  explicit 预览画布(QSizeF paperMm = {210, 297}) : 留存画布(ScaleUnit::Millimeters, paperMm) {}
};

// A white page of w × h millimetres that paints the items of its canvas.
// With 单页高 set, the later pages stand below the first, 5 mm apart (the
// gaps shaded); without it only the first page is shown.
class 预览页 : public QFrame {
 public:
  explicit 预览页(QWidget* parent = nullptr);
  预览画布& 画布() { return canvas_; }
  void Cls();
  // Sizes the page to w × h millimetres.
  void 设大小(double wMm, double hMm);
  double 宽毫米() const { return wMm_; }
  double 高毫米() const { return hMm_; }
  static double 每毫米像素();
  double 单页高 = 0;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  预览画布 canvas_;
  double wMm_ = 0, hMm_ = 0;
};
