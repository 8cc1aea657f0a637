// The layout of a notice format: its paper size and its elements (fields,
// texts, lines, totals, a barcode) placed on the page in millimetres.
//
// A layout is kept in the database (通知单类型.纸宽/纸长 and the rows of
// 通知单类型设置) or, for a format without rows, in two files of the data
// folder: <format>.INI (one line "width,length") and <format>Print.INI (one
// element a line, the ten values of 通知单元素信息 separated by commas).
// Every element, in a row or a line, is the same record of ten values.
//
// The design page (版面) is the designer's working copy: per kind the
// elements in the order of its kind list, each with its number (the smallest
// free number of its kind when it is placed).
#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class Database;

namespace notices {

// Element kinds (iIndex).
enum 元素类别 {
  k单据字段 = 1,
  k管理处信息 = 2,
  k线 = 3,
  k文字 = 4,
  k收费项目字段 = 5,
  k打印日期字段 = 6,
  k合计字段 = 7,
  k大写金额字段 = 8,
  k条码 = 9,
  k明细项目 = 10,
  k图片 = 99,  // drawn by the notice printer only; the designer keeps such rows as they are
};

// One element as stored, in record order.
struct 通知单元素信息 {
  QString sFieldName;
  int iIndex = 0;
  int iYesNo = -1;
  double dx = 0, dy = 0, dX1 = 0, dY1 = 0;
  QString sFontName;
  double dFontsize = 0;
  QString sDataType;
  bool operator==(const 通知单元素信息&) const = default;
};

// ---- numbers ------------------------------------------------------------------

// "#.0" of the single-precision value: one decimal, half away from zero, no
// zero before the point (".5", ".0", "12.3", "-1.5", "-.0").
QString 一位小数文本(double v);
// The value rounded to one decimal, half away from zero (what rows store).
double 一位小数(double v);
// The smallest positive number not in `used` (1 for none).
int 最小空号(const std::vector<int>& used);
// A paper width or length: the millimetres of a text that is a decimal number
// (ASCII digits, one point, blanks around) above 0 and at most 2,000;
// nullopt for anything else (a sign, an exponent, a larger number, no number).
std::optional<double> 纸张毫米(const QString& text);
inline const QString k纸张尺寸问题 =
    QStringLiteral("纸张的宽和长须是大于 0 的毫米数，请先在“打印纸张设置”中设置纸张尺寸！");

// ---- paper size ---------------------------------------------------------------

struct 纸张尺寸 {
  int 宽 = 0, 长 = 0;
  enum 来源类型 { 数据库, 纸张文件, 默认 };
  来源类型 来源 = 默认;
  QString 问题;  // k纸张尺寸问题 when the size of 来源 is no paper size (宽 and 长 are then 0)
};
// The paper size a format is shown at, in whole millimetres (the nearest, a
// half going to the even number): 纸宽 × 纸长 when both are set and not 0
// (after rounding), else the two numbers of the paper file, else 100 × 100,
// and then "100,100" is written as the paper file. With no paper file named
// (a format whose name cannot be a file name) 100 × 100 stands for the file.
// A stored size or a number of the file that is not a paper size (纸张毫米)
// refuses the size.
纸张尺寸 决定纸张(const QVariant& 纸宽, const QVariant& 纸长, const QString& paperFile);

// ---- layout files -------------------------------------------------------------

QString 纸张文件(const QString& folder, const QString& format);
QString 布局文件(const QString& folder, const QString& format);

// Why a text (caption, free text, font name) cannot be written into a layout
// file, or "" when it can: a double quote or a line break has no form there.
// A comma, or a blank at either end, is written quoted ("a,b"), which the
// reading rule gives back as it was.
QString 文件文本问题(const QString& text);
// One line of <format>Print.INI (without its line end). Throws
// std::invalid_argument when a text cannot be written (see above).
QString 布局文件行(const 通知单元素信息& e);
// The element of one line; nullopt when the line does not hold exactly ten
// values, or a number where a number belongs.
std::optional<通知单元素信息> 解析布局行(const QString& line);

struct 布局文件内容 {
  std::vector<通知单元素信息> 元素;
  std::vector<int> 错行;  // 1-based numbers of the lines that were not loaded
};
// Reads <format>Print.INI: blank lines are skipped; a malformed line is left
// out and its number listed, the lines after it are read as they stand.
布局文件内容 读取布局文件(const QString& path);
// Writes the file (each line ended by CR LF). Throws std::invalid_argument
// before writing anything when a text cannot be written.
bool 写布局文件(const QString& path, const std::vector<通知单元素信息>& elements);
// The text of the layout editor saved as the file: a final line break is
// dropped and one CR LF written after every line (a text of one line break
// alone is one empty line); an empty text gives no file text at all.
QString 编辑文本为文件(const QString& text);

// ---- the design page ----------------------------------------------------------

struct 版面元素 {
  int 类别 = 0;  // iIndex
  int 编号 = 0;  // number within its kind
  quint64 uid = 0;  // unique for the page's life: commands find elements by it
  QString 标题;   // the caption shown
  double 左 = 0, 上 = 0;  // mm
  double 宽 = 0, 高 = 0;  // mm, measured from the caption and font
  QString 字体;
  double 字号 = 9;
  QString 标记;  // the tag
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // lines
  bool 加框 = false;  // picked into the alignment group

  // What the page shows of an element and may change.
  struct 外观 {
    double 左, 上, 宽, 高, x1, y1, x2, y2;
    QString 标题, 字体, 标记;
    double 字号;
    bool operator==(const 外观&) const = default;
  };
  外观 现状() const { return {左, 上, 宽, 高, x1, y1, x2, y2, 标题, 字体, 标记, 字号}; }
  // The record a loaded element came from and how it looked then: while it
  // looks so, a save writes the record's places and font back as stored
  // (the page's measuring would move a total's stored right edge).
  std::optional<通知单元素信息> 原记录;
  外观 载入时{};
  QString 登记标题;  // the caption it had when it was added or loaded
};

// Today's date as a print-date element shows it ("2024-03-05").
QString 今日日期文本();
// How large a caption is in a font, in millimetres (the page measures with
// the screen's font metrics; tests may measure the same way).
QSizeF 量文字(const QString& text, const QString& fontName, double points);
// The barcode picture's size in millimetres.
QSizeF 条码尺寸();
inline const QString k模板字体 = QStringLiteral("宋体");
inline constexpr double k模板字号 = 9;

class 版面 {
 public:
  double 页宽 = 100, 页长 = 100;
  // The size of every barcode of the page (its template's), mm.
  QSizeF 条码大小 = 条码尺寸();
  // Kind lists: index = kind 1..10 (0 unused); each in list order.
  std::vector<版面元素> 列表[11];

  void 清空();
  版面元素* 查找(quint64 uid);
  const 版面元素* 查找(quint64 uid) const;
  // Places a new element of a kind (not a line): smallest free number,
  // template font, caption and tag as given, centred on the page.
  版面元素& 添加(int kind, const QString& caption, const QString& tag);
  // A new line numbered with the smallest free line number, at the template's
  // place near the page's top-left corner.
  版面元素& 划线();
  // The same with the number the caller chose.
  版面元素& 划线(int n);
  bool 删除(quint64 uid);
  // Remeasures an element after its caption or font changed.
  void 量(版面元素& e) const;
  void 居中(版面元素& e) const;

  // The records to store, kinds 1 to 10 in order, each kind in list order.
  std::vector<通知单元素信息> 记录() const;
  // Builds one element from a record; nothing for a record not shown
  // (iYesNo 0) or of a kind the designer does not place (not 1 to 10).
  // A total (kind 7) stands by its right edge: its width is measured in the
  // font it was stored with, or, with 合计按模板字体, in the template's font
  // before the stored font is applied (how a layout line is placed).
  void 载入(const 通知单元素信息& r, bool 合计按模板字体 = false);

  // The line picked by a press at (x, y) mm: the first line of the line list
  // within 1 mm of a horizontal or vertical line, or 1.414 mm measured
  // vertically of a slanted one, between its ends (both included).
  const 版面元素* 选线(double x, double y) const;

  enum 对齐方式 { 左对齐, 右对齐, 上对齐, 下对齐 };
  // Aligns the group against the reference; members no longer on the page are
  // passed over, and without a reference nothing moves.
  void 对齐(const std::vector<quint64>& group, quint64 reference, 对齐方式 how);
  // Moves an element by (dx, dy) and, with it, every other member of the group;
  // with 同名不动, the members captioned as the dragged element stay put.
  void 拖动(quint64 uid, double dx, double dy, const std::vector<quint64>& group, bool 同名不动 = false);
  // Drags handle 0 (start), 1 (middle: the whole line) or 2 (end) of a line
  // so that the handle's centre lies at (cx, cy).
  static void 拖线手柄(版面元素& line, int handle, double cx, double cy);

 private:
  quint64 下个uid_ = 1;
};

// ---- the database -------------------------------------------------------------

// The rows of a format, ordered by kind (then as stored).
std::vector<通知单元素信息> 读取通知单布局(const Database& db, const QString& format);
bool 有布局行(const Database& db, const QString& format);
// Stores a layout in one transaction: the format's row (added with 按显示名 0
// when the name is new) gets the paper size (the numbers in the two texts, or
// 210 and 297 when they read as 0), the rows the designer shows are replaced
// by `elements` (coordinates to one decimal), and the rows it does not show
// (iYesNo 0 or NULL, kinds other than 1 to 10) stay as they were. Returns true
// when the format row was added.
bool 保存通知单布局(const Database& db, const QString& format, const QString& widthText, const QString& lengthText,
                    const std::vector<通知单元素信息>& elements);
// The leading decimal number of a text, 0 when it begins with none.
double 开头数值(const QString& text);

}  // namespace notices
