/*
 * Fills a Word template with a contract's fields and opens the finished document. 生成合同文本 checks
 * the paths, opens the source, runs 替换 for each entry of 替换顺序, then saves. The opener is one
 * static object, shared by its setter and 打开合同文件.
 */
#include "contracts/contract_text.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "common/amount_in_words.h"
#include "toolkit/office/docx_template.h"
#include "toolkit/settings/settings.h"

namespace contracts {

namespace {
合同文件打开器 desktopOpener() {
  return [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
}
合同文件打开器& opener() {
  static 合同文件打开器 o = desktopOpener();
  return o;
}
}  // namespace

QString 字段名(int i) {
  static const std::array<QString, 9> names = {QString(),
                                               QStringLiteral("合同编号"),
                                               QStringLiteral("客户名称"),
                                               QStringLiteral("坐落"),
                                               QStringLiteral("租赁面积"),
                                               QStringLiteral("合同金额"),
                                               QStringLiteral("主要条款"),
                                               QStringLiteral("合同起始日期"),
                                               QStringLiteral("合同终止日期")};
  // Index 0 holds an empty name, so field numbers index directly; a number outside 1 to 8 gives an
  // empty string.
  return i >= 1 && i <= 合同字段数 ? names[size_t(i)] : QString();
}

int 替换(office::DocxTemplate& doc, const QString& 字段, const QString& 值) {
  int n = doc.replace({{"{大写：" + 字段 + "}", 金额大写Var(值)}});
  n += doc.replace({{"{" + 字段 + "}", 值}});
  return n;
}

QString 合同打印INI() { return settings::dataPath(QStringLiteral("合同打印.INI")); }

QString 读取合同模板路径() {
  const QStringList lines = textfile::readLines(合同打印INI());
  if (lines.isEmpty()) return {};
  return lines.front().section(',', 0, 0).trimmed();
}

bool 保存合同模板路径(const QString& path) { return textfile::writeText(合同打印INI(), path + "\n"); }

QString 默认合同文件(const QString& 客户名称) { return settings::dataPath(客户名称 + ".docx"); }

bool 同一文件(const QString& a, const QString& b) {
  const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
  // canonicalFilePath is empty for a missing file, so without the first test two missing files
  // would count as the same.
  return !ca.isEmpty() && ca == cb;
}

合同文本结果 生成合同文本(const QString& 模板, const QString& 来源, const QString& 合同文件, const 合同字段& 字段) {
  合同文本结果 r;
  // 来源 is not compared: it may be 合同文件 itself when a kept file is filled further.
  if (同一文件(模板, 合同文件)) {
    r.错误 = QStringLiteral("合同文件不能是合同模板文件本身");
    return r;
  }
  office::DocxTemplate doc;
  if (!doc.open(来源, &r.错误)) return r;
  // Field 3 comes last, so "{坐落}" inside the clauses (field 6) is still filled, but "{主要条款}"
  // inside field 3 stays.
  for (int i : 替换顺序) r.替换数 += 替换(doc, 字段名(i), 字段[size_t(i)]);
  if (!doc.saveAs(合同文件, &r.错误)) return r;
  r.成功 = true;
  return r;
}

// An empty function restores the desktop opener, so 打开合同文件 never calls an empty std::function,
// which would throw.
void 设置合同文件打开器(合同文件打开器 o) { opener() = o ? std::move(o) : desktopOpener(); }

bool 打开合同文件(const QString& path) { return opener()(path); }

}  // namespace contracts
