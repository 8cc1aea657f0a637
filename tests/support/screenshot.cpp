#include "tests/support/screenshot.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

void saveScreenshot(QWidget* widget, const QString& name) {
  const QString dir = QString::fromLocal8Bit(qgetenv("QL_SCREENSHOT_DIR"));
  if (dir.isEmpty() || !widget) return;
  QDir().mkpath(dir);
  widget->grab().save(QDir(dir).filePath(name + ".png"));
}
