// The printing canvas: the classic drawing model of a printer object.
//
// Positions are in the current scale (twips, 1440 per inch, or millimetres)
// and measured from the top left corner of the printable area, y downwards.
// CurrentX/CurrentY is where the next Print puts the top left corner of its
// text. A print job opens with the first thing drawn; NewPage ends the page,
// and a page on which nothing was drawn before EndDoc is not emitted, so a
// NewPage directly followed by EndDoc adds no blank page and a job that drew
// nothing produces no output at all.
//
// Canvas keeps the state (scale, position, font, pen, page number) and hands
// every drawn item, with that state, to its device. Implementations:
// PainterCanvas (painter_canvas.h: printer, PDF file, preview) and
// RecordingCanvas (recording_canvas.h: keeps the items for tests).
#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <optional>

// Units of positions and sizes. The values are the classic ScaleMode codes.
enum class ScaleUnit { Twips = 1, Millimeters = 6 };

// Pen styles; the values are the classic DrawStyle codes. InsideSolid draws a
// solid line, and a box's outline inside its corners.
enum class LineStyle { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Invisible = 5, InsideSolid = 6 };

// How the inside of a box drawn with Line(..., LineShape::Box) is filled.
enum class FillMode { Solid = 0, Transparent = 1 };

// The classic codes of orientation and paper size.
enum class PageOrientation { Portrait = 1, Landscape = 2 };
enum class Paper { A3 = 8, A4 = 9, B5 = 13, Custom = 256 };  // B5 is JIS B5, 182 × 257 mm

// What Line draws: a line, a box (B) or a filled box (BF).
enum class LineShape { Line, Box, FilledBox };

// Classic codes from stored settings and layouts; other codes throw
// std::invalid_argument.
ScaleUnit scaleUnitFromCode(int code);
LineStyle lineStyleFromCode(int code);

// Unit conversions, all in one place. Nothing is rounded.
namespace units {
inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr double kMmPerInch = 25.4;
inline constexpr double kTwipsPerPoint = 20.0;

double twipsToMm(double twips);
double mmToTwips(double mm);
// A length from one unit to another.
double convert(double value, ScaleUnit from, ScaleUnit to);
// A length to and from pixels of a device with `dpi` dots per inch.
double toDevice(double value, ScaleUnit unit, double dpi);
double fromDevice(double pixels, ScaleUnit unit, double dpi);
}  // namespace units

// The portrait width and height of a paper in millimetres (Custom: invalid).
QSizeF paperSizeMm(Paper paper);

// The installed font family that prints a font name of the layouts and
// windows: the Chinese faces (宋体, 新宋体, 仿宋, 楷体, 黑体, 微软雅黑 and their
// English names) go to Noto Serif CJK SC or Noto Sans CJK SC, an empty name is
// the printer's default face (as 宋体), Latin names are kept, and any other
// name in Chinese characters goes to Noto Sans CJK SC.
QString installedFontFamily(const QString& fontName);

struct CanvasFont {
  QString name = QStringLiteral("宋体");  // as the caller set it; see installedFontFamily
  double size = 9.0;                       // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethru = false;
  bool operator==(const CanvasFont&) const = default;
};

// The paper and orientation of the page.
struct PageSetup {
  Paper paper = Paper::A4;
  QSizeF customMm;  // portrait width × height, used when paper is Custom
  PageOrientation orientation = PageOrientation::Portrait;
};

// One drawn thing with the state it was drawn in. Positions are in `scale`.
enum class ItemKind { Text, Line, Box, FilledBox, Point, Picture };
struct CanvasItem {
  ItemKind kind = ItemKind::Text;
  int page = 1;  // Page at the time of drawing
  ScaleUnit scale = ScaleUnit::Twips;
  // Text: top left corner and measured size. Line: (x, y) to (x2, y2).
  // Box, FilledBox: the corners as given. Point: (x, y). Picture: top left
  // corner and the size drawn. x2/y2 are always x + width / y + height.
  double x = 0, y = 0, x2 = 0, y2 = 0, width = 0, height = 0;
  QString text;
  CanvasFont font;
  QColor color;      // text colour, pen colour, fill of a FilledBox, point colour
  QColor fillColor;  // inside of a Box when FillStyle is Solid; invalid otherwise
  int drawWidth = 1;
  LineStyle drawStyle = LineStyle::Solid;
  QImage image;
};

class Canvas {
 public:
  virtual ~Canvas() = default;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Scale. Changing the unit keeps CurrentX/CurrentY at the same place.
  ScaleUnit ScaleMode() const { return scale_; }
  void ScaleMode(ScaleUnit unit);
  // The printable width and height of the page in the current scale.
  double ScaleWidth() const;
  double ScaleHeight() const;

  double CurrentX() const { return x_; }
  void CurrentX(double x) { x_ = x; }
  double CurrentY() const { return y_; }
  void CurrentY(double y) { y_ = y; }

  // Draws `text` with its top left corner at CurrentX/CurrentY, then moves to
  // the left edge (0) one text height lower. Line breaks in the text start
  // new lines at the left edge; an empty text only moves one line down.
  void Print(const QString& text = {});
  // Draws `text` and stays on the line: CurrentX moves to its end.
  void PrintInline(const QString& text);
  // Width of the widest line and height of all lines of `text`, in the
  // current scale and font. The height of one line includes the leading.
  double TextWidth(const QString& text) const;
  double TextHeight(const QString& text) const;

  const CanvasFont& Font() const { return font_; }
  void Font(const CanvasFont& font) { font_ = font; }
  QString FontName() const { return font_.name; }
  void FontName(const QString& name) { font_.name = name; }
  double FontSize() const { return font_.size; }
  void FontSize(double points);
  bool FontBold() const { return font_.bold; }
  void FontBold(bool on) { font_.bold = on; }
  bool FontItalic() const { return font_.italic; }
  void FontItalic(bool on) { font_.italic = on; }
  bool FontUnderline() const { return font_.underline; }
  void FontUnderline(bool on) { font_.underline = on; }
  bool FontStrikethru() const { return font_.strikethru; }
  void FontStrikethru(bool on) { font_.strikethru = on; }

  QColor ForeColor() const { return foreColor_; }
  void ForeColor(const QColor& c) { foreColor_ = c; }
  QColor FillColor() const { return fillColor_; }
  void FillColor(const QColor& c) { fillColor_ = c; }
  FillMode FillStyle() const { return fillStyle_; }
  void FillStyle(FillMode mode) { fillStyle_ = mode; }
  // Pen width in pixels of the device (at least 1).
  int DrawWidth() const { return drawWidth_; }
  void DrawWidth(int pixels);
  LineStyle DrawStyle() const { return drawStyle_; }
  void DrawStyle(LineStyle style) { drawStyle_ = style; }

  // A line from (x1, y1) to (x2, y2), or the box with these corners, in
  // `color` (ForeColor when none). CurrentX/CurrentY move to (x2, y2).
  void Line(double x1, double y1, double x2, double y2, std::optional<QColor> color = {},
            LineShape shape = LineShape::Line);
  // A point of DrawWidth pixels; CurrentX/CurrentY move to it.
  void PSet(double x, double y, std::optional<QColor> color = {});
  // The image with its top left corner at (x, y), `width` × `height` in the
  // current scale; a size left out is the image's natural size (its pixels at
  // its own resolution, 96 dpi when it has none).
  void PaintPicture(const QImage& image, double x, double y, std::optional<double> width = {},
                    std::optional<double> height = {});

  // The page number, 1 on the first page of a job.
  int Page() const { return page_; }
  // Ends the page; the next drawing goes on a new page at (0, 0).
  void NewPage();
  // Ends the job and hands it to the device. The next drawing opens a new job.
  void EndDoc();
  // Abandons the job: what was drawn is not printed.
  void KillDoc();

  PageOrientation Orientation() const { return pageSetup().orientation; }
  void Orientation(PageOrientation orientation);
  Paper PaperSize() const { return pageSetup().paper; }
  void PaperSize(Paper paper);
  // A custom paper, portrait width × height in millimetres.
  void CustomPaperSize(double widthMm, double heightMm);

 protected:
  Canvas() = default;

  // Device hooks.
  virtual PageSetup pageSetup() const = 0;
  virtual void applyPageSetup(const PageSetup& setup) = 0;
  // Printable width × height of the current page in millimetres.
  virtual QSizeF printableSizeMm() const = 0;
  // Advance width and line height of one line of text, in twips.
  virtual QSizeF measureTwips(const QString& line, const CanvasFont& font) const = 0;
  virtual void startJob() = 0;
  virtual void startNextPage() = 0;
  virtual void endJob() = 0;
  virtual void abortJob() = 0;
  virtual void render(const CanvasItem& item) = 0;

 private:
  CanvasItem stateItem(ItemKind kind) const;
  void output(CanvasItem item);
  void printLines(const QString& text, bool newLine);

  ScaleUnit scale_ = ScaleUnit::Twips;
  double x_ = 0, y_ = 0;
  CanvasFont font_;
  QColor foreColor_ = Qt::black;
  QColor fillColor_ = Qt::black;
  FillMode fillStyle_ = FillMode::Transparent;
  int drawWidth_ = 1;
  LineStyle drawStyle_ = LineStyle::Solid;
  int page_ = 1;       // Page as the caller sees it
  int devicePage_ = 0;  // pages the device has started in this job; 0: no job
};
