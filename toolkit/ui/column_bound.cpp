/*
 * Turns a column's declared length into a line edit's input limit; null boxes, combo boxes without
 * a line edit and lengths of 0 or less change nothing.
 */
#include "toolkit/ui/column_bound.h"

#include <QComboBox>
#include <QLineEdit>

#include "toolkit/db/schema.h"

void boundToColumn(QLineEdit* box, const QString& table, const QString& column) {
  if (!box) return;
  const int n = columnLength(table, column);
  if (n > 0) box->setMaxLength(n);
}

void boundToColumn(QComboBox* box, const QString& table, const QString& column) {
  if (box && box->lineEdit()) boundToColumn(box->lineEdit(), table, column);
}
