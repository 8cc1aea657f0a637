/*
 * Hands out the box's canvas, its paper size first converted from twips to millimetres, and resets
 * the pen after a clear while carrying the font across the base class's own clear.
 */
#include "energy/energy_chart_box.h"

namespace energy {

// Points are round: the trend's dots.
能耗图框::能耗图框(QWidget* parent, const QColor& background)
    : 画布图框(parent, background, 图框笔法{Qt::FlatCap, Qt::RoundCap, true}) {
  canvas_.Font(CanvasFont{QStringLiteral("微软雅黑"), 9});
}

留存画布& 能耗图框::画布() {
  canvas_.设纸张({units::twipsToMm(ScaleWidth()), units::twipsToMm(ScaleHeight())});
  return canvas_;
}

void 能耗图框::Cls() {
  const CanvasFont font = canvas_.Font();
  画布图框::Cls();
  canvas_.Font(font);
  canvas_.DrawWidth(1);
  canvas_.DrawStyle(LineStyle::Solid);
  canvas_.ForeColor(Qt::black);
}

}  // namespace energy
