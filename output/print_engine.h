// The print engine: draws one document of a print format (head band, list
// band of equal rows, bottom band, in millimetres) on a canvas.
//
// The statements of a format are stored in its row and kept by the
// administrators; the engine runs them, but only as one read-only SELECT
// (WITH … SELECT), and every value from the user or the session is a bound
// parameter of the condition that travels with its text.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <stdexcept>
#include <vector>

#include "output/print_formats.h"
#include "toolkit/db/database.h"
#include "toolkit/print/canvas.h"
#include "toolkit/clock/clock.h"

// A condition for a format's query: the text that follows " Where " (it may
// go on with further clauses such as GROUP BY) with a '?' marker for every
// value, and the values in marker order.
struct 打印条件 {
  QString 条件;
  QVariantList 参数;
  bool isEmpty() const { return 条件.trimmed().isEmpty(); }
};

// A format statement the engine refuses to run.
class 格式语句错误 : public std::runtime_error {
 public:
  explicit 格式语句错误(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

// True when `sql` is a single SELECT (or WITH … SELECT) statement: no ';'
// but a trailing one, and no data-changing or schema-changing keyword
// outside string literals, quoted names and comments. Otherwise false with
// the reason in `reason`.
bool 是单条查询语句(const QString& sql, QString* reason = nullptr);

// The rows of a format query.
struct 格式查询结果 {
  QStringList 列;
  std::vector<QVariantList> 行;
  // The index of a column by name (without case), or -1.
  int 列号(const QString& name) const;
};

// Runs a stored statement with its condition: `语句` (a trailing ';' is
// dropped) followed by " Where " and the condition when there is one. The
// text is checked with 是单条查询语句 (格式语句错误 when refused) and runs
// prepared as one statement (Database::querySingleStatement: the engine
// refuses several statements before running any) and read-only: inside a
// READ ONLY transaction on PostgreSQL, with query_only set on SQLite.
// Database errors pass as DbError.
格式查询结果 运行格式查询(const Database& db, const QString& 语句, const 打印条件& 条件);

// Draws one document with the format and its items (element 0 of `项` is
// not drawn) on the canvas, in millimetres. Pages: a new page whenever a
// page's list rows are full; never one before the first page. Returns true
// when the current page holds something this call drew (the caller starts a
// new page before the next document), false when nothing is on it (the
// document drew nothing, or ended by starting a page).
bool 打印(Canvas& canvas, const Database& db, const 打印格式信息& 格式, const std::vector<打印项信息>& 项,
        const 打印条件& 主条件, const 打印条件& 列表条件, const QDateTime& 现在 = Clock::now());
