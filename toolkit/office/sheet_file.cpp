// Reading workbooks: .xlsx, .ods and .csv through orcus, legacy .xls through
// freexl (part of the office module).
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <freexl.h>
#include <stdexcept>
#include <orcus/exception.hpp>
#include <orcus/format_detection.hpp>
#include <orcus/orcus_csv.hpp>
#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/import_interface.hpp>
#include <pugixml.hpp>
#include <unordered_map>
#include <zip.h>

#include "toolkit/office/compound_file.h"
#include "toolkit/office/office_files.h"

namespace office {

namespace ss = orcus::spreadsheet;
namespace iface = orcus::spreadsheet::iface;

namespace {

// The sheet's limits, as Excel has them.
constexpr std::int64_t kMaxRows = 1048576;
constexpr std::int64_t kMaxCols = 16384;

// ---- cell references ------------------------------------------------------

// "A1", "$B$3" into a row and a column from 0. False when the text is no
// cell reference or lies past the sheet's limits (XFD1048576).
bool parseCellReference(std::string_view s, int* row, int* col) {
  size_t i = 0;
  if (i < s.size() && s[i] == '$') ++i;
  std::int64_t c = 0;
  const size_t letters = i;
  while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) {
    c = c * 26 + (std::toupper(static_cast<unsigned char>(s[i++])) - 'A' + 1);
    if (c > kMaxCols) return false;
  }
  if (i == letters) return false;
  if (i < s.size() && s[i] == '$') ++i;
  std::int64_t r = 0;
  const size_t digits = i;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
    r = r * 10 + (s[i++] - '0');
    if (r > kMaxRows) return false;
  }
  if (i == digits || i != s.size() || r == 0) return false;
  *row = int(r - 1);
  *col = int(c - 1);
  return true;
}

// "F5" for row 4, column 5.
QString cellName(int row, int col) {
  QString letters;
  for (int c = col + 1; c > 0; c = (c - 1) / 26) letters.prepend(QChar('A' + (c - 1) % 26));
  return letters + QString::number(row + 1);
}

// ---- number text ----------------------------------------------------------

// The decimals a plain fixed-point format shows ("0", "0.00", "#0.00",
// "#,##0.0000"); nullopt for every other format.
std::optional<int> fixedDecimals(const QString& format) {
  static const QRegularExpression re(QStringLiteral("^[#,]*0+(?:\\.(0+))?$"));
  auto m = re.match(format);
  if (!m.hasMatch()) return std::nullopt;
  return int(m.capturedLength(1));
}

QString numberText(double v, const QString& format) {
  if (auto d = fixedDecimals(format)) return QString::number(v, 'f', *d);
  if (v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(qint64(v));
  return QString::number(v, 'g', 15);
}

QString builtinNumberFormat(size_t id) {
  switch (id) {
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 9: return QStringLiteral("0%");
    case 10: return QStringLiteral("0.00%");
    case 14: return QStringLiteral("yyyy-mm-dd");
    case 49: return QStringLiteral("@");
    default: return {};
  }
}

// Days since 1899-12-30, Excel's serial date (ignoring its 1900 leap year
// below March 1900).
double serialDate(int y, int m, int d, int hh, int mm, double ss, const QDate& origin) {
  QDate date(y, m, d);
  return double(origin.daysTo(date)) + (hh * 3600 + mm * 60 + ss) / 86400.0;
}

QString dateText(int y, int m, int d, int hh, int mm, double s) {
  QString t = QDate(y, m, d).toString(QStringLiteral("yyyy-MM-dd"));
  if (hh || mm || s > 0)
    t += QStringLiteral(" %1:%2:%3").arg(hh, 2, 10, QChar('0')).arg(mm, 2, 10, QChar('0')).arg(int(s), 2, 10, QChar('0'));
  return t;
}

// ---- orcus import ---------------------------------------------------------

class SharedStrings : public iface::import_shared_strings {
 public:
  std::vector<QString> strings;
  size_t append(std::string_view s) override {
    strings.push_back(QString::fromUtf8(s.data(), qsizetype(s.size())));
    return strings.size() - 1;
  }
  size_t add(std::string_view s) override {
    std::string key(s);
    auto it = index_.find(key);
    if (it != index_.end()) return it->second;
    size_t i = append(s);
    index_.emplace(std::move(key), i);
    return i;
  }
  void set_segment_font(size_t) override {}
  void set_segment_bold(bool) override {}
  void set_segment_italic(bool) override {}
  void set_segment_font_name(std::string_view) override {}
  void set_segment_font_size(double) override {}
  void set_segment_font_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}
  void append_segment(std::string_view s) override { segments_.append(s.data(), qsizetype(s.size())); }
  size_t commit_segments() override {
    strings.push_back(QString::fromUtf8(segments_));
    segments_.clear();
    return strings.size() - 1;
  }

 private:
  std::unordered_map<std::string, size_t> index_;
  QByteArray segments_;
};

struct Font { QString name; double size = 0; bool bold = false; };
struct Xf {
  size_t font = 0, fill = 0, border = 0, numberFormat = 0;
  ss::hor_alignment_t hAlign = ss::hor_alignment_t::unknown;
  ss::ver_alignment_t vAlign = ss::ver_alignment_t::unknown;
};
struct NumberFormat { std::optional<size_t> id; QString code; };

class Styles : public iface::import_styles {
 public:
  std::vector<Font> fonts;
  std::vector<std::optional<unsigned>> fills;
  std::vector<bool> borders;
  std::vector<NumberFormat> numberFormats;
  std::vector<Xf> xfs;

  CellStyle style(size_t xfIndex) const {
    CellStyle s;
    if (xfIndex >= xfs.size()) return s;
    const Xf& xf = xfs[xfIndex];
    QString code = numberFormatCode(xf.numberFormat);
    if (!code.isEmpty() && code.compare(QStringLiteral("General"), Qt::CaseInsensitive) != 0) s.numberFormat = code;
    if (xf.font > 0 && xf.font < fonts.size()) {
      const Font& f = fonts[xf.font];
      if (!f.name.isEmpty()) s.fontName = f.name;
      if (f.size > 0) s.fontSize = f.size;
      if (f.bold) s.bold = true;
    }
    if (xf.fill < fills.size() && fills[xf.fill]) s.fill = *fills[xf.fill];
    if (xf.border < borders.size() && borders[xf.border]) s.border = true;
    switch (xf.hAlign) {
      case ss::hor_alignment_t::left: s.hAlign = HAlign::Left; break;
      case ss::hor_alignment_t::center: s.hAlign = HAlign::Center; break;
      case ss::hor_alignment_t::right: s.hAlign = HAlign::Right; break;
      default: break;
    }
    switch (xf.vAlign) {
      case ss::ver_alignment_t::top: s.vAlign = VAlign::Top; break;
      case ss::ver_alignment_t::middle: s.vAlign = VAlign::Center; break;
      case ss::ver_alignment_t::bottom: s.vAlign = VAlign::Bottom; break;
      default: break;
    }
    return s;
  }

  QString numberFormatCode(size_t ref) const {
    // .xlsx refers to formats by their numFmtId; look for a format declared
    // with that id, then for the ids Excel predefines.
    for (const NumberFormat& nf : numberFormats)
      if (nf.id && *nf.id == ref) return nf.code;
    QString builtin = builtinNumberFormat(ref);
    if (!builtin.isEmpty()) return builtin;
    if (ref < numberFormats.size() && !numberFormats[ref].id) return numberFormats[ref].code;
    return {};
  }

  void set_font_count(size_t) override {}
  void set_font_bold(bool b) override { font_.bold = b; }
  void set_font_italic(bool) override {}
  void set_font_name(std::string_view s) override { font_.name = QString::fromUtf8(s.data(), qsizetype(s.size())); }
  void set_font_size(double point) override { font_.size = point; }
  void set_font_underline(ss::underline_t) override {}
  void set_font_underline_width(ss::underline_width_t) override {}
  void set_font_underline_mode(ss::underline_mode_t) override {}
  void set_font_underline_type(ss::underline_type_t) override {}
  void set_font_underline_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}
  void set_font_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}
  void set_strikethrough_style(ss::strikethrough_style_t) override {}
  void set_strikethrough_type(ss::strikethrough_type_t) override {}
  void set_strikethrough_width(ss::strikethrough_width_t) override {}
  void set_strikethrough_text(ss::strikethrough_text_t) override {}
  size_t commit_font() override { fonts.push_back(font_); font_ = {}; return fonts.size() - 1; }

  void set_fill_count(size_t) override {}
  void set_fill_pattern_type(ss::fill_pattern_t fp) override { fillSolid_ = fp == ss::fill_pattern_t::solid; }
  void set_fill_fg_color(ss::color_elem_t, ss::color_elem_t r, ss::color_elem_t g, ss::color_elem_t b) override {
    fillColor_ = (unsigned(r) << 16) | (unsigned(g) << 8) | unsigned(b);
  }
  void set_fill_bg_color(ss::color_elem_t, ss::color_elem_t r, ss::color_elem_t g, ss::color_elem_t b) override {
    if (!fillColor_) fillColor_ = (unsigned(r) << 16) | (unsigned(g) << 8) | unsigned(b);
  }
  size_t commit_fill() override {
    fills.push_back(fillSolid_ && fillColor_ ? fillColor_ : std::nullopt);
    fillSolid_ = false;
    fillColor_.reset();
    return fills.size() - 1;
  }

  void set_border_count(size_t) override {}
  void set_border_style(ss::border_direction_t dir, ss::border_style_t style) override {
    bool side = dir == ss::border_direction_t::top || dir == ss::border_direction_t::bottom ||
                dir == ss::border_direction_t::left || dir == ss::border_direction_t::right;
    if (side && style != ss::border_style_t::none && style != ss::border_style_t::unknown) border_ = true;
  }
  void set_border_color(ss::border_direction_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}
  void set_border_width(ss::border_direction_t, double, orcus::length_unit_t) override {}
  size_t commit_border() override { borders.push_back(border_); border_ = false; return borders.size() - 1; }

  void set_cell_hidden(bool) override {}
  void set_cell_locked(bool) override {}
  void set_cell_print_content(bool) override {}
  void set_cell_formula_hidden(bool) override {}
  size_t commit_cell_protection() override { return protections_++; }

  void set_number_format_count(size_t) override {}
  void set_number_format_identifier(size_t id) override { numberFormat_.id = id; }
  void set_number_format_code(std::string_view s) override {
    numberFormat_.code = QString::fromUtf8(s.data(), qsizetype(s.size()));
  }
  size_t commit_number_format() override {
    numberFormats.push_back(numberFormat_);
    numberFormat_ = {};
    return numberFormats.size() - 1;
  }

  void set_cell_xf_count(size_t) override {}
  void set_cell_style_xf_count(size_t) override {}
  void set_dxf_count(size_t) override {}
  void set_xf_font(size_t index) override { xf_.font = index; }
  void set_xf_fill(size_t index) override { xf_.fill = index; }
  void set_xf_border(size_t index) override { xf_.border = index; }
  void set_xf_protection(size_t) override {}
  void set_xf_number_format(size_t index) override { xf_.numberFormat = index; }
  void set_xf_style_xf(size_t) override {}
  void set_xf_apply_alignment(bool) override {}
  void set_xf_horizontal_alignment(ss::hor_alignment_t align) override { xf_.hAlign = align; }
  void set_xf_vertical_alignment(ss::ver_alignment_t align) override { xf_.vAlign = align; }
  size_t commit_cell_xf() override { xfs.push_back(xf_); xf_ = {}; return xfs.size() - 1; }
  size_t commit_cell_style_xf() override { xf_ = {}; return styleXfs_++; }
  size_t commit_dxf() override { xf_ = {}; return dxfs_++; }

  void set_cell_style_count(size_t) override {}
  void set_cell_style_name(std::string_view) override {}
  void set_cell_style_xf(size_t) override {}
  void set_cell_style_builtin(size_t) override {}
  void set_cell_style_parent_name(std::string_view) override {}
  size_t commit_cell_style() override { return cellStyles_++; }

 private:
  Font font_;
  bool fillSolid_ = false;
  std::optional<unsigned> fillColor_;
  bool border_ = false;
  NumberFormat numberFormat_;
  Xf xf_;
  size_t protections_ = 0, styleXfs_ = 0, dxfs_ = 0, cellStyles_ = 0;
};

struct RawCell {
  QString text;
  std::optional<double> number;
  std::optional<size_t> xf;
  bool hasValue = false;
};

class Sheet;

class Formula : public iface::import_formula {
 public:
  explicit Formula(Sheet& sheet) : sheet_(sheet) {}
  void set_position(ss::row_t row, ss::col_t col) override { row_ = row; col_ = col; text_.reset(); number_.reset(); }
  void set_formula(ss::formula_grammar_t, std::string_view) override {}
  void set_shared_formula_index(size_t) override {}
  void set_result_string(std::string_view value) override { text_ = QString::fromUtf8(value.data(), qsizetype(value.size())); }
  void set_result_value(double value) override { number_ = value; }
  void set_result_bool(bool value) override { number_ = value ? 1 : 0; text_ = value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }
  void set_result_empty() override {}
  void commit() override;

 private:
  Sheet& sheet_;
  ss::row_t row_ = 0;
  ss::col_t col_ = 0;
  std::optional<QString> text_;
  std::optional<double> number_;
};

class Sheet : public iface::import_sheet, public iface::import_sheet_properties {
 public:
  Sheet(QString name, const SharedStrings& strings, const QDate& origin)
      : strings_(strings), origin_(origin), formula_(*this) {
    out.name = std::move(name);
  }
  ReadSheet out;
  std::map<std::pair<int, int>, RawCell> raw;
  std::vector<std::pair<CellRange, size_t>> rangeFormats;

  iface::import_sheet_properties* get_sheet_properties() override { return this; }
  iface::import_formula* get_formula() override { return &formula_; }

  void set_auto(ss::row_t row, ss::col_t col, std::string_view s) override {
    RawCell& c = at(row, col);
    c.text = QString::fromUtf8(s.data(), qsizetype(s.size()));
    bool ok = false;
    double v = c.text.trimmed().toDouble(&ok);
    c.number = ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;  // not "nan", "inf"
    c.hasValue = true;
  }
  void set_string(ss::row_t row, ss::col_t col, ss::string_id_t sindex) override {
    RawCell& c = at(row, col);
    c.text = sindex < strings_.strings.size() ? strings_.strings[sindex] : QString();
    c.number.reset();
    c.hasValue = true;
  }
  void set_value(ss::row_t row, ss::col_t col, double value) override {
    RawCell& c = at(row, col);
    c.number = value;
    c.text.clear();
    c.hasValue = true;
  }
  void set_bool(ss::row_t row, ss::col_t col, bool value) override {
    RawCell& c = at(row, col);
    c.number = value ? 1 : 0;
    c.text = value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    c.hasValue = true;
  }
  void set_date_time(ss::row_t row, ss::col_t col, int year, int month, int day, int hour, int minute,
                     double second) override {
    RawCell& c = at(row, col);
    c.number = serialDate(year, month, day, hour, minute, second, origin_);
    c.text = dateText(year, month, day, hour, minute, second);
    c.hasValue = true;
  }
  void set_format(ss::row_t row, ss::col_t col, size_t xf) override { at(row, col).xf = xf; }
  void set_format(ss::row_t rs, ss::col_t cs, ss::row_t re, ss::col_t ce, size_t xf) override {
    rangeFormats.push_back({CellRange{rs, cs, re, ce}, xf});
  }
  void fill_down_cells(ss::row_t row, ss::col_t col, ss::row_t size) override {
    auto it = raw.find({row, col});
    if (it == raw.end()) return;
    RawCell copy = it->second;
    for (ss::row_t r = row + 1; r <= row + size; ++r) raw[{r, col}] = copy;
  }
  ss::range_size_t get_sheet_size() const override { return {ss::row_t(kMaxRows), ss::col_t(kMaxCols)}; }

  // A column range is given column by column; columns past the sheet's
  // size are no columns.
  void set_column_width(ss::col_t col, double width, orcus::length_unit_t unit) override {
    if (col >= 0 && col < kMaxCols) out.columnWidths[col] = toCharacters(width, unit);
  }
  void set_column_hidden(ss::col_t col, bool hidden) override {
    if (hidden && col >= 0 && col < kMaxCols) out.hiddenColumns[col] = true;
  }
  void set_row_height(ss::row_t row, double height, orcus::length_unit_t unit) override {
    out.rowHeights[row] = toPoints(height, unit);
  }
  void set_row_hidden(ss::row_t, bool) override {}
  void set_merge_cell_range(const ss::range_t& r) override {
    out.merges.push_back(CellRange{r.first.row, r.first.column, r.last.row, r.last.column});
  }

  void formulaResult(int row, int col, const std::optional<QString>& text, const std::optional<double>& number) {
    RawCell& c = at(row, col);
    c.text = text.value_or(QString());
    c.number = text ? std::nullopt : number;
    c.hasValue = text || number;
  }

  // Resolves formats and number texts once the whole file is read.
  void finish(const Styles& styles) {
    for (const auto& [range, xf] : rangeFormats)
      for (auto& [pos, c] : raw)
        if (range.contains(pos.first, pos.second) && !c.xf) c.xf = xf;
    for (auto& [pos, c] : raw) {
      ReadCell cell;
      if (c.xf) cell.style = styles.style(*c.xf);
      if (!c.hasValue && cell.style.isEmpty()) continue;
      cell.number = c.number;
      cell.text = c.text;
      if (c.number && c.text.isEmpty()) cell.text = numberText(*c.number, cell.style.numberFormat.value_or(QString()));
      out.cells.emplace(pos, std::move(cell));
    }
    raw.clear();
  }

 private:
  RawCell& at(int row, int col) { return raw[{row, col}]; }
  static double toPoints(double v, orcus::length_unit_t unit) {
    switch (unit) {
      case orcus::length_unit_t::centimeter: return v * 72 / 2.54;
      case orcus::length_unit_t::millimeter: return v * 72 / 25.4;
      case orcus::length_unit_t::inch: return v * 72;
      case orcus::length_unit_t::twip: return v / 20;
      case orcus::length_unit_t::pixel: return v * 0.75;
      default: return v;
    }
  }
  static double toCharacters(double v, orcus::length_unit_t unit) {
    // .xlsx stores the width with the cell padding included (10 characters
    // are stored as 10.71); give it back as Excel shows it, so a width read
    // and written again stays the same.
    if (unit == orcus::length_unit_t::xlsx_column_digit) return columnWidthFromPixels(std::round(v * 7));
    return columnWidthFromPixels(toPoints(v, unit) * 96 / 72);
  }

  const SharedStrings& strings_;
  QDate origin_;
  Formula formula_;
};

void Formula::commit() { sheet_.formulaResult(row_, col_, text_, number_); }

// ---- .xlsx cells from the sheets' XML --------------------------------------
//
// orcus (as Debian ships it) hands over no inline-string cells and may lose
// rich-text runs. So the cells of an .xlsx are checked against the sheets'
// XML: every string cell takes its text from the XML (inline strings and
// shared strings, their runs joined), every other cell that holds a value
// there and arrived without one is read from the XML by its type, and a
// cell that cannot be read is refused by name. Nothing is ever read as empty.

constexpr zip_uint64_t kMaxPartBytes = 256u << 20;

// The parts of the package, read from memory.
class Package {
 public:
  explicit Package(const QByteArray& bytes) {
    zip_error_t ze;
    zip_error_init(&ze);
    if (zip_source_t* src = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &ze)) {
      za_ = zip_open_from_source(src, ZIP_RDONLY, &ze);
      if (!za_) zip_source_free(src);
    }
    zip_error_fini(&ze);
  }
  ~Package() {
    if (za_) zip_discard(za_);
  }
  Package(const Package&) = delete;
  Package& operator=(const Package&) = delete;

  bool isOpen() const { return za_ != nullptr; }
  bool has(const QString& part) const { return za_ && zip_name_locate(za_, part.toUtf8().constData(), ZIP_FL_NOCASE) >= 0; }
  // The names of the package's entries, in its order.
  QStringList names() const {
    QStringList out;
    const zip_int64_t count = za_ ? zip_get_num_entries(za_, 0) : 0;
    for (zip_int64_t i = 0; i < count; ++i)
      if (const char* name = zip_get_name(za_, zip_uint64_t(i), 0)) out << QString::fromUtf8(name);
    return out;
  }
  // The part's bytes; throws with a description when it is missing or
  // cannot be read whole.
  QByteArray read(const QString& part) const {
    const zip_int64_t index = za_ ? zip_name_locate(za_, part.toUtf8().constData(), ZIP_FL_NOCASE) : -1;
    if (index < 0) throw std::runtime_error("缺少 " + part.toStdString());
    zip_file_t* f = zip_fopen_index(za_, zip_uint64_t(index), 0);
    if (!f) throw std::runtime_error("无法读取 " + part.toStdString());
    QByteArray out;
    char buffer[65536];
    zip_int64_t got = 0;
    while ((got = zip_fread(f, buffer, sizeof buffer)) > 0) {
      if (zip_uint64_t(out.size()) + zip_uint64_t(got) > kMaxPartBytes) {
        zip_fclose(f);
        throw std::runtime_error(part.toStdString() + " 过大");
      }
      out.append(buffer, qsizetype(got));
    }
    zip_fclose(f);
    if (got < 0) throw std::runtime_error(part.toStdString() + " 读取不完整");
    return out;
  }

 private:
  zip_t* za_ = nullptr;
};

std::string_view localName(const pugi::xml_node& n) {
  std::string_view name = n.name();
  const size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_node child(const pugi::xml_node& n, std::string_view name) {
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && localName(c) == name) return c;
  return {};
}

// An attribute by its local name ("r:id" is found as "id").
pugi::xml_attribute attribute(const pugi::xml_node& n, std::string_view name) {
  for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
    std::string_view an = a.name();
    const size_t colon = an.find(':');
    if ((colon == std::string_view::npos ? an : an.substr(colon + 1)) == name) return a;
  }
  return {};
}

pugi::xml_document parsePart(const Package& package, const QString& part) {
  const QByteArray bytes = package.read(part);
  pugi::xml_document doc;
  const pugi::xml_parse_result r =
      doc.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default | pugi::parse_ws_pcdata);
  if (!r) throw std::runtime_error(part.toStdString() + ": " + r.description());
  return doc;
}

// Excel writes characters XML cannot carry as _xHHHH_.
QString unescapeExcel(const QString& text) {
  if (!text.contains(QLatin1String("_x"))) return text;
  static const QRegularExpression re(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
  QString out;
  qsizetype at = 0;
  for (auto it = re.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    out += text.mid(at, m.capturedStart() - at);
    out += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
    at = m.capturedEnd();
  }
  return out + text.mid(at);
}

// The text of a string item (<si>, <is>): its own <t>, or its runs' <t>
// joined; phonetic runs (<rPh>) are no part of it.
QString itemText(const pugi::xml_node& item) {
  QString text;
  for (pugi::xml_node c = item.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    if (localName(c) == "t") {
      text += QString::fromUtf8(c.text().get());
    } else if (localName(c) == "r") {
      if (pugi::xml_node t = child(c, "t")) text += QString::fromUtf8(t.text().get());
    }
  }
  return unescapeExcel(text);
}

// A part's target resolved against the folder of the part that names it.
QString resolveTarget(const QString& from, const QString& target) {
  if (target.startsWith('/')) return QDir::cleanPath(target.mid(1));
  const qsizetype slash = from.lastIndexOf('/');
  return QDir::cleanPath((slash < 0 ? QString() : from.left(slash + 1)) + target);
}

// The relationships of a part: id to target, and the target of each type
// (by the type's last segment: "officeDocument", "sharedStrings").
struct Relations {
  std::map<QString, QString> byId;
  std::map<QString, QString> byType;
};
Relations relationsOf(const Package& package, const QString& part) {
  Relations out;
  const qsizetype slash = part.lastIndexOf('/');
  const QString rels = (slash < 0 ? QString() : part.left(slash + 1)) + "_rels/" + part.mid(slash + 1) + ".rels";
  if (!package.has(rels)) return out;
  const pugi::xml_document doc = parsePart(package, rels);
  for (pugi::xml_node r = doc.document_element().first_child(); r; r = r.next_sibling()) {
    if (r.type() != pugi::node_element || localName(r) != "Relationship") continue;
    if (QString::fromUtf8(r.attribute("TargetMode").value()).compare("External", Qt::CaseInsensitive) == 0) continue;
    const QString target = resolveTarget(part, QString::fromUtf8(r.attribute("Target").value()));
    out.byId[QString::fromUtf8(r.attribute("Id").value())] = target;
    const QString type = QString::fromUtf8(r.attribute("Type").value());
    out.byType.emplace(type.mid(type.lastIndexOf('/') + 1), target);
  }
  return out;
}

// The value of a numeric cell's text when the whole text (blanks at either
// end left out) is a decimal number that a double holds: "12", "-0.5",
// "1.5E-3". Hexadecimal, "NaN", "INF" and numbers too large for a double
// ("1e309", four hundred nines) are none.
std::optional<double> decimalNumber(const QString& text) {
  static const QRegularExpression decimal(QStringLiteral("^[+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?$"));
  const QString t = text.trimmed();
  if (!decimal.match(t).hasMatch()) return std::nullopt;
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

// "第5行第6列数值格式错误：0x10", the text cut after 40 characters.
std::runtime_error badNumber(int row, int col, const QString& text) {
  const QString shown = text.size() > 40 ? text.left(40) + QStringLiteral("…") : text;
  return std::runtime_error(QStringLiteral("第%1行第%2列数值格式错误：%3").arg(row + 1).arg(col + 1).arg(shown).toStdString());
}

// Reads the cells of one sheet's XML into `sheet`; throws with the name of
// the first cell it cannot read.
void checkSheetCells(const pugi::xml_document& doc, const std::vector<QString>& strings, const QDate& origin,
                     Sheet& sheet) {
  const pugi::xml_node data = child(doc.document_element(), "sheetData");
  int row = -1;
  for (pugi::xml_node rowNode = data.first_child(); rowNode; rowNode = rowNode.next_sibling()) {
    if (rowNode.type() != pugi::node_element || localName(rowNode) != "row") continue;
    if (pugi::xml_attribute r = rowNode.attribute("r")) {
      const std::int64_t n = r.as_llong(0);
      if (n < 1 || n > kMaxRows) throw std::runtime_error("行号无效或超出工作表范围: " + std::string(r.value()).substr(0, 40));
      row = int(n - 1);
    } else {
      ++row;
    }
    int col = -1;
    for (pugi::xml_node c = rowNode.first_child(); c; c = c.next_sibling()) {
      if (c.type() != pugi::node_element || localName(c) != "c") continue;
      if (pugi::xml_attribute r = c.attribute("r")) {
        int cellRow = 0;
        if (!parseCellReference(r.value(), &cellRow, &col))
          throw std::runtime_error("单元格引用无效或超出工作表范围: " + std::string(r.value()).substr(0, 40));
        row = cellRow;
      } else if (++col >= kMaxCols || row < 0) {
        throw std::runtime_error("单元格超出工作表范围");
      }
      const QString type = QString::fromUtf8(c.attribute("t").value());
      const pugi::xml_node v = child(c, "v");
      const QString value = QString::fromUtf8(v.text().get());
      const auto unreadable = [&] {
        return std::runtime_error(QStringLiteral("工作表“%1”的单元格 %2 无法读取")
                                      .arg(sheet.out.name, cellName(row, col))
                                      .toStdString());
      };
      auto found = sheet.raw.find({row, col});
      const bool arrived = found != sheet.raw.end() && found->second.hasValue;
      auto text = [&](const QString& t) {
        RawCell& cell = sheet.raw[{row, col}];
        cell.text = t;
        cell.number.reset();
        cell.hasValue = true;
      };
      if (type == u"inlineStr") {
        if (const pugi::xml_node is = child(c, "is")) text(itemText(is));
        else if (!value.isEmpty()) text(unescapeExcel(value));
        continue;
      }
      if (value.isEmpty()) continue;  // no value (a formula never computed, a formatted blank)
      if (type == u"s") {
        bool ok = false;
        const qulonglong index = value.trimmed().toULongLong(&ok);
        if (!ok || index >= strings.size()) throw unreadable();
        text(strings[size_t(index)]);
        continue;
      }
      // A numeric cell's text is checked even where orcus gave a value (it
      // reads "0x10" as 0 and "1e309" as infinity).
      const bool numeric = type.isEmpty() || type == u"n";
      const std::optional<double> n = numeric ? decimalNumber(value) : std::nullopt;
      if (numeric && !n) throw badNumber(row, col, value);
      if (arrived) continue;
      RawCell& cell = sheet.raw[{row, col}];
      if (numeric) {
        cell.number = n;
        cell.text.clear();
      } else if (type == u"b") {
        if (value.trimmed() != u"0" && value.trimmed() != u"1") throw unreadable();
        const bool b = value.trimmed() == u"1";
        cell.number = b ? 1 : 0;
        cell.text = b ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
      } else if (type == u"str" || type == u"e") {
        cell.text = unescapeExcel(value);
        cell.number.reset();
      } else if (type == u"d") {
        const QDateTime when = QDateTime::fromString(value.trimmed(), Qt::ISODateWithMs);
        if (!when.isValid()) throw unreadable();
        const QDate d = when.date();
        const QTime t = when.time();
        cell.number = serialDate(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), origin);
        cell.text = dateText(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
      } else {
        throw unreadable();
      }
      cell.hasValue = true;
    }
  }
}

// orcus's XML parser reads past the end of a part that is not well formed (a
// sheet cut short, a tag left open) instead of failing on it. So every XML
// part of a package is parsed whole here before orcus sees the package, and a
// package with a damaged part is refused by the part's name.
//
// orcus also gives a column range (<col min max> of a sheet) column by
// column, however far it runs past the sheet: a range beyond the sheet's
// last column is refused here, by the part's name.
void checkColumnRanges(const pugi::xml_document& doc, const QString& part) {
  const pugi::xml_node root = doc.document_element();
  if (localName(root) != "worksheet") return;
  for (pugi::xml_node cols = root.first_child(); cols; cols = cols.next_sibling()) {
    if (cols.type() != pugi::node_element || localName(cols) != "cols") continue;
    for (pugi::xml_node col = cols.first_child(); col; col = col.next_sibling()) {
      if (col.type() != pugi::node_element || localName(col) != "col") continue;
      for (const char* bound : {"min", "max"}) {
        const pugi::xml_attribute a = col.attribute(bound);
        if (!a) continue;
        const QString text = QString::fromUtf8(a.value()).trimmed();
        bool ok = false;
        const qlonglong n = text.toLongLong(&ok);
        if (!ok || n < 1 || n > kMaxCols)
          throw std::runtime_error(part.toStdString() + ": 列范围无效或超出工作表范围: " + bound + "=\"" +
                                   std::string(a.value()).substr(0, 40) + "\"");
      }
    }
  }
}

void checkXmlParts(const QByteArray& bytes) {
  const Package package(bytes);
  if (!package.isOpen()) throw std::runtime_error("不是可读的 zip 文件");
  for (const QString& name : package.names())
    if (name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) ||
        name.endsWith(QLatin1String(".rels"), Qt::CaseInsensitive))
      checkColumnRanges(parsePart(package, name), name);
}

// Checks and completes every sheet orcus read from the package's XML.
void readXlsxCells(const QByteArray& bytes, const QDate& origin, std::vector<std::unique_ptr<Sheet>>& sheets) {
  const Package package(bytes);
  if (!package.isOpen()) throw std::runtime_error("不是可读的 zip 文件");
  QString workbook = QStringLiteral("xl/workbook.xml");
  const Relations root = relationsOf(package, QString());  // the package's own: _rels/.rels
  if (auto it = root.byType.find(QStringLiteral("officeDocument")); it != root.byType.end()) workbook = it->second;
  const Relations rels = relationsOf(package, workbook);
  std::vector<QString> strings;
  if (auto it = rels.byType.find(QStringLiteral("sharedStrings")); it != rels.byType.end() && package.has(it->second)) {
    const pugi::xml_document doc = parsePart(package, it->second);
    for (pugi::xml_node si = doc.document_element().first_child(); si; si = si.next_sibling())
      if (si.type() == pugi::node_element && localName(si) == "si") strings.push_back(itemText(si));
  }
  const pugi::xml_document book = parsePart(package, workbook);
  for (pugi::xml_node s = child(child(book.document_element(), "sheets"), "sheet"); s; s = s.next_sibling()) {
    if (s.type() != pugi::node_element || localName(s) != "sheet") continue;
    const QString name = QString::fromUtf8(s.attribute("name").value());
    auto sheet = std::find_if(sheets.begin(), sheets.end(), [&](const auto& p) { return p->out.name == name; });
    if (sheet == sheets.end()) continue;  // a chart sheet, or one orcus passed over
    auto part = rels.byId.find(QString::fromUtf8(attribute(s, "id").value()));
    if (part == rels.byId.end() || !package.has(part->second)) continue;
    checkSheetCells(parsePart(package, part->second), strings, origin, **sheet);
  }
}

class GlobalSettings : public iface::import_global_settings {
 public:
  QDate origin{1899, 12, 30};
  void set_origin_date(int y, int m, int d) override { origin = QDate(y, m, d); }
  void set_default_formula_grammar(ss::formula_grammar_t g) override { grammar_ = g; }
  ss::formula_grammar_t get_default_formula_grammar() const override { return grammar_; }
  void set_character_set(orcus::character_set_t) override {}

 private:
  ss::formula_grammar_t grammar_ = ss::formula_grammar_t::xlsx;
};

// "A1", "$B$3", "Sheet1!A1:B2" (the sheet part is ignored). A reference
// past the sheet's limits is refused like one that is malformed.
class References : public iface::import_reference_resolver {
 public:
  ss::src_address_t resolve_address(std::string_view text) override {
    std::string_view s = text;
    auto bang = s.find_last_of("!.");
    if (bang != std::string_view::npos) s = s.substr(bang + 1);
    ss::src_address_t a{0, 0, 0};
    int row = 0, col = 0;
    if (!parseCellReference(s, &row, &col))
      throw orcus::invalid_arg_error("单元格引用无效或超出工作表范围: " + std::string(text.substr(0, 40)));
    a.row = row;
    a.column = col;
    return a;
  }
  ss::src_range_t resolve_range(std::string_view text) override {
    auto colon = text.find(':');
    if (colon == std::string_view::npos) {
      auto a = resolve_address(text);
      return {a, a};
    }
    return {resolve_address(text.substr(0, colon)), resolve_address(text.substr(colon + 1))};
  }
};

class Factory : public iface::import_factory {
 public:
  std::vector<std::unique_ptr<Sheet>> sheets;
  Styles styles;
  QDate origin() const { return settings_.origin; }

  iface::import_global_settings* get_global_settings() override { return &settings_; }
  iface::import_shared_strings* get_shared_strings() override { return &strings_; }
  iface::import_styles* get_styles() override { return &styles; }
  iface::import_reference_resolver* get_reference_resolver(ss::formula_ref_context_t) override { return &refs_; }
  iface::import_sheet* append_sheet(ss::sheet_t, std::string_view name) override {
    sheets.push_back(std::make_unique<Sheet>(QString::fromUtf8(name.data(), qsizetype(name.size())), strings_,
                                             settings_.origin));
    return sheets.back().get();
  }
  iface::import_sheet* get_sheet(std::string_view name) override {
    QString n = QString::fromUtf8(name.data(), qsizetype(name.size()));
    for (auto& s : sheets)
      if (s->out.name == n) return s.get();
    return nullptr;
  }
  iface::import_sheet* get_sheet(ss::sheet_t index) override {
    return index >= 0 && size_t(index) < sheets.size() ? sheets[size_t(index)].get() : nullptr;
  }
  void finalize() override {}

 private:
  GlobalSettings settings_;
  SharedStrings strings_;
  References refs_;
};

// ---- legacy .xls ----------------------------------------------------------

bool readXls(const QString& path, const QByteArray& bytes, std::vector<ReadSheet>& out, QString* error) {
  const void* handle = nullptr;
  auto fail = [&](const QString& why) {
    if (handle) freexl_close(handle);
    if (error) *error = QStringLiteral("无法读取 %1: %2").arg(path, why);
    return false;
  };
  // The library reads past its buffers on a damaged container: it is given
  // only a sound one.
  if (const QString problem = compoundFileProblem(bytes); !problem.isEmpty())
    return fail(QStringLiteral("不是可读的 Excel 97-2003 工作簿（%1）").arg(problem));
  int rc = freexl_open(QFile::encodeName(path).constData(), &handle);
  if (rc != FREEXL_OK) return fail(QStringLiteral("不是可读的 Excel 97-2003 工作簿 (freexl %1)").arg(rc));
  unsigned count = 0;
  if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) return fail(QStringLiteral("无法读出工作表"));
  for (unsigned i = 0; i < count; ++i) {
    const char* name = nullptr;
    if (freexl_get_worksheet_name(handle, static_cast<unsigned short>(i), &name) != FREEXL_OK)
      return fail(QStringLiteral("无法读出工作表名称"));
    ReadSheet sheet;
    sheet.name = QString::fromUtf8(name ? name : "");
    if (freexl_select_active_worksheet(handle, static_cast<unsigned short>(i)) != FREEXL_OK)
      return fail(QStringLiteral("无法打开工作表“%1”").arg(sheet.name));
    unsigned rows = 0;
    unsigned short cols = 0;
    if (freexl_worksheet_dimensions(handle, &rows, &cols) != FREEXL_OK)
      return fail(QStringLiteral("无法读出工作表“%1”的大小").arg(sheet.name));
    for (unsigned r = 0; r < rows; ++r) {
      for (unsigned short c = 0; c < cols; ++c) {
        FreeXL_CellValue v;
        if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK) continue;
        ReadCell cell;
        switch (v.type) {
          case FREEXL_CELL_INT:
            cell.number = v.value.int_value;
            cell.text = QString::number(v.value.int_value);
            break;
          case FREEXL_CELL_DOUBLE:
            cell.number = v.value.double_value;
            cell.text = numberText(v.value.double_value, {});
            break;
          case FREEXL_CELL_TEXT:
          case FREEXL_CELL_SST_TEXT:
          case FREEXL_CELL_DATE:
          case FREEXL_CELL_DATETIME:
          case FREEXL_CELL_TIME:
            cell.text = QString::fromUtf8(v.value.text_value ? v.value.text_value : "");
            break;
          default:
            continue;
        }
        sheet.cells.emplace(std::pair<int, int>(int(r), int(c)), std::move(cell));
      }
    }
    out.push_back(std::move(sheet));
  }
  freexl_close(handle);
  return true;
}

}  // namespace


bool files::readWorkbook(const QString& path, std::vector<ReadSheet>& sheets, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("无法打开文件 %1: %2").arg(path, file.errorString());
    return false;
  }
  const QByteArray bytes = file.readAll();
  file.close();

  static const QByteArray kOle2("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  if (bytes.startsWith(kOle2)) return readXls(path, bytes, sheets, error);

  Factory factory;
  try {
    const QString suffix = QFileInfo(path).suffix().toLower();
    std::string_view stream(bytes.constData(), size_t(bytes.size()));
    if (bytes.startsWith("PK")) {
      checkXmlParts(bytes);  // before orcus reads any part, its detection included
      orcus::format_t fmt = orcus::detect(reinterpret_cast<const unsigned char*>(bytes.constData()), size_t(bytes.size()));
      if (fmt == orcus::format_t::xlsx) {
        orcus::orcus_xlsx(&factory).read_stream(stream);
        readXlsxCells(bytes, factory.origin(), factory.sheets);
      } else if (fmt == orcus::format_t::ods) {
        orcus::orcus_ods(&factory).read_stream(stream);
      } else {
        if (error) *error = QStringLiteral("%1 不是可识别的工作簿").arg(path);
        return false;
      }
    } else if (suffix == QLatin1String("csv") || suffix == QLatin1String("txt")) {
      orcus::orcus_csv(&factory).read_stream(stream);
      if (!factory.sheets.empty()) factory.sheets.front()->out.name = QFileInfo(path).completeBaseName();
    } else {
      if (error) *error = QStringLiteral("%1 不是可识别的工作簿").arg(path);
      return false;
    }
  } catch (const std::exception& e) {
    if (error) *error = QStringLiteral("无法读取 %1: %2").arg(path, QString::fromUtf8(e.what()));
    return false;
  }
  for (auto& s : factory.sheets) {
    s->finish(factory.styles);
    sheets.push_back(std::move(s->out));
  }
  return true;
}

}  // namespace office
