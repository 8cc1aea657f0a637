// Writing .xlsx workbooks with libxlsxwriter (part of the office module).
#include <QFile>
#include <QHash>
#include <stdexcept>
#include <xlsxwriter.h>

#include "toolkit/office/office_files.h"
#include "toolkit/office/output_file.h"

namespace office {

namespace {

// Writes a WorkbookWriter's sheets to an .xlsx through libxlsxwriter. saveWorkbook builds the
// workbook at OutputFile's temporary path and commits it only after each sheet and the final close
// have succeeded. One Formats object serves the whole workbook, so sheets share their formats.
// writeSheet checks the merges before it writes anything, then goes through sizes, plain cells,
// merged ranges and pictures, and the first failure sets the error text and ends the save.
constexpr int kMaxRows = 1048576;
// Both limits are counts while rows and columns are zero-based: the last usable cell is row
// 1048575, column 16383.
constexpr int kMaxCols = 16384;

// Unset wrap, border and bold give the same key as false, because get() treats them alike. A style
// with only bold set gives "\x01|-1|-1|0|0||||1". A field that get() starts to apply must be added
// here too, or styles differing only in it would share one format.
QString styleKey(const CellStyle& s) {
  QString k;
  k += s.numberFormat ? *s.numberFormat : QStringLiteral("\x01");
  k += '|' + QString::number(s.hAlign ? int(*s.hAlign) : -1);
  k += '|' + QString::number(s.vAlign ? int(*s.vAlign) : -1);
  k += '|' + QString::number(s.wrap.value_or(false));
  k += '|' + QString::number(s.border.value_or(false));
  k += '|' + (s.fill ? QString::number(*s.fill) : QString());
  k += '|' + s.fontName.value_or(QString());
  k += '|' + (s.fontSize ? QString::number(*s.fontSize) : QString());
  k += '|' + QString::number(s.bold.value_or(false));
  return k;
}

// Turns styles into libxlsxwriter formats, one format per distinct style.
class Formats {
 public:
  explicit Formats(lxw_workbook* wb) : wb_(wb) {}
  // Null stands for the default format in libxlsxwriter calls. Other results belong to the
  // workbook and are invalid once workbook_close has run.
  lxw_format* get(const CellStyle& s) {
    if (s.isEmpty()) return nullptr;
    // Neighbouring cells mostly share their style: the last one is kept
    // beside the keyed cache.
    if (last_ && *last_ == s) return lastFormat_;
    const QString key = styleKey(s);
    auto it = cache_.find(key);
    if (it != cache_.end()) return remember(s, it.value());
    lxw_format* f = workbook_add_format(wb_);
    if (s.numberFormat && !s.numberFormat->isEmpty())
      format_set_num_format(f, s.numberFormat->toUtf8().constData());
    if (s.hAlign) {
      switch (*s.hAlign) {
        case HAlign::General: break;
        case HAlign::Left: format_set_align(f, LXW_ALIGN_LEFT); break;
        case HAlign::Center: format_set_align(f, LXW_ALIGN_CENTER); break;
        case HAlign::Right: format_set_align(f, LXW_ALIGN_RIGHT); break;
      }
    }
    // libxlsxwriter keeps horizontal and vertical alignment apart, so this call does not undo the
    // one above.
    if (s.vAlign) {
      switch (*s.vAlign) {
        case VAlign::Bottom: format_set_align(f, LXW_ALIGN_VERTICAL_BOTTOM); break;
        case VAlign::Top: format_set_align(f, LXW_ALIGN_VERTICAL_TOP); break;
        case VAlign::Center: format_set_align(f, LXW_ALIGN_VERTICAL_CENTER); break;
      }
    }
    if (s.wrap.value_or(false)) format_set_text_wrap(f);
    if (s.border.value_or(false)) format_set_border(f, LXW_BORDER_THIN);
    if (s.fill) {
      format_set_pattern(f, LXW_PATTERN_SOLID);
      // The mask keeps the low 24 bits, the 0xRRGGBB form libxlsxwriter takes: 0xFFFFCC00 becomes
      // 0xFFCC00.
      format_set_bg_color(f, *s.fill & 0xFFFFFF);
    }
    if (s.fontName && !s.fontName->isEmpty()) format_set_font_name(f, s.fontName->toUtf8().constData());
    if (s.fontSize && *s.fontSize > 0) format_set_font_size(f, *s.fontSize);
    if (s.bold.value_or(false)) format_set_bold(f);
    cache_.insert(key, f);
    return remember(s, f);
  }

 private:
  // Style and format are replaced together, since the shortcut in get() relies on them being a
  // pair.
  lxw_format* remember(const CellStyle& s, lxw_format* f) {
    last_ = s;
    lastFormat_ = f;
    return f;
  }
  lxw_workbook* wb_;
  QHash<QString, lxw_format*> cache_;
  std::optional<CellStyle> last_;
  lxw_format* lastFormat_ = nullptr;
};

QString lxwError(lxw_error e) { return QString::fromUtf8(lxw_strerror(e)); }

// Bounds are inclusive: in the same columns, rows 0-2 and 2-4 overlap, rows 0-2 and 3-4 do not.
bool overlaps(const CellRange& a, const CellRange& b) {
  return a.firstRow <= b.lastRow && b.firstRow <= a.lastRow && a.firstCol <= b.lastCol && b.firstCol <= a.lastCol;
}

// Writes one sheet's content; false with `error` on the first refusal.
bool writeSheet(lxw_worksheet* ws, const WorkbookWriter::Sheet& sheet, Formats& formats, QString* error) {
  // Always returns false, so a caller can report and leave in one statement; messages name the
  // sheet.
  auto fail = [&](const QString& what) {
    if (error) *error = QStringLiteral("工作表“%1”: %2").arg(sheet.name, what);
    return false;
  };
  // Each range is compared with the ones before it, which covers every pair once.
  for (size_t i = 0; i < sheet.merges.size(); ++i) {
    const CellRange& m = sheet.merges[i];
    if (!m.isValid() || m.lastRow >= kMaxRows || m.lastCol >= kMaxCols)
      return fail(QStringLiteral("合并区域 %1 超出工作表").arg(rangeName(m)));
    for (size_t j = 0; j < i; ++j)
      if (overlaps(m, sheet.merges[j]))
        return fail(QStringLiteral("合并区域 %1 与 %2 重叠").arg(rangeName(m), rangeName(sheet.merges[j])));
  }
  auto inMerge = [&](int r, int c) -> const CellRange* {
    for (const CellRange& m : sheet.merges)
      if (m.contains(r, c)) return &m;
    return nullptr;
  };

  for (const auto& [col, width] : sheet.columnWidths) {
    if (col < 0 || col >= kMaxCols) return fail(QStringLiteral("列 %1 超出工作表").arg(col + 1));
    lxw_row_col_options opt{};
    // A width of zero or less hides the column instead of being refused.
    opt.hidden = width <= 0 ? 1 : 0;
    lxw_error e = worksheet_set_column_opt(ws, lxw_col_t(col), lxw_col_t(col), width <= 0 ? 0 : width, nullptr, &opt);
    if (e != LXW_NO_ERROR) return fail(lxwError(e));
  }
  // Heights are passed on unchanged; libxlsxwriter itself hides a row whose height is 0.
  for (const auto& [row, height] : sheet.rowHeights) {
    if (row < 0 || row >= kMaxRows) return fail(QStringLiteral("行 %1 超出工作表").arg(row + 1));
    lxw_error e = worksheet_set_row(ws, lxw_row_t(row), height, nullptr);
    if (e != LXW_NO_ERROR) return fail(lxwError(e));
  }

  // An empty string or empty cell is written only when it has a format, so that its border or fill
  // still shows; without one nothing is stored.
  auto writeValue = [&](int r, int c, const WorkbookWriter::Cell& cell, lxw_format* fmt) -> lxw_error {
    const auto& v = cell.value;
    if (const QString* s = std::get_if<QString>(&v)) {
      if (s->isEmpty()) return fmt ? worksheet_write_blank(ws, r, c, fmt) : LXW_NO_ERROR;
      return worksheet_write_string(ws, r, c, s->toUtf8().constData(), fmt);
    }
    if (const double* d = std::get_if<double>(&v)) return worksheet_write_number(ws, r, c, *d, fmt);
    // Money becomes a plain number, so any currency look has to come from the style's number
    // format.
    if (const Money* m = std::get_if<Money>(&v)) return worksheet_write_number(ws, r, c, m->toDouble(), fmt);
    return fmt ? worksheet_write_blank(ws, r, c, fmt) : LXW_NO_ERROR;
  };

  for (const auto& [pos, cell] : sheet.cells) {
    const auto [r, c] = pos;
    if (r < 0 || c < 0 || r >= kMaxRows || c >= kMaxCols)
      return fail(QStringLiteral("单元格(%1, %2)超出工作表").arg(r + 1).arg(c + 1));
    // Cells in a merged range are left to the merge loop below, which reads only the top-left one;
    // content held by the others does not reach the file.
    if (inMerge(r, c)) continue;
    lxw_error e = writeValue(r, c, cell, formats.get(cell.style));
    if (e != LXW_NO_ERROR) return fail(QStringLiteral("%1: %2").arg(cellName(r, c), lxwError(e)));
  }

  for (const CellRange& m : sheet.merges) {
    static const WorkbookWriter::Cell kEmpty;
    // The top-left cell supplies value and style for the whole range; if the sheet has no such
    // cell, the range is merged empty and unformatted.
    auto it = sheet.cells.find({m.firstRow, m.firstCol});
    const WorkbookWriter::Cell& first = it == sheet.cells.end() ? kEmpty : it->second;
    lxw_format* fmt = formats.get(first.style);
    const QString* text = std::get_if<QString>(&first.value);
    // worksheet_merge_range takes only text. For a number or Money the range is merged with ""
    // first and its first cell then overwritten: 12.5 merged over A1:C1 is put into A1 by
    // writeValue, with the same format so the range stays uniform. The reverse order would blank
    // the number.
    lxw_error e = worksheet_merge_range(ws, m.firstRow, m.firstCol, m.lastRow, m.lastCol,
                                        text ? text->toUtf8().constData() : "", fmt);
    if (e == LXW_NO_ERROR && !text && !std::holds_alternative<std::monostate>(first.value))
      e = writeValue(m.firstRow, m.firstCol, first, fmt);
    if (e != LXW_NO_ERROR) return fail(QStringLiteral("合并 %1: %2").arg(rangeName(m), lxwError(e)));
  }

  for (const Picture& p : sheet.pictures) {
    lxw_image_options opt{};
    opt.x_offset = int32_t(p.xOffset);
    opt.y_offset = int32_t(p.yOffset);
    opt.x_scale = p.xScale;
    opt.y_scale = p.yScale;
    lxw_error e;
    // Bytes in memory take precedence; the path is looked at only when there are none.
    if (!p.bytes.isEmpty()) {
      e = worksheet_insert_image_buffer_opt(ws, p.row, p.col,
                                            reinterpret_cast<const unsigned char*>(p.bytes.constData()),
                                            size_t(p.bytes.size()), &opt);
    } else {
      if (!QFile::exists(p.path)) return fail(QStringLiteral("图片文件 %1 不存在").arg(p.path));
      e = worksheet_insert_image_opt(ws, p.row, p.col, QFile::encodeName(p.path).constData(), &opt);
    }
    if (e != LXW_NO_ERROR)
      return fail(QStringLiteral("图片(%1): %2").arg(cellName(p.row, p.col), lxwError(e)));
  }
  return true;
}

}  // namespace

bool files::saveWorkbook(const WorkbookWriter& workbook, const QString& path, QString* error) {
  // Checked up front because libxlsxwriter would add a default sheet to an empty workbook on
  // closing.
  if (workbook.sheetCount() == 0) {
    if (error) *error = QStringLiteral("工作簿中没有工作表");
    return false;
  }
  OutputFile out(path);
  if (!out.open(error)) return false;

  // Zeroed options leave constant-memory mode off. That mode needs cells in row order, whereas
  // writeSheet returns to earlier rows for the merges.
  lxw_workbook_options options{};
  lxw_workbook* wb = workbook_new_opt(QFile::encodeName(out.tempPath()).constData(), &options);
  if (!wb) {
    if (error) *error = QStringLiteral("无法创建工作簿 %1").arg(path);
    return false;
  }
  Formats formats(wb);
  bool ok = true;
  for (int i = 0; i < workbook.sheetCount(); ++i) {
    const WorkbookWriter::Sheet& s = workbook.sheet(i);
    lxw_worksheet* ws = workbook_add_worksheet(wb, s.name.toUtf8().constData());
    if (!ws) {
      QString why;
      if (!validSheetName(s.name, &why)) why = QStringLiteral("工作表名称“%1”无效").arg(s.name);
      if (error) *error = why;
      // Leaves the loop rather than the function, so that workbook_close below still runs.
      ok = false;
      break;
    }
    if (!writeSheet(ws, s, formats, error)) {
      ok = false;
      break;
    }
  }
  // The workbook is closed in every case to free it; on failure what it
  // wrote is only the temporary file, which OutputFile removes.
  lxw_error closed = workbook_close(wb);
  // Tested before the close result, so the message already set for the failing sheet is not
  // replaced by a later one.
  if (!ok) return false;
  // libxlsxwriter assembles the file while closing, so a full disk or an unreadable picture may
  // first show up here.
  if (closed != LXW_NO_ERROR) {
    if (error) *error = QStringLiteral("无法写入工作簿 %1: %2").arg(path, lxwError(closed));
    return false;
  }
  // Must follow workbook_close, since the temporary file is not complete before it.
  return out.commit(error);
}

}  // namespace office
