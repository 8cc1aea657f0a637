// The picture box of the energy charts: it keeps what is drawn on it as its
// image. Drawing goes to a canvas in twips (15 twips a pixel) whose items the
// box paints with the pen widths and dotted lines they were drawn with; the
// same image goes to the printed page and into the workbook.
#pragma once

#include <QColor>

#include "toolkit/print/picture_box.h"

namespace energy {

class 能耗图框 : public 画布图框 {
 public:
  explicit 能耗图框(QWidget* parent, const QColor& background);
  // The canvas, sized to the box.
  留存画布& 画布();
  // Clears the drawing; the font stays, the pen goes back to one solid black pixel.
  void Cls();
};

}  // namespace energy
