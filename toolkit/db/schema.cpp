/*
 * Renders the described tables as SQL and brings a connected database up to them. Schema::ensure
 * reads which tables, columns and float columns exist, compares names without regard to case, and
 * issues the CREATE and ALTER statements still needed, then the index statements, in one
 * transaction. Columns the description lacks are left alone. Separately, one installed schema is
 * shared through a global pointer, from which columnLength answers.
 */
#include "toolkit/db/schema.h"

#include <QCryptographicHash>
#include <QSet>
#include <stdexcept>

const ColumnDef* TableDef::column(const QString& name) const {
  for (const auto& c : columns_)
    if (c.name.compare(name, Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

// Acts on the column added last, so a column builder must come first: back() of an empty vector is
// undefined.
TableDef& TableDef::notNull() {
  columns_.back().notNull = true;
  return *this;
}

TableDef& TableDef::defaultValue(const QString& sql) {
  columns_.back().defaultSql = sql;
  return *this;
}

QString TableDef::columnSql(const ColumnDef& c, const Dialect& d) const {
  QString s = c.name + " " + d.typeName(c.type, c.length);
  if (c.notNull && c.type != ColumnType::Identity) s += " NOT NULL";
  if (!c.defaultSql.isEmpty()) s += " DEFAULT " + c.defaultSql;
  return s;
}

QString TableDef::createSql(const Dialect& d) const {
  QStringList cols;
  for (const auto& c : columns_) cols << columnSql(c, d);
  return QString("CREATE TABLE %1 (%2)").arg(name_, cols.join(", "));
}

// The name depends on the table and on the columns in their order, and has 3 + 16 = 19 characters.
// A change to how the key is put together renames every index, so ensure would build a second set
// beside the old one.
QString TableDef::indexName(const IndexDef& ix) const {
  const QByteArray key = (name_ + "|" + ix.columns.join(",")).toUtf8();
  return "ix_" + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
}

// The reference leads into a vector that may move when it grows: finish one table before starting
// the next.
TableDef& Schema::table(const QString& name) {
  if (find(name)) throw std::logic_error(("table described twice: " + name).toStdString());
  tables_.emplace_back(name);
  return tables_.back();
}

const TableDef* Schema::find(const QString& name) const {
  for (const auto& t : tables_)
    if (t.name().compare(name, Qt::CaseInsensitive) == 0) return &t;
  return nullptr;
}

QStringList Schema::ensure(const Database& db, QStringList* warnings) const {
  const Dialect& d = db.dialect();
  // Indexes over large tables may take long to build.
  StatementTimeoutLift lift(db);
  Transaction tx(db);
  // The lock ends with the transaction. The schema's name is its second key, so schemas whose
  // names hash differently do not wait for each other; a NULL there would take no lock, hence the
  // coalesce.
  if (db.engine() == Engine::Postgres)
    db.exec(QString("SELECT pg_advisory_xact_lock(%1, hashtext(coalesce(current_schema(), '')))").arg(kSchemaLockKey));
  // Read after the lock: a workstation that waited sees what the first made.
  QSet<QString> existing;
  QHash<QString, QSet<QString>> columnsOf, floatsOf;
  {
    Query q = db.query(d.listTablesSql());
    while (q.next()) existing.insert(q.text(0).toLower());
    Query c = db.query(d.listAllColumnsSql());
    while (c.next()) columnsOf[c.text(0).toLower()].insert(c.text(1).toLower());
    Query f = db.query(d.listFloatColumnsSql());
    while (f.next()) floatsOf[f.text(0).toLower()].insert(f.text(1).toLower());
  }
  QStringList created;
  QStringList problems;
  for (const TableDef& t : tables_) {
    if (!existing.contains(t.name().toLower())) {
      db.exec(t.createSql(d));
      created << t.name();
    } else {
      const QSet<QString> cols = columnsOf.value(t.name().toLower());
      const QSet<QString> floats = floatsOf.value(t.name().toLower());
      for (const ColumnDef& c : t.columns()) {
        if (c.type == ColumnType::Decimal && floats.contains(c.name.toLower())) {
          // A float's text is the shortest that reads back as it, so the
          // decimal it was written from comes back whole.
          db.exec(QString("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3 USING CAST(CAST(%2 AS TEXT) AS NUMERIC)")
                      .arg(t.name(), c.name, d.typeName(c.type, c.length)));
          continue;
        }
        if (cols.contains(c.name.toLower())) continue;
        ColumnDef add = c;
        if (add.type == ColumnType::Identity) add.type = ColumnType::Int;  // cannot be added later
        // Rows already stored would hold NULL in a new column without a default, so NOT NULL is
        // dropped for it. With the default "0" it stays, and old rows read 0.
        if (add.notNull && add.defaultSql.isEmpty()) add.notNull = false;
        db.exec(QString("ALTER TABLE %1 ADD COLUMN %2").arg(t.name(), t.columnSql(add, d)));
      }
    }
    // Comes after the columns, since an index may cover one just added. IF NOT EXISTS goes by name
    // alone, which is why indexName must be stable.
    for (const IndexDef& ix : t.indexes()) {
      const QString sql = QString("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                              .arg(ix.unique ? "UNIQUE " : "", t.indexName(ix), t.name(), ix.columns.join(", "));
      // A failed statement aborts a PostgreSQL transaction: the savepoint
      // keeps the rest of the schema.
      db.exec("SAVEPOINT ql_index");
      try {
        db.exec(sql);
        db.exec("RELEASE SAVEPOINT ql_index");
      } catch (const DbError& e) {
        // Rolling back to a savepoint leaves it in place, so it still has to be released.
        db.exec("ROLLBACK TO SAVEPOINT ql_index");
        db.exec("RELEASE SAVEPOINT ql_index");
        const QString columns = ix.columns.join("，");
        // This arg() fills the markers in one pass: both %2 get the columns, and a "%1" inside the
        // engine's message stays as it is.
        problems << (ix.unique && e.isUniqueViolation()
                         ? QStringLiteral("表 %1 的唯一索引（%2）无法建立：表中已有重复的%2，两台工作站可能会保存相同的编号。"
                                          "请清理重复的资料后重新登录。（%3）")
                               .arg(t.name(), columns, e.description())
                         : QStringLiteral("表 %1 的索引（%2）无法建立：%3").arg(t.name(), columns, e.description()));
      }
    }
  }
  tx.commit();
  if (warnings) *warnings << problems;
  else
    for (const QString& p : problems) qWarning("%s", qUtf8Printable(p));
  return created;
}

namespace {
// Borrowed, not owned: the Schema must outlive its use here. Nothing guards the pointer, so it is
// to be set before other threads read it.
const Schema* g_installed = nullptr;
}

void installSchema(const Schema* schema) { g_installed = schema; }
const Schema* installedSchema() { return g_installed; }

// The type is checked because a decimal keeps its number of decimals in `length`: a column
// declared decimal(name, 6) gives 0 here, not 6.
int columnLength(const QString& table, const QString& column) {
  if (!g_installed) return 0;
  const TableDef* t = g_installed->find(table);
  const ColumnDef* c = t ? t->column(column) : nullptr;
  return c && c->type == ColumnType::Text ? c->length : 0;
}
