/*
 * Fills a database without employees from SQL files embedded as Qt resources, then puts starter
 * files into the data folder. Each SQL file has its date placeholders replaced, is split into
 * statements and is executed in order. A second set, in its own folder, runs separately once the
 * receivable rows exist. The starter files are written only after the commit and leave existing
 * files alone.
 */
#include "demo/demo_data.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "toolkit/office/docx_writer.h"
#include "toolkit/settings/settings.h"
#include "toolkit/clock/clock.h"

// Q_INIT_RESOURCE has to be used outside a namespace, so this wrapper stands before demo opens.
static void initResources() { Q_INIT_RESOURCE(demo); }

namespace demo {

// A statement ends only where a line ends in a semicolon, so two on one line stay together, and a
// trailing comment after the semicolon keeps the statement open. Blank lines and lines starting
// with "--" are dropped even within a statement.
QStringList statements(const QString& text) {
  QStringList out;
  QString current;
  for (const QString& raw : text.split('\n')) {
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith("--")) continue;
    current += (current.isEmpty() ? "" : "\n") + raw;
    if (line.endsWith(';')) {
      current = current.trimmed();
      current.chop(1);
      out << current;
      current.clear();
    }
  }
  // A last statement without a semicolon still counts.
  if (!current.trimmed().isEmpty()) out << current.trimmed();
  return out;
}

QString withDates(const QString& text, const QDate& today) {
  static const QRegularExpression day(R"(\{(today|month)(?:([+-])(\d+))?\})");
  QString out;
  qsizetype from = 0;
  for (auto it = day.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    // Without an offset the captures are empty and n is 0.
    const qint64 n = m.captured(3).toLongLong() * (m.captured(2) == "-" ? -1 : 1);
    // addMonths stays within the target month: from 2028-01-31, {month+1} gives 202802, while
    // {today+1} gives 2028-02-01 00:00:00.
    const QString value = m.captured(1) == "month" ? today.addMonths(int(n)).toString("yyyyMM")
                                                   : today.addDays(n).toString("yyyy-MM-dd 00:00:00");
    out += text.mid(from, m.capturedStart() - from) + value;
    from = m.capturedEnd();
  }
  return out + text.mid(from);
}

// Runs the statements of every .sql file of the folder, in name order.
static void runFiles(const Database& db, const QString& folder) {
  initResources();
  QDir dir(folder);
  // The listing does not descend into subfolders, so loading ":/demo" leaves ":/demo/collected" to
  // loadOnGeneratedRows.
  for (const QString& name : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::ReadOnly)) continue;
    for (const QString& sql : statements(withDates(QString::fromUtf8(f.readAll()), Clock::today()))) db.exec(sql);
  }
}

void loadOnGeneratedRows(const Database& db) {
  Transaction tx(db);
  runFiles(db, ":/demo/collected");
  tx.commit();
}

bool loadIfEmpty(const Database& db) {
  if (dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 员工档案")) > 0) return false;
  Transaction tx(db);
  runFiles(db, ":/demo");
  // Rows given their ID by the demo leave a PostgreSQL identity where it
  // started: move each one past the highest ID, so new rows get free numbers.
  if (db.engine() == Engine::Postgres) {
    std::vector<std::pair<QString, QString>> identities;
    Query q = db.query(
        "SELECT table_name, column_name FROM information_schema.columns "
        "WHERE table_schema = current_schema() AND is_identity = 'YES'");
    while (q.next()) identities.emplace_back(q.text("table_name"), q.text("column_name"));
    for (const auto& [table, column] : identities) {
      // pg_get_serial_sequence reads its table argument as an identifier, so it needs the quoted
      // form, but takes the column name literally; hence t is bound beside the bare column.
      const QString t = '"' + QString(table).replace('"', "\"\"") + '"';
      const QString c = '"' + QString(column).replace('"', "\"\"") + '"';
      // With false, the next number is the given value itself: a highest ID of 57 yields 58, an
      // empty table 1.
      db.query("SELECT setval(pg_get_serial_sequence(?, ?), COALESCE((SELECT MAX(" + c + ") FROM " + t + "), 0) + 1, false)",
               {t, column});
    }
  }
  tx.commit();
  installFiles();
  return true;
}

// A starter lease contract template with every placeholder of the contract
// text, and 合同打印.INI pointing at it, so a contract text can be produced
// right away. Neither is written where a file of that name exists.
static void installContractTemplate() {
  const QString tpl = settings::dataPath(QStringLiteral("合同模板.docx"));
  if (!QFile::exists(tpl)) {
    const QStringList text = {
        QStringLiteral("房屋租赁合同"),
        QStringLiteral("合同编号：{合同编号}"),
        QString(),
        QStringLiteral("出租方（甲方）：晴廊商业管理有限公司"),
        QStringLiteral("承租方（乙方）：{客户名称}"),
        QString(),
        QStringLiteral("第一条 甲方将坐落于{坐落}的房屋出租给乙方使用，租赁面积{租赁面积}平方米。"),
        QStringLiteral("第二条 租赁期自{合同起始日期}起至{合同终止日期}止。"),
        QStringLiteral("第三条 合同金额人民币{合同金额}元（大写：{大写：合同金额}）。"),
        QStringLiteral("第四条 主要条款："),
        QStringLiteral("{主要条款}"),
        QString(),
        QStringLiteral("甲方（盖章）：                    乙方（盖章）："),
    };
    if (office::writeDocx(tpl, office::docxParagraphs(text)))
      QFile(tpl).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
  const QString ini = settings::dataPath(QStringLiteral("合同打印.INI"));
  // The INI is written only when the template exists, whether it was found or just created.
  if (QFile::exists(tpl) && !QFile::exists(ini)) textfile::writeText(ini, tpl + "\n");
}

void installFiles() {
  installContractTemplate();
  initResources();
  QDir dir(":/demo/files");
  for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
    const QString target = settings::dataPath(name);
    // Files copied out of Qt resources arrive read-only, so the owner is given write permission.
    if (!QFile::exists(target) && QFile::copy(dir.filePath(name), target))
      QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
}

}  // namespace demo
