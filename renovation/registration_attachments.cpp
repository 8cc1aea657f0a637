#include "renovation/registration_attachments.h"

#include <QDesktopServices>
#include <QUrl>
#include <stdexcept>

#include "common/attachments.h"
#include "toolkit/db/database.h"

namespace renovation {

namespace {
附件打开器& opener() {
  static 附件打开器 o = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
  return o;
}
}  // namespace

void 设置附件打开器(附件打开器 o) {
  opener() = o ? std::move(o) : [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
}

void 打开本地文件(const QString& path) {
  if (!path.isEmpty()) opener()(path);
}

const QString 附件记录不存在说明 =
    QStringLiteral("BOF 或 EOF 中有一个是“真”，或者当前记录已被删除，所需的操作要求一个当前的记录。");

QString 附件文件名(const QString& path) {
  const qsizetype cut = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
  return cut < 0 ? path : path.mid(cut + 1);
}

附件添加结果 添加登记附件(const Database& db, qint64 登记ID, const QString& path) {
  附件添加结果 r;
  const QString name = 附件文件名(path);
  if (登记ID == 0) {
    r.拒绝 = "请先选择一个装修登记";
    return r;
  }
  Transaction t(db);
  const qint64 id = db.insert("INSERT INTO 装修附件情况 (装修ID, 文件名) VALUES (?, ?)", {登记ID, name});
  // The file is read whole before it is written; one that cannot be read
  // stores nothing (the reading said why). A database error goes to the
  // caller like one of the insert: the row is not stored and the file waits.
  if (!保存文件到二进制字段(db, {"装修附件情况", "ID", id, "内容"}, path, 数据库错误::交给调用者)) return r;
  t.commit();
  r.ID = id;
  return r;
}

bool 删除登记附件(const Database& db, qint64 附件ID, const QString& 文件名) {
  return db.exec("DELETE FROM 装修附件情况 WHERE ID = ? AND 文件名 = ?", {附件ID, 文件名}) > 0;
}

QString 打开登记附件(const Database& db, qint64 附件ID, bool* empty) {
  if (empty) *empty = false;
  Query q = db.query("SELECT 文件名, CASE WHEN 内容 IS NULL THEN 1 ELSE 0 END AS 无内容 FROM 装修附件情况 WHERE ID = ?",
                     {附件ID});
  if (!q.next()) throw std::runtime_error(附件记录不存在说明.toStdString());
  const QString name = q.text("文件名");
  if (q.integer("无内容") == 1) {
    if (empty) *empty = true;
    return {};
  }
  // The copy holds the value exactly, however few bytes it has.
  const QString path =
      二进制字段存为临时文件(db, {"装修附件情况", "ID", 附件ID, "内容"}, name, 写出失败提示::仅说明, true);
  打开本地文件(path);
  return path;
}

}  // namespace renovation
