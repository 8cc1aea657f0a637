// The push of a collection to the middle platform after its receipt is
// recorded. Not offered by this build: the call records nothing.
#include "collection/front_desk_window.h"

void Frm前台收款处理::收款后推送(const QString& 入库单编号, const QString& 发票号码) {
  Q_UNUSED(入库单编号);
  Q_UNUSED(发票号码);
}
