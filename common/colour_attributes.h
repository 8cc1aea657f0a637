// Colour attributes: short named categories with a code ("S-" and a serial)
// and a colour, by which customers (客户属性) and owners (业主属性) are
// classed. Both tables have the same columns (ID, 编号, 性质, 颜色, LSH) and
// are kept by windows of the same design; the palette, the colour values and
// the numbering live here once.
#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "toolkit/db/database.h"

namespace colour_attributes {

// The colour of "no colour chosen": the system colour of window backgrounds
// (&H80000005). Never stored.
inline constexpr int kNoColour = int(0x80000005u);

// The 18 colours offered, row by row, as red + 256 × green + 65536 × blue.
const std::array<int, 18>& 属性调色板();
int 颜色值(int red, int green, int blue);
// A stored colour as a QColor; kNoColour gives the window background colour.
QColor 显示颜色(int 颜色);

struct 属性行 {
  qint64 ID = 0;
  QString 编号;
  QString 性质;
  int 颜色 = 0;
  int LSH = 0;
  // 编号 + " " + 性质
  QString 显示() const { return 编号 + " " + 性质; }
};

// "S-" and the serial with at least four digits.
QString 属性编号(int serial);

// `table` is the attribute table (客户属性 or 业主属性), a name written in the
// code, never one typed by a user.

// Every attribute of the table in the order of 编号.
std::vector<属性行> 读取属性(const Database& db, const QString& table);
std::optional<属性行> 读取属性(const Database& db, const QString& table, qint64 id);

// Adds an attribute: the serial is Max(LSH) + 1 (1 for an empty table),
// raised further while its number is taken; the number is taken inside the
// inserting transaction under the table's number lock, and the insert is
// retried after a short wait when another workstation took it first. A
// DbError is thrown when it cannot settle. Serials stop at 32767 (a
// std::runtime_error beyond).
属性行 新增属性(const Database& db, const QString& table, const QString& 性质, int 颜色);
// Changes an attribute's name and colour; its number and serial stay. False
// when the row no longer exists.
bool 修改属性(const Database& db, const QString& table, qint64 id, const QString& 性质, int 颜色);

}  // namespace colour_attributes
