#include "contracts/contract_attachments.h"

#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QUrl>

#include "toolkit/db/database.h"

namespace contracts {

namespace {

// A contract still being prepared: the state in which the display offers
// 添加 and 删除.
const QString k可修改条件 = QStringLiteral("提交日期 IS NULL AND 合同中止日期 IS NULL AND 作废日期 IS NULL");

文件打开器& opener() {
  static 文件打开器 o = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
  return o;
}

// Holds the contract row for the rest of the transaction while it is still
// in the preparing state; false when it is not (or is gone).
bool 锁定可修改合同(const Database& db, qint64 合同ID) {
  return db.exec("UPDATE 合同信息 SET 提交日期 = NULL WHERE ID = ? AND " + k可修改条件, {合同ID}) == 1;
}

}  // namespace

std::vector<合同附件> 读取附件列表(const Database& db, qint64 合同ID) {
  std::vector<合同附件> out;
  // The bytes of files stay in the database; pictures are drawn as tiles.
  Query q = db.query(
      "SELECT ID, 名称, 类别, CASE WHEN 类别 = ? THEN 附件 END AS 图片 FROM 合同信息附件 WHERE 合同ID = ? ORDER BY ID",
      {附件类别图片, 合同ID});
  while (q.next()) {
    合同附件 a;
    a.ID = q.integer("ID");
    a.名称 = q.text("名称");
    a.类别 = q.text("类别");
    if (!q.isNull("图片")) a.图片 = q.value("图片").toByteArray();
    out.push_back(a);
  }
  return out;
}

QString 文件名(const QString& path) {
  const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
  return cut < 0 ? path : path.mid(cut + 1);
}

bool 附件可修改(const Database& db, qint64 合同ID) {
  return db.exists("SELECT 1 FROM 合同信息 WHERE ID = ? AND " + k可修改条件, {合同ID});
}

附件操作结果 添加附件(const Database& db, qint64 合同ID, const QString& 文件路径) {
  附件操作结果 r;
  QFile file(文件路径);
  QByteArray data;
  if (!file.open(QIODevice::ReadOnly)) {
    r.结果 = 附件操作结果::文件不可读;
    r.说明 = "无法读取文件：" + 文件路径 + "（" + file.errorString() + "），未添加附件。";
    return r;
  }
  data = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    r.结果 = 附件操作结果::文件不可读;
    r.说明 = "读取文件出错：" + 文件路径 + "（" + file.errorString() + "），未添加附件。";
    return r;
  }
  file.close();
  Transaction tx(db);
  if (!锁定可修改合同(db, 合同ID)) {
    r.结果 = 附件操作结果::合同状态已变;
    r.说明 = "该合同已提交、中止或作废，不能再添加附件！";
    return r;
  }
  r.ID = db.insert("INSERT INTO 合同信息附件 (合同ID, 名称, 附件, 类别) VALUES (?, ?, ?, ?)",
                   {合同ID, 文件名(文件路径), data, 附件类别文件});
  tx.commit();
  return r;
}

附件操作结果 删除附件(const Database& db, qint64 合同ID, qint64 附件ID) {
  附件操作结果 r;
  Transaction tx(db);
  if (!锁定可修改合同(db, 合同ID)) {
    r.结果 = 附件操作结果::合同状态已变;
    r.说明 = "该合同已提交、中止或作废，不能再删除附件！";
    return r;
  }
  if (db.exec("DELETE FROM 合同信息附件 WHERE ID = ? AND 合同ID = ?", {附件ID, 合同ID}) == 0) {
    r.结果 = 附件操作结果::附件不存在;
    r.说明 = "该附件已不存在。";
    return r;
  }
  tx.commit();
  return r;
}

void 打开文件(const QString& path) {
  if (!path.isEmpty() && opener()) opener()(path);
}

void 设置文件打开器(文件打开器 o) {
  opener() = o ? std::move(o) : [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
}

void 清空附件格(std::vector<QLabel*>& 名称格, std::vector<QLabel*>& 图片格) {
  for (std::vector<QLabel*>* cells : {&名称格, &图片格}) {
    while (cells->size() > 1) {
      delete cells->back();
      cells->pop_back();
    }
    QLabel* first = cells->front();
    first->hide();
    first->clear();
    first->setToolTip({});
    first->setProperty("path", QString());
  }
}

}  // namespace contracts
