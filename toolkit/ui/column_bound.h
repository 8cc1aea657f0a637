// Text boxes that fill a table column take at most the column's declared
// length, so a long entry is stopped at the keyboard, the same on SQLite
// (which would store it) and PostgreSQL (which would refuse it).
#pragma once

#include <QString>

class QLineEdit;
class QComboBox;

// Sets the box's maximum length to the declared length of table.column in
// the installed schema; a column without a length leaves the box as it is.
void boundToColumn(QLineEdit* box, const QString& table, const QString& column);
// The same for an editable combo box's line edit.
void boundToColumn(QComboBox* box, const QString& table, const QString& column);
