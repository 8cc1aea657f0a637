#include "invoicing/receipt_books.h"

#include "toolkit/db/database.h"

namespace invoicing {

bool 创建票据入库单(const Database& db, const QString& 入库单编号, const QString& 票据类型编号,
                    const QDate& 入库时间) {
  // One statement: the unique index on 入库单编号 settles a race between two
  // workstations (the second insert waits for the first and then does
  // nothing), so no look-up comes before the write.
  return db.exec(
             "INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库时间) VALUES (?, ?, ?) "
             "ON CONFLICT (入库单编号) DO NOTHING",
             {入库单编号, 票据类型编号, QVariant(入库时间)}) == 1;
}

namespace {
QVariant orNull(const std::optional<QString>& v) {
  return v && !v->isEmpty() ? QVariant(*v) : QVariant(QMetaType::fromType<QString>());
}
}  // namespace

bool 记录建筑服务(const Database& db, const QString& 入库单编号, const QString& 票据编号, const 建筑服务信息& i) {
  // At most one row per receipt number: the number's unique index decides.
  return db.exec(
             "INSERT INTO 票据建筑服务 (票据编号, 入库单编号, 土地增值税项目编号, 建筑服务发生地, 详细地址, "
             "建筑项目名称, 跨地市标志) VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (票据编号) DO NOTHING",
             {票据编号, 入库单编号, orNull(i.土地增值税项目编号), orNull(i.建筑服务发生地), orNull(i.详细地址),
              orNull(i.建筑项目名称), QString(i.跨地市 ? "Y" : "N")}) == 1;
}

}  // namespace invoicing
