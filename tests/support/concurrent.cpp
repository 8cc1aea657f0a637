/*
 * Runs one job per side on threads of their own and collects the failures as text.
 */
#include "tests/support/concurrent.h"

#include <QMutex>
#include <QThread>
#include <memory>
#include <stdexcept>
#include <vector>

QStringList 同时运行(const ConnectionSpec& target, const QStringList& sides,
                     const std::function<void(const Database&, const QString&)>& job) {
  QStringList errors;
  QMutex lock;
  auto run = [&](const QString& side) {
    QString error;
    Database db = Database::open(target, &error);
    try {
      // Thrown so that a failed opening is reported by the same handler as a failing job.
      if (!db.isOpen()) throw std::runtime_error(error.toStdString());
      job(db, side);
    } catch (const std::exception& e) {
      QMutexLocker l(&lock);
      errors << side + ": " + QString::fromUtf8(e.what());
    }
  };
  std::vector<std::unique_ptr<QThread>> threads;
  for (const QString& side : sides) threads.emplace_back(QThread::create(run, side));
  for (auto& t : threads) t->start();
  // The threads use this function's locals by reference, so it must not return earlier.
  for (auto& t : threads) t->wait();
  return errors;
}
