// The office locator beside an office list: 定位 finds the first office whose
// text holds the key and turns the button into 下一个, which goes on after the
// office found last; past the last one the cashier is told "定位结束！" and
// the button reads 定位 again, so the next press starts from the top.
#pragma once

#include <QString>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

// One press of a locator over `count` entries whose texts `text` gives
// (0-based): the index of the next entry holding the key, or -1 once the
// list has been run through or when the key box is empty. Where the search
// goes on is kept on the button (its "Tag", the 1-based place to go on
// from); `caption` is what the button reads while no search is under way;
// `emptyKeyText` is the message for an empty key box.
int 定位下一个(int count, const std::function<QString(int)>& text, QPushButton* button, QLineEdit* keyBox,
               const QString& title, const QString& caption = QStringLiteral("定位"),
               const QString& emptyKeyText = QStringLiteral("请输入项目关键字！"));

// The same over the offices of a combo box: the index of the office found, or -1 once the list has been run through
// or when the key box is empty ("请输入项目关键字！", the box focused).
// Where the search goes on is kept on the button; `caption` is what the
// button reads while no search is under way (some windows say 查询).
int 定位下一个管理处(QComboBox* offices, QPushButton* button, QLineEdit* keyBox, const QString& title,
                     const QString& caption = QStringLiteral("定位"));
