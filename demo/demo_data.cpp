#include "demo/demo_data.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "toolkit/settings/settings.h"

static void initResources() { Q_INIT_RESOURCE(demo); }

namespace demo {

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
  if (!current.trimmed().isEmpty()) out << current.trimmed();
  return out;
}

QString withDates(const QString& text, const QDate& today) {
  static const QRegularExpression day(R"(\{today(?:([+-])(\d+))?\})");
  QString out;
  qsizetype from = 0;
  for (auto it = day.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const qint64 n = m.captured(2).toLongLong() * (m.captured(1) == "-" ? -1 : 1);
    out += text.mid(from, m.capturedStart() - from) + today.addDays(n).toString("yyyy-MM-dd 00:00:00");
    from = m.capturedEnd();
  }
  return out + text.mid(from);
}

bool loadIfEmpty(const Database& db) {
  if (dbvalue::integer(db.scalar("SELECT COUNT(*) FROM 员工档案")) > 0) return false;
  initResources();
  QDir dir(":/demo");
  QStringList files = dir.entryList({"*.sql"}, QDir::Files, QDir::Name);
  Transaction tx(db);
  for (const QString& name : files) {
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::ReadOnly)) continue;
    for (const QString& sql : statements(withDates(QString::fromUtf8(f.readAll()), QDate::currentDate()))) db.exec(sql);
  }
  tx.commit();
  installFiles();
  return true;
}

void installFiles() {
  initResources();
  QDir dir(":/demo/files");
  for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
    const QString target = settings::dataPath(name);
    if (!QFile::exists(target) && QFile::copy(dir.filePath(name), target))
      QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
}

}  // namespace demo
