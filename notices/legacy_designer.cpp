/*
 * Keeps a notice format in two places: its name and department assignments in database tables, its
 * paper size and elements in two text files. Reading falls back to defaults and collects messages
 * for the user, while saving throws. A save builds the element text first, registers a new name,
 * then writes the files.
 */
#include "notices/legacy_designer.h"

#include <QFileInfo>

#include "toolkit/db/database.h"
#include "toolkit/settings/settings.h"

namespace notices {

std::vector<部门格式> 部门格式列表(const Database& db, const QString& 部门编号, bool 全部) {
  std::vector<部门格式> out;
  Query q =
      全部 ? db.query("SELECT 类型名称, 按显示名 FROM 通知单类型 ORDER BY ID")
           : db.query(
                 "SELECT t.类型名称, t.按显示名 FROM 通知单类型 t JOIN 通知单使用部门设置 u ON u.通知单类型ID = t.ID "
                 "WHERE u.部门代号 = ? ORDER BY t.ID, u.ID",
                 {部门编号});
  while (q.next()) out.push_back({q.text("类型名称"), q.isNull("按显示名") ? 0 : int(q.integer("按显示名"))});
  return out;
}

namespace {
// Writes to value only when the text parses, so a failed call leaves the caller's number as it
// was.
bool 正数(const QString& text, double* value) {
  const std::optional<double> mm = 纸张毫米(text);
  if (mm && value) *value = *mm;
  return mm.has_value();
}
}  // namespace

文件版面 读取文件版面(const QString& folder, const QString& format) {
  文件版面 out;
  const QString paper = 纸张文件(folder, format);
  if (QFileInfo::exists(paper)) {
    const QStringList lines = textfile::readLines(paper);
    // An empty file yields an empty string here, which fails the two-value test below and keeps
    // the 100 × 100 defaults.
    QString first = lines.value(0);
    if (first.endsWith('\r')) first.chop(1);
    const QStringList v = first.split(',');
    double w = 0, h = 0;
    // Both numbers must parse before either is stored, so width and length never mix file and
    // default values. Values past the second are ignored: "210,297,5" gives 210 × 297.
    if (v.size() >= 2 && 正数(v[0], &w) && 正数(v[1], &h)) {
      out.宽 = w;
      out.长 = h;
      // The text is rebuilt from the number, so "210.0" in the file shows as "210".
      out.宽文本 = QString::number(w);
      out.长文本 = QString::number(h);
    } else {
      out.问题 << QStringLiteral("%1.INI 不是“宽,长”两个毫米数，按 100×100 显示。").arg(format);
    }
  } else if (!textfile::writeText(paper, "100,100\r\n")) {
    out.问题 << QStringLiteral("无法建立纸张文件 %1.INI，按 100×100 显示。").arg(format);
  }
  const QString elements = 布局文件(folder, format);
  if (QFileInfo::exists(elements)) {
    const 布局文件内容 file = 读取布局文件(elements);
    out.元素 = file.元素;
    if (!file.错行.empty()) {
      QStringList lines;
      for (int n : file.错行) lines << QString::number(n);
      out.问题 << QStringLiteral("%1Print.INI 第 %2 行不是完整的版面元素，未载入。").arg(format, lines.join("、"));
    }
  }
  return out;
}

QString 无显示名称项目提示(const Database& db) {
  Query q = db.query("SELECT DH, XM FROM SetupSFXM WHERE 显示名称 IS NULL OR 显示名称 = '' ORDER BY DH");
  QStringList items;
  while (q.next()) items << q.text("DH") + " " + q.text("XM");
  if (items.isEmpty()) return {};
  return QStringLiteral("收费项目 %1 没有显示名称，对应项目中没有它们。").arg(items.join("、"));
}

bool 登记格式名称(const Database& db, const QString& name) {
  if (db.exists("SELECT 1 FROM 通知单类型 WHERE 类型名称 = ?", {name})) return false;
  try {
    db.exec("INSERT INTO 通知单类型 (类型名称) VALUES (?)", {name});
  } catch (const DbError& e) {
    // Another workstation added it first; any other refusal is an error.
    if (e.isUniqueViolation() && db.exists("SELECT 1 FROM 通知单类型 WHERE 类型名称 = ?", {name})) return false;
    // Reached for any refusal other than a duplicate name that the second lookup confirms.
    throw;
  }
  return true;
}

QString 元素文件文本(const std::vector<通知单元素信息>& records) {
  QString text;
  try {
    for (const 通知单元素信息& r : records) text += 布局文件行(r) + "\r\n";
  } catch (const std::invalid_argument& e) {
    // Rethrown as the layout error type, so callers catch one type for both building and writing.
    throw 版面文件错误(e.what());
  }
  return text;
}

void 写入版面文件(const QString& folder, const QString& format, const QString& widthText, const QString& lengthText,
                  const QString& elements) {
  if (!textfile::writeText(纸张文件(folder, format), widthText + "," + lengthText + "\r\n"))
    throw 版面文件错误(QStringLiteral("无法写入 %1.INI，纸张尺寸未保存。").arg(format).toStdString());
  // The paper file already holds the new size by now and keeps it if this write fails.
  if (!textfile::writeText(布局文件(folder, format), elements))
    throw 版面文件错误(QStringLiteral("无法写入 %1Print.INI，版面未保存。").arg(format).toStdString());
}

}  // namespace notices
