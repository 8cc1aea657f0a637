#include "common/office_locator.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "toolkit/ui/msgbox.h"

int 定位下一个(int count, const std::function<QString(int)>& text, QPushButton* button, QLineEdit* keyBox,
               const QString& title, const QString& caption, const QString& emptyKeyText) {
  const QString key = keyBox->text();
  if (key.isEmpty()) {
    MsgBox(emptyKeyText, vbInformation, title);
    keyBox->setFocus();
    return -1;
  }
  int from = 1;
  if (button->text() == caption)
    button->setText("下一个");
  else
    from = std::max(button->property("Tag").toString().toInt(), 1);
  for (int k = from; k <= count; ++k)
    if (text(k - 1).contains(key, Qt::CaseSensitive)) {
      button->setProperty("Tag", QString::number(k + 1));
      return k - 1;
    }
  button->setText(caption);
  button->setProperty("Tag", QString());
  MsgBox("定位结束！", vbInformation, title);
  return -1;
}

int 定位下一个管理处(QComboBox* offices, QPushButton* button, QLineEdit* keyBox, const QString& title,
                     const QString& caption) {
  return 定位下一个(offices->count(), [offices](int i) { return offices->itemText(i); }, button, keyBox, title,
                    caption);
}
