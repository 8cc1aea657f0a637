#include "common/office_locator.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "toolkit/ui/msgbox.h"

namespace {
const char* const kNext = "定位位置";
}

int 定位下一个管理处(QComboBox* offices, QPushButton* button, QLineEdit* keyBox, const QString& title,
                     const QString& caption) {
  const QString key = keyBox->text();
  if (key.isEmpty()) {
    MsgBox("请输入项目关键字！", vbInformation, title);
    keyBox->setFocus();
    return -1;
  }
  int from = 0;
  if (button->text() == caption)
    button->setText("下一个");
  else
    from = button->property(kNext).toInt();
  for (int k = std::max(from, 0); k < offices->count(); ++k)
    if (offices->itemText(k).contains(key)) {
      button->setProperty(kNext, k + 1);
      return k;
    }
  button->setText(caption);
  button->setProperty(kNext, 0);
  MsgBox("定位结束！", vbInformation, title);
  return -1;
}
