/*
 * Stores, lists, deletes and copies out a violation's files, and works out in twips where their
 * cells and the scrolled panel go.
 */
#include "renovation/violation_attachments.h"

#include "common/attachments.h"
#include "toolkit/db/database.h"

namespace renovation {

std::vector<违章附件> 读取违章附件(const Database& db, qint64 违章ID) {
  std::vector<违章附件> out;
  Query q = db.query("SELECT ID, 名称, 类别 FROM 装修违章记录附件 WHERE 违章ID = ? ORDER BY ID", {违章ID});
  while (q.next()) out.push_back({q.integer("ID"), q.text("名称"), q.text("类别") == "图片"});
  return out;
}

附件添加结果 添加违章附件(const Database& db, qint64 违章ID, const QString& path, bool 图片) {
  附件添加结果 r;
  Transaction t(db);
  // A file belongs to a stored violation (a row of none would be nobody's).
  if (违章ID == 0 || !db.exists("SELECT 1 FROM 装修违章记录 WHERE ID = ?", {违章ID})) {
    r.拒绝 = "该违章记录已不存在，不能添加资料";
    return r;
  }
  const qint64 id = db.insert("INSERT INTO 装修违章记录附件 (违章ID, 名称, 类别) VALUES (?, ?, ?)",
                              {违章ID, 附件文件名(path), 图片 ? "图片" : "文件"});
  // The content goes into the row just inserted; returning before the commit drops that row, with
  // ID still 0 and 拒绝 empty.
  if (!保存文件到二进制字段(db, {"装修违章记录附件", "ID", id, "附件"}, path)) return r;
  t.commit();
  r.ID = id;
  return r;
}

bool 删除违章附件(const Database& db, qint64 附件ID) {
  return db.exec("DELETE FROM 装修违章记录附件 WHERE ID = ?", {附件ID}) > 0;
}

QString 违章附件临时文件(const Database& db, const 违章附件& a) {
  return 二进制字段存为临时文件(db, {"装修违章记录附件", "ID", a.ID, "附件"}, a.名称);
}

QPoint 附件格布局::放置() {
  int x = (格数_ - 14 * 行_) * 814 + 60;
  // The 14th cell starts at 13 * 814 + 60 = 10642 and fits; the 15th would start at 11456, so it
  // wraps to (60, 660).
  if (x > 10680) {
    ++行_;
    x = 60;
  }
  ++格数_;
  return {x, 行_ * 600 + 60};
}

附件面板 附件面板适配(int 行) {
  // 行 counts from 0: 行 1 means two rows, height 1410 and one scroll step.
  if (行 < 1) return {};
  return {(行 + 1) * 705, 行};
}

int 附件面板顶(int 滚动值) { return -690 * 滚动值; }

}  // namespace renovation
