// Writes minimal Excel 97-2003 (.xls, BIFF8) workbooks for tests: an OLE2
// compound file holding one "Workbook" stream with sheets of numbers and
// shared strings, no formats. Real files of that kind come from outside the
// program; this builds the same structure from scratch so the test needs no
// binary fixture and no other tool.
#pragma once

#include <QByteArray>
#include <QString>
#include <map>
#include <variant>
#include <vector>

class Biff8Writer {
 public:
  int addSheet(const QString& name);
  void setNumber(int sheet, int row, int col, double value);
  void setText(int sheet, int row, int col, const QString& text);
  QByteArray toBytes() const;
  bool save(const QString& path) const;

 private:
  struct Sheet {
    QString name;
    std::map<std::pair<int, int>, std::variant<double, QString>> cells;
  };
  std::vector<Sheet> sheets_;
};
