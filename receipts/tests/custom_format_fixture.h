// A self-numbered custom receipt layout of department D01 for the tests of
// windows that print through the receipt printer: `lines` item lines with
// the given line fields, and the payer and receipt-number fields.
#pragma once

#include <QStringList>
#include <map>

#include "receipts/receipt_format.h"

namespace custom_format_fixture {

inline receipts::票据格式 自编格式(const QString& 名称, const QString& 编号字, int lines, const QStringList& 行字段) {
  receipts::票据格式 f;
  f.部门编号 = "D01";
  f.格式名称 = 名称;
  f.高 = 100;
  f.宽 = 200;
  f.编号字 = 编号字;
  f.票据管理 = false;
  const std::map<QString, double> left{{"项目", 12}, {"摘要", 70}, {"金额", 150}};
  for (int i = 1; i <= lines; ++i)
    for (const QString& field : 行字段)
      f.内容.push_back({0, field, left.at(field), 32.0 + 8 * i, field == "金额" ? 30.0 : 50.0, i, "宋体", 9, false});
  f.内容.push_back({0, "付款人", 30, 20, 80, 1, "宋体", 9, false});
  f.内容.push_back({0, "票据编号", 150, 20, 40, 1, "宋体", 9, false});
  return f;
}

}  // namespace custom_format_fixture
