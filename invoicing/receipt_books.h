// The receipt books (票据入库单) as the e-invoice recording uses them.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

class Database;

namespace invoicing {

// Creates the book `入库单编号` of receipt type `票据类型编号`, taken in on
// `入库时间`, unless a book of that number exists; an existing book is left
// as it is, also when its type differs. Safe when two workstations create
// the same book at once: the book number's unique index decides, and the one
// that comes second finds the book. True when this call added the row.
// Runs inside the caller's transaction when there is one.
bool 创建票据入库单(const Database& db, const QString& 入库单编号, const QString& 票据类型编号,
                    const QDate& 入库时间);

// The construction-service data of an e-invoice (票据建筑服务). An empty
// optional text is written as Null.
struct 建筑服务信息 {
  std::optional<QString> 土地增值税项目编号, 建筑服务发生地, 详细地址, 建筑项目名称;
  bool 跨地市 = false;  // the site lies in another city: "Y", else "N"
};

// Adds the construction-service row of receipt `票据编号` of book
// `入库单编号` unless a row of that receipt number exists (whatever its
// book); true when it added the row.
bool 记录建筑服务(const Database& db, const QString& 入库单编号, const QString& 票据编号, const 建筑服务信息& 信息);

}  // namespace invoicing
