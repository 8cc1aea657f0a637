/*
 * Reads print formats and their items from the database into plain structs, and converts pictures
 * between images and decimal text. The two loaders are separate steps: a caller picks a format
 * first, then passes its number to fetch the items. For pictures, decoding goes through a lenient
 * number parser, so malformed text still yields an image, while encoding writes the exact layout
 * the decoder splits on. Nothing is shared between calls.
 */
#include "output/print_formats.h"

#include <QGuiApplication>
#include <QPalette>
#include <cmath>

std::vector<打印格式信息> 读取打印格式(const Database& db, const QString& 部门编号, const QString& 部门名称,
                                      const QString& 窗体名称) {
  std::vector<打印格式信息> out;
  // Code and name are joined by one blank before the equality test, so code 01 with name X matches
  // only the stored text "01 X".
  Query q = db.query(
      "SELECT ID, 格式名称, 使用部门, 窗体名称, Sql, LSql, LOrder, 预览条件, 说明, PaperHeight, PaperWidth, "
      "头部, 列表, 底部 FROM 自定义打印格式 WHERE 使用部门 = ? AND 窗体名称 LIKE ? ORDER BY 格式名称",
      {部门编号 + " " + 部门名称, "%" + 窗体名称 + "%"});
  while (q.next()) {
    打印格式信息 f;
    f.ID = q.text("ID");
    f.格式名称 = q.text("格式名称");
    f.使用部门 = q.text("使用部门");
    f.窗体名称 = q.text("窗体名称");
    f.Sql = q.text("Sql");
    f.LSql = q.text("LSql");
    f.LOrder = q.text("LOrder");
    f.预览条件 = q.text("预览条件");
    f.说明 = q.text("说明");
    f.PaperHeight = q.value("PaperHeight").toFloat();
    f.PaperWidth = q.value("PaperWidth").toFloat();
    f.头部 = q.value("头部").toFloat();
    f.列表 = q.value("列表").toFloat();
    f.底部 = q.value("底部").toFloat();
    out.push_back(std::move(f));
  }
  return out;
}

std::vector<打印项信息> 读取打印项(const Database& db, qint32 格式ID) {
  // Starts with one blank element so that real items count from 1; a format without items returns
  // size 1, not 0.
  std::vector<打印项信息> out(1);
  Query q = db.query(
      "SELECT ID, 格式ID, 类别, 名称, T, L, W, H, 字体, 字号, 粗体, 斜体, 下划线, 删除线, 换行, 行间距, "
      "FormatString, 对齐, 内容 FROM 自定义打印格式详细 WHERE 格式ID = ?",
      {格式ID});
  while (q.next()) {
    打印项信息 i;
    i.ID = q.text("ID");
    i.类别 = q.text("类别");
    i.名称 = q.text("名称");
    i.内容 = q.text("内容");
    i.T = q.value("T").toFloat();
    i.L = q.value("L").toFloat();
    i.W = q.value("W").toFloat();
    i.H = q.value("H").toFloat();
    i.字体 = q.text("字体");
    i.字号 = q.text("字号");
    i.粗体 = q.boolean("粗体");
    i.斜体 = q.boolean("斜体");
    i.下划线 = q.boolean("下划线");
    i.删除线 = q.boolean("删除线");
    i.换行 = q.boolean("换行");
    i.行间距 = q.value("行间距").toFloat();
    i.FormatString = q.text("FormatString");
    i.对齐 = qint16(q.integer("对齐"));
    out.push_back(std::move(i));
  }
  return out;
}

// The number at the start of the text: blanks skipped, an optional sign,
// digits with one decimal point and an optional exponent; the first
// character that cannot continue the number ends it; no number is 0.
static double leadingNumber(const QString& s) {
  int i = 0;
  const int n = int(s.size());
  while (i < n && (s[i] == ' ' || s[i] == '\t')) ++i;
  const int start = i;
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  // Counts digits on both sides of the point, so ".5" and "5." are numbers while "-" and "." give
  // 0.
  int digits = 0;
  while (i < n && s[i].isDigit() && s[i].unicode() < 128) ++i, ++digits;
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && s[i].isDigit() && s[i].unicode() < 128) ++i, ++digits;
  }
  if (digits == 0) return 0;
  // The exponent is taken only if it has digits: "12e" stays 12, "1.5e2x" gives 150.
  int end = i;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    int j = i + 1;
    if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
    int e = 0;
    while (j < n && s[j].isDigit() && s[j].unicode() < 128) ++j, ++e;
    if (e > 0) end = j;
  }
  bool ok = false;
  const double v = s.mid(start, end - start).toDouble(&ok);
  return ok ? v : 0;
}

QColor 图片底色() { return QGuiApplication::palette().color(QPalette::Base); }

QImage 像素文本图片(const QString& NR, double W, double H, const QColor& background, double dpi) {
  // 25.4 mm at 96 dpi gives 96 pixels. The minimum of 1 keeps the image valid for a zero size.
  const int width = std::max(1, int(std::lround(W / 25.4 * dpi)));
  const int height = std::max(1, int(std::lround(H / 25.4 * dpi)));
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(background);
  const int dpm = int(std::lround(dpi / 0.0254));
  image.setDotsPerMeterX(dpm);
  image.setDotsPerMeterY(dpm);
  const QStringList lines = NR.split(QStringLiteral("\r\n"));
  // The piece after the last line break is not a row.
  for (int i = 0; i + 1 < lines.size() && i < height; ++i) {
    const QStringList values = lines[i].split(' ');
    for (int j = 0; j < values.size() && j < width; ++j) {
      // Rounding comes before the sign test, so -0.4 becomes zero and paints black instead of
      // leaving the background.
      const double v = std::nearbyint(leadingNumber(values[j]));
      if (v < 0) continue;
      // Only the low 24 bits count, red lowest: 65280 is pure green, and 16777216 wraps to black.
      const qint64 c = qint64(v) & 0xFFFFFF;
      image.setPixel(j, i, qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
    }
  }
  return image;
}

QString 图片像素文本(const QImage& image) {
  QString out;
  for (int y = 0; y < image.height(); ++y) {
    QStringList row;
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      row << QString::number(qRed(p) + 256 * qGreen(p) + 65536 * qBlue(p));
    }
    // The last row needs its CR LF too, because 像素文本图片 ignores whatever follows the final break.
    out += row.join(' ') + QStringLiteral("\r\n");
  }
  return out;
}
