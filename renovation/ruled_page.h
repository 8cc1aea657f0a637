// The white pages of the renovation printouts on screen: ruled lines drawn
// from a table in twips (a width step per line), the texts laid on them as
// labels.
#pragma once

#include <QWidget>
#include <span>

namespace renovation {

struct 划线 {
  int x1, y1, x2, y2;
  int 宽 = 1;  // 2 for the thick frame lines
};

class 划线页 : public QWidget {
 public:
  划线页(QWidget* parent, std::span<const 划线> lines) : QWidget(parent), lines_(lines) {}

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  std::span<const 划线> lines_;
};

}  // namespace renovation
