/*
 * Packs colours into single integers and reads, adds and changes rows of the attribute table the
 * caller names. Both readers select the same five columns, which row() needs to turn the current
 * record into a struct. The table name is spliced into the SQL text, while the values travel as
 * bound parameters.
 */
#include "common/colour_attributes.h"

#include <QPalette>
#include <stdexcept>

#include "toolkit/db/serial.h"

namespace colour_attributes {

int 颜色值(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

const std::array<int, 18>& 属性调色板() {
  static const std::array<int, 18> palette = {
      颜色值(255, 192, 192), 颜色值(255, 224, 192), 颜色值(255, 255, 192), 颜色值(192, 255, 192),
      颜色值(192, 255, 255), 颜色值(192, 192, 255), 颜色值(255, 192, 128), 颜色值(255, 255, 128),
      颜色值(128, 255, 128), 颜色值(128, 255, 255), 颜色值(128, 128, 255), 颜色值(255, 128, 255),
      颜色值(255, 255, 0),   颜色值(255, 128, 0),   颜色值(0, 255, 0),     颜色值(0, 255, 255),
      颜色值(0, 192, 192),   颜色值(128, 128, 0)};
  return palette;
}

QColor 显示颜色(int c) {
  if (c == kNoColour) return QPalette().color(QPalette::Base);
  // Undoes 颜色值, where red sits in the lowest byte: 颜色值(255, 128, 0) is 33023 and comes back as
  // 255, 128 and 0.
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

QString 属性编号(int serial) { return "S-" + QString("%1").arg(serial, 4, 10, QChar('0')); }

static 属性行 row(Query& q) {
  return {q.integer("ID"), q.text("编号"), q.text("性质"), int(q.integer("颜色")), int(q.integer("LSH"))};
}

std::vector<属性行> 读取属性(const Database& db, const QString& table) {
  std::vector<属性行> out;
  Query q = db.query(QString("SELECT ID, 编号, 性质, 颜色, LSH FROM %1 ORDER BY 编号").arg(table));
  while (q.next()) out.push_back(row(q));
  return out;
}

std::optional<属性行> 读取属性(const Database& db, const QString& table, qint64 id) {
  Query q = db.query(QString("SELECT ID, 编号, 性质, 颜色, LSH FROM %1 WHERE ID = ?").arg(table), {id});
  if (!q.next()) return std::nullopt;
  return row(q);
}

属性行 新增属性(const Database& db, const QString& table, const QString& name, int colour) {
  // The serial is read inside the inserting transaction, which holds the
  // table's number lock, so workstations saving at once queue behind each
  // other; should a number still be taken twice, the unique index refuses it
  // and the save runs again after a short random wait.
  const QString taken = QString("SELECT ID FROM %1 WHERE 编号 = ?").arg(table);
  const QString insert = QString("INSERT INTO %1 (编号, 性质, 颜色, LSH) VALUES (?, ?, ?, ?)").arg(table);
  // Each attempt opens its own transaction and reads the serial again, so a retry works from the
  // numbers as they then stand.
  return withSerialRetry([&] {
    Transaction tx(db);
    // Steps past numbers whose 编号 is already present: with S-0005 and S-0006 taken, a start of 5
    // ends at 7. The bound is tested first in the loop, so the search stops at 32768 and the check
    // below turns that into an error.
    qint64 lsh = serial::nextInteger(db, table, "LSH");
    while (lsh <= 32767 && db.exists(taken, {属性编号(int(lsh))})) ++lsh;
    if (lsh > 32767) throw std::runtime_error((table + "的流水号已超过32767，不能再新增").toStdString());
    属性行 r{0, 属性编号(int(lsh)), name, colour, int(lsh)};
    r.ID = db.insert(insert, {r.编号, r.性质, r.颜色, r.LSH}, "ID");
    tx.commit();
    return r;
  });
}

bool 修改属性(const Database& db, const QString& table, qint64 id, const QString& name, int colour) {
  return db.exec(QString("UPDATE %1 SET 性质 = ?, 颜色 = ? WHERE ID = ?").arg(table), {name, colour, id}) > 0;
}

}  // namespace colour_attributes
