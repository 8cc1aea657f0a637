#include "common/numbering.h"

#include "common/session.h"
#include "toolkit/clock/clock.h"

QString 编号前缀(const QString& 类型) { return 编号前缀(数据库连接, 类型, Clock::today()); }

QString 编号前缀(const Database& db, const QString& 类型, const QDate& 今天) {
  Query q = db.query("SELECT Character, Value FROM Temp_Type WHERE TypeName = ? ORDER BY ID", {类型});
  if (!q.next()) return {};
  const QString rule = q.text("Value");
  QString part;
  if (rule == u"年份")
    part = 今天.toString("yyyy");
  else if (rule == u"年份+月份")
    part = 今天.toString("yyyyMM");
  else if (rule == u"日期")
    part = 今天.toString("yyyyMMdd");
  else if (rule == u"部门名称")
    part = 当前部门名称;
  else if (rule == u"部门编号")
    part = 当前部门编号;
  else
    part = rule;
  return q.text("Character") + part;
}
