// Writes the benchmark estate into an existing database (scripts/scale-data):
//   ql_scale_data [--scale N] <SQLite file>
//   ql_scale_data [--scale N] "Provider=PostgreSQL;User ID=…;Initial Catalog='…';Data Source='…'"
// --scale N (any N ≥ 1) writes N × the offices, 500 contracts an office, every
// code as wide as its numbers need.
// The program's tables are created where they are missing; the estate is
// refused where it is already present.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <stdexcept>

#include "app/catalog.h"
#include "bench/estate.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments();
  int scale = 1;
  if (args.size() == 4 && args[1] == "--scale") {
    bool ok = false;
    scale = args[2].toInt(&ok);
    if (!ok || scale < 1) {
      std::fprintf(stderr, "ql_scale_data: --scale takes a whole number from 1\n");
      return 2;
    }
    args.remove(1, 2);
  }
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: ql_scale_data [--scale N] <SQLite file | connection string>\n");
    return 2;
  }
  ConnectionSpec target;
  if (args[1].contains("Provider=", Qt::CaseInsensitive)) {
    QString error;
    const std::optional<ConnectionSpec> parsed = ConnectionSpec::parse(args[1], &error);
    if (!parsed) {
      std::fprintf(stderr, "ql_scale_data: %s\n", qPrintable(error));
      return 2;
    }
    target = *parsed;
  } else {
    target.engine = Engine::SQLite;
    target.database = args[1];
  }
  QString error;
  Database db = Database::open(target, &error);
  if (!db.isOpen()) {
    std::fprintf(stderr, "ql_scale_data: %s\n", qPrintable(error));
    return 1;
  }
  try {
    QElapsedTimer clock;
    clock.start();
    catalog::schema().ensure(db);
    const qint64 schemaMs = clock.restart();
    const BenchEstate e = writeBenchEstate(db, scale);
    std::printf("estate written in %.1f s (schema %.1f s): %d units, %d contracts, %lld receivable rows, %lld receipts\n",
                double(clock.elapsed()) / 1000, double(schemaMs) / 1000, e.unitCount(), e.contractCount(),
                e.receivableCount(), e.receiptCount());
  } catch (const DbError& e) {
    std::fprintf(stderr, "ql_scale_data: %s\n%s\n", qPrintable(e.description()), qPrintable(e.sql().left(400)));
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ql_scale_data: %s\n", e.what());
    return 1;
  }
  return 0;
}
