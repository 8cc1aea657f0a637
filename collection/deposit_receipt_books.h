// The receipt books and free numbers both deposit windows offer. A book is
// offered to a department while its issue to that department (or to a
// department sharing its books with it) is neither written off nor returned
// and its type is not fixed-value. The caller says what else a book must be:
// of a type, of a class, a tax-control book or not.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class Database;

namespace collection {

// What the chosen receipt type asks of a book.
struct 票据簿条件 {
  QString 类型代号;              // the book's 票据类型编号; empty: any type
  QString 类别;                  // the type's 类别; empty: any class
  std::optional<bool> 税控;      // the book's own 税控 flag; nullopt: either
  bool 打印字段齐全 = false;     // 摘要, 项目, 单价 and 数量 all printed
  bool 须有空白票据 = false;     // at least one number neither issued, voided nor taken
  bool 每次领用一项 = false;    // a book once per issue row that hands it out (else once per department)
};

struct 票据簿 {
  QString 入库单编号;
  QString 类型名称;
  QString 列表文本() const { return 入库单编号 + " " + 类型名称; }
};

// The books for `部门` followed by those of the departments whose books it
// shares (票据共用设置), each group ordered by book number. Unless each
// issue row counts, a book issued twice to one department is listed once for
// it; a book held by the department and by a sharing one is listed under each.
std::vector<票据簿> 读取押金票据簿(const Database& db, const QString& 部门, const 票据簿条件& 条件);
// The same books handed to `加入` one group at a time, as they are read: a
// failure part-way leaves the groups already handed over.
void 读取押金票据簿(const Database& db, const QString& 部门, const 票据簿条件& 条件,
                    const std::function<void(const 票据簿&)>& 加入);

// The free numbers of a book (no issue date, no void date), by number: the
// number and the 票据 row's ID.
std::vector<std::pair<QString, qint64>> 读取空白票据号(const Database& db, const QString& 入库单编号);

// The code of a list entry: its text before the first blank (the whole text
// when it holds none).
QString 列表代码(const QString& entry);

}  // namespace collection
