// The preview page of the voucher print windows: an A4-high page with the
// later pages below the first.
#pragma once

#include "toolkit/print/preview_page.h"

namespace vouchers {

using ::预览画布;

class 凭证预览页 : public 预览页 {
 public:
  explicit 凭证预览页(QWidget* parent = nullptr) : 预览页(parent) { 单页高 = 297; }
};

}  // namespace vouchers
