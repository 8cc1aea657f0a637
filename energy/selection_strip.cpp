/*
 * Appends a row of labelled choosers to the caller's layout and returns raw pointers to them. It
 * fills no list and connects no signal, so both are left to the caller.
 */
#include "energy/selection_strip.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "toolkit/ui/named.h"

namespace energy {

区域楼域年月条 添加区域楼域年月条(QHBoxLayout* row, int 区域宽, const QString& 第三项, int 第三项宽) {
  区域楼域年月条 s{};
  row->addWidget(new QLabel("区域"));
  s.Combo1 = withName(new QComboBox, "Combo1");
  s.Combo1->setMinimumWidth(区域宽);
  row->addWidget(s.Combo1);
  row->addWidget(new QLabel("楼域"));
  s.CbLou = withName(new QComboBox, "CbLou");
  s.CbLou->setMinimumWidth(区域宽);
  row->addWidget(s.CbLou);
  row->addWidget(new QLabel(第三项));
  s.Combo2 = withName(new QComboBox, "Combo2");
  s.Combo2->setMinimumWidth(第三项宽);
  row->addWidget(s.Combo2);
  row->addWidget(new QLabel("年月"));
  s.Text1 = withName(new QLineEdit, "Text1");
  s.Text1->setMaximumWidth(80);
  row->addWidget(s.Text1);
  s.Command7[0] = withName(new QToolButton, "Command7(0)");
  s.Command7[0]->setArrowType(Qt::LeftArrow);
  s.Command7[1] = withName(new QToolButton, "Command7(1)");
  s.Command7[1]->setArrowType(Qt::RightArrow);
  row->addWidget(s.Command7[0]);
  row->addWidget(s.Command7[1]);
  // The widgets are created without a parent; the layout gives them one once it belongs to a
  // widget, which then deletes them.
  return s;
}

}  // namespace energy
