// A collection's receipt lines as the desk would post them in a benchmark:
// each line's amount, count and 9 % tax from its receivable rows, added to
// the collection's totals.
#pragma once

#include <utility>

#include "collection/posting.h"

inline void benchAddPostedLine(collection::收款记录& c, collection::过账开票行 l) {
  Money total;
  for (const auto& r : l.应收) total += r.金额;
  l.金额 = total;
  l.数量 = Money::fromInt(qint64(l.应收.size()));
  l.税率 = Money::parseOrZero("0.09");
  l.税额 = collection::含税额(total, l.税率);
  l.不含税金额 = total - l.税额;
  c.金额 += total;
  c.税额 += l.税额;
  c.行.push_back(std::move(l));
}
