/*
 * Turns classic printer calls into CanvasItems and passes them to a device through virtual hooks.
 * Each drawing method takes a snapshot of the scale, font and pen with stateItem(), adds its
 * geometry and calls output(), which opens the job and starts pages as needed before render(). Two
 * counters carry the paging: page_ is where the caller stands, devicePage_ how far the device has
 * got. Lengths stay in the current scale, and text measured in twips is converted to it.
 */
#include "toolkit/print/canvas.h"

#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>

ScaleUnit scaleUnitFromCode(int code) {
  switch (code) {
    case 1: return ScaleUnit::Twips;
    case 6: return ScaleUnit::Millimeters;
  }
  throw std::invalid_argument("不支持的坐标单位 " + std::to_string(code));
}

LineStyle lineStyleFromCode(int code) {
  // The codes are the enum's own values, 0 to 6 without a gap, so the range check is enough to
  // make the cast valid.
  if (code < 0 || code > 6) throw std::invalid_argument("不支持的线型 " + std::to_string(code));
  return static_cast<LineStyle>(code);
}

namespace units {

double twipsToMm(double twips) { return twips * kMmPerInch / kTwipsPerInch; }
double mmToTwips(double mm) { return mm * kTwipsPerInch / kMmPerInch; }

// With only two units, a differing pair can only mean the other one: 1440 twips give 25.4 mm. A
// third unit would need a change here and in perInch().
double convert(double value, ScaleUnit from, ScaleUnit to) {
  if (from == to) return value;
  return from == ScaleUnit::Twips ? twipsToMm(value) : mmToTwips(value);
}

static double perInch(ScaleUnit unit) { return unit == ScaleUnit::Twips ? kTwipsPerInch : kMmPerInch; }

// At 300 dpi, 720 twips give 720 * 300 / 1440 = 150 pixels; fromDevice() is the inverse.
double toDevice(double value, ScaleUnit unit, double dpi) { return value * dpi / perInch(unit); }
double fromDevice(double pixels, ScaleUnit unit, double dpi) { return pixels * perInch(unit) / dpi; }

}  // namespace units

QSizeF paperSizeMm(Paper paper) {
  switch (paper) {
    case Paper::A3: return {297, 420};
    case Paper::A4: return {210, 297};
    case Paper::B5: return {182, 257};
    case Paper::Custom: break;
  }
  // A default QSizeF is -1 by -1, so isValid() tells a caller that Custom has no size of its own.
  return {};
}

QString installedFontFamily(const QString& fontName) {
  static const QString serif = QStringLiteral("Noto Serif CJK SC");
  static const QString sans = QStringLiteral("Noto Sans CJK SC");
  struct Alias {
    const char* name;
    const QString* family;
  };
  static const Alias aliases[] = {
      {"宋体", &serif},     {"新宋体", &serif},        {"SimSun", &serif},   {"NSimSun", &serif},
      {"仿宋", &serif},     {"仿宋_GB2312", &serif},   {"FangSong", &serif}, {"FangSong_GB2312", &serif},
      {"楷体", &serif},     {"楷体_GB2312", &serif},   {"KaiTi", &serif},    {"KaiTi_GB2312", &serif},
      {"黑体", &sans},      {"SimHei", &sans},         {"微软雅黑", &sans},  {"Microsoft YaHei", &sans},
  };
  const QString name = fontName.trimmed();
  if (name.isEmpty()) return serif;
  // Must come before the character test below: 宋体 would match that and go to sans, and SimSun
  // would be kept as a Latin name. The whole name has to match, so “SimSun Bold” is returned
  // unchanged.
  for (const Alias& a : aliases)
    if (name.compare(QString::fromUtf8(a.name), Qt::CaseInsensitive) == 0) return *a.family;
  static const QRegularExpression cjk(QStringLiteral("[\\x{2E80}-\\x{9FFF}\\x{F900}-\\x{FAFF}\\x{FF00}-\\x{FFEF}]"));
  if (name.contains(cjk)) return sans;
  return name;
}

void Canvas::ScaleMode(ScaleUnit unit) {
  // Both coordinates are converted while scale_ still holds the old unit.
  x_ = units::convert(x_, scale_, unit);
  y_ = units::convert(y_, scale_, unit);
  scale_ = unit;
}

double Canvas::ScaleWidth() const {
  return units::convert(printableSizeMm().width(), ScaleUnit::Millimeters, scale_);
}

double Canvas::ScaleHeight() const {
  return units::convert(printableSizeMm().height(), ScaleUnit::Millimeters, scale_);
}

void Canvas::FontSize(double points) {
  // Written as a negated comparison so that NaN is refused too.
  if (!(points > 0)) throw std::invalid_argument("字号必须大于0");
  font_.size = points;
}

void Canvas::DrawWidth(int pixels) {
  if (pixels < 1) throw std::invalid_argument("线宽必须至少为1");
  drawWidth_ = pixels;
}

static QStringList textLines(const QString& text) {
  if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) return {text};
  QString t = text;
  // CRLF goes first, or it would count as two breaks. A text that ends in a break yields a last
  // empty line, so Print moves down once more for it.
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t.split(QLatin1Char('\n'));
}

double Canvas::TextWidth(const QString& text) const {
  double widest = 0;
  for (const QString& line : textLines(text)) widest = std::max(widest, measureTwips(line, font_).width());
  return units::convert(widest, ScaleUnit::Twips, scale_);
}

double Canvas::TextHeight(const QString& text) const {
  const qsizetype lines = textLines(text).size();
  return units::convert(measureTwips(text, font_).height(), ScaleUnit::Twips, scale_) * double(lines);
}

CanvasItem Canvas::stateItem(ItemKind kind) const {
  CanvasItem item;
  item.kind = kind;
  item.page = page_;
  item.scale = scale_;
  item.font = font_;
  item.color = foreColor_;
  item.drawWidth = drawWidth_;
  item.drawStyle = drawStyle_;
  return item;
}

// NewPage only counts; the device catches up with page_ here. After two NewPage calls on page 1
// the next item starts pages 2 and 3, leaving 2 blank. devicePage_ is raised after each hook, so a
// hook that throws is not counted as done.
void Canvas::output(CanvasItem item) {
  if (devicePage_ == 0) {
    startJob();
    devicePage_ = 1;
  }
  while (devicePage_ < page_) {
    startNextPage();
    ++devicePage_;
  }
  item.x2 = item.x + item.width;
  item.y2 = item.y + item.height;
  render(item);
}

void Canvas::printLines(const QString& text, bool newLine) {
  const QStringList lines = textLines(text);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString& line = lines[i];
    const QSizeF size = measureTwips(line, font_);
    const double w = units::convert(size.width(), ScaleUnit::Twips, scale_);
    const double h = units::convert(size.height(), ScaleUnit::Twips, scale_);
    // An empty line moves the position but draws nothing, so it does not open a job.
    if (!line.isEmpty()) {
      CanvasItem item = stateItem(ItemKind::Text);
      item.text = line;
      item.x = x_;
      item.y = y_;
      item.width = w;
      item.height = h;
      output(item);
    }
    // With “AB”, a break and “CD” printed from x = 500, AB is drawn at 500 and CD at 0 one line
    // lower. Print then goes down another line to the left edge, while PrintInline stops at the
    // end of CD.
    if (i + 1 < lines.size() || newLine) {
      x_ = 0;
      y_ += h;
    } else {
      x_ += w;
    }
  }
}

void Canvas::Print(const QString& text) { printLines(text, true); }
void Canvas::PrintInline(const QString& text) { printLines(text, false); }

void Canvas::Line(double x1, double y1, double x2, double y2, std::optional<QColor> color, LineShape shape) {
  // Indexed by the value of LineShape, so both must keep the same order.
  static constexpr ItemKind kinds[] = {ItemKind::Line, ItemKind::Box, ItemKind::FilledBox};
  CanvasItem item = stateItem(kinds[int(shape)]);
  if (color) item.color = *color;
  if (shape == LineShape::Box && fillStyle_ == FillMode::Solid) item.fillColor = fillColor_;
  item.x = x1;
  item.y = y1;
  // Negative when the second corner lies left of the first; the corners are not swapped, and a
  // device has to cope with either order.
  item.width = x2 - x1;
  item.height = y2 - y1;
  output(item);
  x_ = x2;
  y_ = y2;
}

void Canvas::PSet(double x, double y, std::optional<QColor> color) {
  CanvasItem item = stateItem(ItemKind::Point);
  if (color) item.color = *color;
  item.x = x;
  item.y = y;
  output(item);
  x_ = x;
  y_ = y;
}

void Canvas::PaintPicture(const QImage& image, double x, double y, std::optional<double> width,
                          std::optional<double> height) {
  if (image.isNull()) throw std::invalid_argument("没有可打印的图片");
  // Natural size: pixels at the image's own resolution (dots per metre).
  auto natural = [&](int pixels, int dotsPerMeter) {
    // 300 pixels at 11811 dots per metre give about 25.4 mm, as do 96 pixels without a resolution.
    const double mm = dotsPerMeter > 0 ? pixels * 1000.0 / dotsPerMeter : pixels * units::kMmPerInch / 96.0;
    return units::convert(mm, ScaleUnit::Millimeters, scale_);
  };
  CanvasItem item = stateItem(ItemKind::Picture);
  item.image = image;
  item.x = x;
  item.y = y;
  // Each side is settled on its own: giving only the width leaves the height natural and does not
  // keep the proportions.
  item.width = width ? *width : natural(image.width(), image.dotsPerMeterX());
  item.height = height ? *height : natural(image.height(), image.dotsPerMeterY());
  output(item);
}

void Canvas::NewPage() {
  ++page_;
  x_ = 0;
  y_ = 0;
}

void Canvas::EndDoc() {
  // Remembered before the reset because the hook runs last, when the canvas already stands on page
  // 1 of the next job. Scale, font and pens carry over; pages counted by NewPage alone are
  // forgotten.
  const bool open = devicePage_ > 0;
  devicePage_ = 0;
  page_ = 1;
  x_ = 0;
  y_ = 0;
  if (open) endJob();
}

void Canvas::KillDoc() {
  const bool open = devicePage_ > 0;
  devicePage_ = 0;
  page_ = 1;
  x_ = 0;
  y_ = 0;
  if (open) abortJob();
}

void Canvas::Orientation(PageOrientation orientation) {
  // Read, change one field, hand back: the paper stays as it was.
  PageSetup setup = pageSetup();
  setup.orientation = orientation;
  applyPageSetup(setup);
}

void Canvas::PaperSize(Paper paper) {
  if (paper == Paper::Custom) throw std::invalid_argument("自定义纸张需要给出宽度和高度");
  PageSetup setup = pageSetup();
  setup.paper = paper;
  setup.customMm = QSizeF();
  applyPageSetup(setup);
}

void Canvas::CustomPaperSize(double widthMm, double heightMm) {
  if (!(widthMm > 0) || !(heightMm > 0)) throw std::invalid_argument("纸张的宽度和高度必须大于0");
  PageSetup setup = pageSetup();
  setup.paper = Paper::Custom;
  setup.customMm = QSizeF(widthMm, heightMm);
  applyPageSetup(setup);
}
