#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

#include "common/error_message_and_centring.h"
#include "common/input_filters.h"
#include "tests/support/msgbox_script.h"
#include "toolkit/ui/child_window.h"

namespace {

using Filter = int (*)(int, const QLineEdit*);

struct FilterCase {
  Filter filter;
  int key;
  const char* text;     // the box's text before the key
  int selStart, selLen;  // selection (-1: none, cursor at the end)
  int expected;          // the key code kept, or 0
  const char* message;   // the box shown, or "" for none
};

const char* const kDecimalOnly = "只能输入数字和小数点";
const char* const kPointThere = "小数点已经存在";
const char* const kDigitsOnly = "只能输入数字";

const FilterCase kFilterCases[] = {
    // Decimal filter: digits, Backspace, Enter, "-" pass wherever they are.
    {数字小数输入过滤, '5', "", -1, 0, '5', ""},
    {数字小数输入过滤, '0', "12.5", -1, 0, '0', ""},
    {数字小数输入过滤, '9', "1", 0, 1, '9', ""},
    {数字小数输入过滤, 8, "1.5", -1, 0, 8, ""},
    {数字小数输入过滤, 13, "1.5", -1, 0, 13, ""},
    {数字小数输入过滤, '-', "12", -1, 0, '-', ""},
    {数字小数输入过滤, '-', "-1-", 1, 0, '-', ""},
    // One decimal point.
    {数字小数输入过滤, '.', "", -1, 0, '.', ""},
    {数字小数输入过滤, '.', "12", -1, 0, '.', ""},
    {数字小数输入过滤, '.', "12.5", -1, 0, 0, kPointThere},
    {数字小数输入过滤, '.', ".", -1, 0, 0, kPointThere},
    {数字小数输入过滤, '.', "1.5", 1, 1, 0, kPointThere},  // the point is selected
    {数字小数输入过滤, '.', "12.5", 0, 4, 0, kPointThere},  // all selected
    // Anything else.
    {数字小数输入过滤, 'a', "", -1, 0, 0, kDecimalOnly},
    {数字小数输入过滤, ' ', "1", -1, 0, 0, kDecimalOnly},
    {数字小数输入过滤, ',', "1", -1, 0, 0, kDecimalOnly},
    {数字小数输入过滤, '+', "", -1, 0, 0, kDecimalOnly},
    {数字小数输入过滤, 22, "", -1, 0, 0, kDecimalOnly},  // Ctrl+V
    {数字小数输入过滤, 0xFF10, "", -1, 0, 0, kDecimalOnly},  // full-width digit
    // Whole-number filter.
    {数字输入过滤, '7', "", -1, 0, '7', ""},
    {数字输入过滤, 8, "12", -1, 0, 8, ""},
    {数字输入过滤, 13, "12", -1, 0, 13, ""},
    {数字输入过滤, '-', "-", -1, 0, '-', ""},
    {数字输入过滤, '.', "12", -1, 0, 0, kDigitsOnly},
    {数字输入过滤, 'x', "", -1, 0, 0, kDigitsOnly},
    {数字输入过滤, ' ', "1", -1, 0, 0, kDigitsOnly},
    {数字输入过滤, 3, "1", -1, 0, 0, kDigitsOnly},  // Ctrl+C
};

void sendKey(QWidget* w, int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(w, &release);
}

void typeText(QWidget* w, const QString& chars) {
  for (QChar c : chars) {
    int key = c.toUpper().unicode();
    if (c == u'.') key = Qt::Key_Period;
    if (c == u'-') key = Qt::Key_Minus;
    if (c == u' ') key = Qt::Key_Space;
    sendKey(w, key, QString(c));
  }
}

}  // namespace

TEST(InputFilters, Table) {
  for (const FilterCase& c : kFilterCases) {
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    QLineEdit box;
    box.setText(QString::fromUtf8(c.text));
    if (c.selStart >= 0) {
      if (c.selLen > 0)
        box.setSelection(c.selStart, c.selLen);
      else
        box.setCursorPosition(c.selStart);
    }
    const std::string where = std::string("key ") + std::to_string(c.key) + " text \"" + c.text + "\"";
    EXPECT_EQ(c.filter(c.key, &box), c.expected) << where;
    EXPECT_EQ(box.text().toStdString(), c.text) << where << ": the box is not changed";
    if (*c.message) {
      ASSERT_EQ(boxes.calls().size(), 1u) << where;
      EXPECT_EQ(boxes.calls()[0].text.toStdString(), c.message) << where;
      EXPECT_EQ(boxes.calls()[0].buttons, vbOKOnly) << where;
      EXPECT_EQ(boxes.calls()[0].title, msgbox::applicationTitle()) << where;
    } else {
      EXPECT_TRUE(boxes.calls().empty()) << where << ": no message expected";
    }
  }
}

TEST(InputFilters, DecimalBoxKeepsNumbersAndDropsOtherKeys) {
  QLineEdit box;
  设置数字小数输入过滤(&box);
  {
    MsgBoxScript boxes;
    typeText(&box, "-12.5");
    EXPECT_EQ(box.text(), "-12.5");
    EXPECT_TRUE(boxes.calls().empty());
  }
  {
    MsgBoxScript boxes;
    boxes.expect(kPointThere).expect(kDecimalOnly).expect(kDecimalOnly);
    typeText(&box, ".a ");
    EXPECT_EQ(box.text(), "-12.5");
    EXPECT_TRUE(boxes.done());
  }
  {
    // The selected point would be replaced, and still a second one is refused.
    MsgBoxScript boxes;
    boxes.expect(kPointThere);
    box.setSelection(3, 1);
    typeText(&box, ".");
    EXPECT_EQ(box.text(), "-12.5");
    EXPECT_TRUE(boxes.done());
  }
  {
    // Keys that type nothing pass without a message; Backspace edits.
    MsgBoxScript boxes;
    box.setCursorPosition(5);
    sendKey(&box, Qt::Key_Left, {});
    sendKey(&box, Qt::Key_Delete, {});
    EXPECT_EQ(box.text(), "-12.");
    sendKey(&box, Qt::Key_Backspace, "\b");
    EXPECT_EQ(box.text(), "-12");
    sendKey(&box, Qt::Key_Tab, "\t");
    EXPECT_EQ(box.text(), "-12");
    EXPECT_TRUE(boxes.calls().empty());
  }
}

TEST(InputFilters, PasteShortcutIsRefused) {
  QLineEdit box;
  设置数字小数输入过滤(&box);
  QApplication::clipboard()->setText("abc");
  MsgBoxScript boxes;
  boxes.expect(kDecimalOnly);
  sendKey(&box, Qt::Key_V, {}, Qt::ControlModifier);
  EXPECT_EQ(box.text(), "");
  EXPECT_TRUE(boxes.done());
}

TEST(InputFilters, WholeNumberBoxDropsThePoint) {
  QLineEdit box;
  设置数字输入过滤(&box);
  bool entered = false;
  QObject::connect(&box, &QLineEdit::returnPressed, [&] { entered = true; });
  MsgBoxScript boxes;
  boxes.expect(kDigitsOnly).expect(kDigitsOnly);
  typeText(&box, "1a2.-3");
  EXPECT_EQ(box.text(), "12-3");
  sendKey(&box, Qt::Key_Return, "\r");
  EXPECT_TRUE(entered);
  EXPECT_TRUE(boxes.done());
}

TEST(ErrorMessage, ShowsNumberBlankAndProcedure) {
  MsgBoxScript boxes;
  boxes.expect("3021 Combo1_Click");
  显示错误信息(3021, "Combo1_Click", "电费单价测算");
  ASSERT_TRUE(boxes.done());
  EXPECT_EQ(boxes.calls()[0].buttons, vbOKOnly);
  EXPECT_EQ(boxes.calls()[0].title, msgbox::applicationTitle());
}

TEST(WindowCentring, CentresInTheMainWindowArea) {
  QMdiArea area;
  area.resize(900, 700);
  area.show();
  auto* window = new ChildWindow("frm测试居中");
  QMdiSubWindow* sub = area.addSubWindow(window);
  sub->resize(500, 300);
  sub->move(0, 0);
  sub->show();
  窗体居中(*window);
  const QRect client = area.viewport()->rect();
  EXPECT_EQ(sub->pos(), QPoint((client.width() - sub->width()) / 2, (client.height() - sub->height()) / 2));
  EXPECT_GT(sub->pos().x(), 0);
}
