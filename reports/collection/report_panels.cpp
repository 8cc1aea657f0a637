#include "reports/collection/report_panels.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTreeWidget>

#include "toolkit/ui/named.h"

namespace reports::collection {

void 添加收费项目面板(QWidget* frame, QVBoxLayout* column, const QString& labelName, int treeStretch, QCheckBox*& Check2,
                      QTreeWidget*& TreeView1) {
  auto* head = new QHBoxLayout;
  head->addWidget(named<QLabel>(frame, labelName, "收费项目"));
  head->addStretch(1);
  Check2 = named<QCheckBox>(frame, "Check2", "全选");
  head->addWidget(Check2);
  column->addLayout(head);
  TreeView1 = named<QTreeWidget>(frame, "TreeView1");
  TreeView1->setHeaderHidden(true);
  column->addWidget(TreeView1, treeStretch);
}

}  // namespace reports::collection
