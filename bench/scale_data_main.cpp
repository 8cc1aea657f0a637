// Writes the benchmark estate into an existing database (scripts/scale-data):
//   ql_scale_data <SQLite file>
//   ql_scale_data "Provider=PostgreSQL;User ID=…;Initial Catalog='…';Data Source='…'"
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
  const QStringList args = app.arguments();
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: ql_scale_data <SQLite file | connection string>\n");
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
    writeBenchEstate(db);
    std::printf("estate written in %.1f s (schema %.1f s): %d units, %d contracts, %lld receivable rows, %lld receipts\n",
                double(clock.elapsed()) / 1000, double(schemaMs) / 1000, BenchEstate::kUnits, BenchEstate::kContracts,
                BenchEstate::kReceivables, BenchEstate::kReceipts);
  } catch (const DbError& e) {
    std::fprintf(stderr, "ql_scale_data: %s\n%s\n", qPrintable(e.description()), qPrintable(e.sql().left(400)));
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ql_scale_data: %s\n", e.what());
    return 1;
  }
  return 0;
}
