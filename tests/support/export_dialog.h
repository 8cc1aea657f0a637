// What the grid-to-Excel dialog shows when a user's click opens it: whether
// it is modal (the window waits for it), its title, sheet name and subtitle
// tag, and its column list (ticks and widths). The dialog is closed again as
// soon as it has been read.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "output/excel_export_window.h"
#include "toolkit/ui/window_registry.h"

struct 导出对话框所见 {
  bool seen = false;
  bool modal = false;
  QString title, sheet, tag;
  QStringList ticks;
  QList<int> widths;
  int cols = 0;
};

template <class Click>
导出对话框所见 打开导出对话框(Click click) {
  导出对话框所见 d;
  QTimer::singleShot(0, [&] {
    auto* x = dynamic_cast<frmToExcel*>(windowRegistry().instance("frmToExcel"));
    if (!x) return;
    d.seen = true;
    d.modal = x->isModal();
    d.title = x->Text1[1]->text();
    d.sheet = x->Text1[2]->text();
    d.tag = x->Tag;
    d.cols = x->Grid1->Cols();
    for (int c = 0; c < d.cols; ++c) {
      d.ticks << x->Grid1->TextMatrix(1, c);
      d.widths << x->Grid1->ColWidth(c);
    }
    x->close();
  });
  click();
  return d;
}
