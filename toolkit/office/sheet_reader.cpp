#include "toolkit/office/sheet_reader.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>
#include <freexl.h>
#include <orcus/exception.hpp>
#include <orcus/format_detection.hpp>
#include <orcus/orcus_csv.hpp>
#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/import_interface.hpp>
#include <unordered_map>

namespace office {

namespace ss = orcus::spreadsheet;
namespace iface = orcus::spreadsheet::iface;

// ---- the used range and lookups ------------------------------------------

std::optional<CellRange> ReadSheet::usedRange() const {
  if (cells.empty()) return std::nullopt;
  CellRange r{cells.begin()->first.first, cells.begin()->first.second, 0, 0};
  r.lastRow = r.firstRow;
  r.lastCol = r.firstCol;
  for (const auto& [pos, cell] : cells) {
    r.firstRow = std::min(r.firstRow, pos.first);
    r.lastRow = std::max(r.lastRow, pos.first);
    r.firstCol = std::min(r.firstCol, pos.second);
    r.lastCol = std::max(r.lastCol, pos.second);
  }
  return r;
}

const ReadCell* ReadSheet::cell(int row, int col) const {
  auto it = cells.find({row, col});
  return it == cells.end() ? nullptr : &it->second;
}

QString ReadSheet::text(int row, int col) const {
  const ReadCell* c = cell(row, col);
  return c ? c->text : QString();
}

std::optional<double> ReadSheet::number(int row, int col) const {
  const ReadCell* c = cell(row, col);
  return c ? c->number : std::nullopt;
}

std::optional<CellRange> ReadSheet::mergeAt(int row, int col) const {
  for (const CellRange& m : merges)
    if (m.contains(row, col)) return m;
  return std::nullopt;
}

namespace {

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
  ss::range_size_t get_sheet_size() const override { return {1048576, 16384}; }

  void set_column_width(ss::col_t col, double width, orcus::length_unit_t unit) override {
    out.columnWidths[col] = toCharacters(width, unit);
  }
  void set_column_hidden(ss::col_t col, bool hidden) override {
    if (hidden) out.hiddenColumns[col] = true;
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

// "A1", "$B$3", "Sheet1!A1:B2" (the sheet part is ignored).
class References : public iface::import_reference_resolver {
 public:
  ss::src_address_t resolve_address(std::string_view text) override {
    std::string s(text);
    auto bang = s.find_last_of("!.");
    if (bang != std::string::npos) s = s.substr(bang + 1);
    ss::src_address_t a{0, 0, 0};
    size_t i = 0;
    int col = 0;
    if (i < s.size() && s[i] == '$') ++i;
    size_t letters = i;
    while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i])))
      col = col * 26 + (std::toupper(static_cast<unsigned char>(s[i++])) - 'A' + 1);
    if (i == letters) throw orcus::invalid_arg_error("not a cell address: " + std::string(text));
    if (i < s.size() && s[i] == '$') ++i;
    int row = 0;
    size_t digits = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) row = row * 10 + (s[i++] - '0');
    if (i == digits || i != s.size() || row == 0) throw orcus::invalid_arg_error("not a cell address: " + std::string(text));
    a.row = row - 1;
    a.column = col - 1;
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

bool readXls(const QString& path, std::vector<ReadSheet>& out, QString* error) {
  const void* handle = nullptr;
  int rc = freexl_open(QFile::encodeName(path).constData(), &handle);
  auto fail = [&](const QString& why) {
    if (handle) freexl_close(handle);
    if (error) *error = QStringLiteral("无法读取 %1: %2").arg(path, why);
    return false;
  };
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

bool SheetReader::open(const QString& path, QString* error) {
  sheets_.clear();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("无法打开文件 %1: %2").arg(path, file.errorString());
    return false;
  }
  const QByteArray bytes = file.readAll();
  file.close();

  static const QByteArray kOle2("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  if (bytes.startsWith(kOle2)) return readXls(path, sheets_, error);

  Factory factory;
  try {
    const QString suffix = QFileInfo(path).suffix().toLower();
    std::string_view stream(bytes.constData(), size_t(bytes.size()));
    if (bytes.startsWith("PK")) {
      orcus::format_t fmt = orcus::detect(reinterpret_cast<const unsigned char*>(bytes.constData()), size_t(bytes.size()));
      if (fmt == orcus::format_t::xlsx) {
        orcus::orcus_xlsx(&factory).read_stream(stream);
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
    sheets_.push_back(std::move(s->out));
  }
  return true;
}

QStringList SheetReader::sheetNames() const {
  QStringList names;
  for (const ReadSheet& s : sheets_) names << s.name;
  return names;
}

const ReadSheet* SheetReader::sheet(const QString& name) const {
  for (const ReadSheet& s : sheets_)
    if (s.name == name) return &s;
  return nullptr;
}

}  // namespace office
