/*
 * Collects drawn items in memory, with job and page hooks that do nothing, and reports its page as
 * custom paper of the size given.
 */
#include "toolkit/print/kept_canvas.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>

#include "toolkit/print/painter_canvas.h"

double 屏幕DPI() {
  return QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->logicalDotsPerInchY() : 96;
}

留存画布::留存画布(ScaleUnit unit, QSizeF sizeMm) : unit_(unit), paper_(sizeMm) { ScaleMode(unit); }

void 留存画布::清除() {
  EndDoc();
  items_.clear();
  ScaleMode(unit_);
}

PageSetup 留存画布::pageSetup() const {
  PageSetup s;
  s.paper = Paper::Custom;
  s.customMm = paper_;
  return s;
}

QSizeF 留存画布::measureTwips(const QString& line, const CanvasFont& font) const {
  QFont f = deviceFont(font);
  f.setPointSizeF(font.size * 10);  // measured large for precision, then scaled back
  const QFontMetricsF fm(f);
  // At 96 dpi this is 1440 / 96 / 10 = 1.5 twips per pixel, so an advance of 960 pixels at tenfold
  // size is 1440 twips.
  const double toTwips = units::kTwipsPerInch / 屏幕DPI() / 10;
  return {fm.horizontalAdvance(line) * toTwips, fm.lineSpacing() * toTwips};
}
