// The two picture holders of a window whose grids tick rows with a picture:
// Image1 holds the empty box, Image2 the ticked box. Both are hidden; the
// grid's tick cells show their pictures, and a cell's state is told by which
// of the two it shows (the pictures share their data, so cacheKey() matches).
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include "toolkit/ui/flex_grid.h"

struct 勾选图片 {
  QLabel* Image1 = nullptr;  // not ticked
  QLabel* Image2 = nullptr;  // ticked

  // Makes both holders, hidden, inside parent.
  void 建立(QWidget* parent) {
    Image1 = 放入(parent, QStringLiteral("Image1"), FlexGrid::tickBox(false));
    Image2 = 放入(parent, QStringLiteral("Image2"), FlexGrid::tickBox(true));
  }
  QPixmap 图(bool ticked) const { return (ticked ? Image2 : Image1)->pixmap(); }
  bool 是勾选图(const QPixmap& p) const { return !p.isNull() && p.cacheKey() == 图(true).cacheKey(); }

 private:
  static QLabel* 放入(QWidget* parent, const QString& name, const QPixmap& p) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setPixmap(p);
    l->resize(p.size());
    l->hide();
    return l;
  }
};
