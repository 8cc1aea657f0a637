/*
 * Drives the number filters for line edits in two ways: by calling a filter with a character code
 * and reading the code it keeps, and by installing it on a box and sending key, input method and
 * paste events. MsgBoxScript collects the message boxes, so it has to exist before the event that
 * may show one; the tests then compare the text left in the box with the messages recorded. The
 * amount filter adds checks of decimals, sign and range on the text as it would be after the edit.
 * Separate tests cover the error message and the centring of sub-windows.
 */
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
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

// One direct call of a filter. With selStart at 0 or more and selLen 0 the row only places the
// cursor; a larger selLen selects text.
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

// Keys here are character codes, not Qt::Key values: 'a' is 97 where Qt::Key_A is 65. Control
// characters follow the alphabet, so Ctrl+C is 3 and Ctrl+V is 22, and they are refused like an
// unwanted letter.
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

// Sends press and release straight to the widget, so focus plays no part and the box and its
// messages are settled on return. QLineEdit inserts the event's text, not its key, which is why a
// key that types nothing is sent with an empty text.
void sendKey(QWidget* w, int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(w, &release);
}

void typeText(QWidget* w, const QString& chars) {
  for (QChar c : chars) {
    // Qt's letter keys carry the uppercase code: "a" goes out as key 0x41 with the text "a".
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
    // The filter only judges the key: it returns the code or 0 and leaves the editing to its
    // caller, so the text must be the same afterwards.
    EXPECT_EQ(c.filter(c.key, &box), c.expected) << where;
    EXPECT_EQ(box.text().toStdString(), c.text) << where << ": the box is not changed";
    if (*c.message) {
      // ASSERT, because the next lines read calls()[0]; a failure ends the whole table at this
      // row.
      ASSERT_EQ(boxes.calls().size(), 1u) << where;
      EXPECT_EQ(boxes.calls()[0].text.toStdString(), c.message) << where;
      EXPECT_EQ(boxes.calls()[0].buttons, vbOKOnly) << where;
      EXPECT_EQ(boxes.calls()[0].title, msgbox::applicationTitle()) << where;
    } else {
      EXPECT_TRUE(boxes.calls().empty()) << where << ": no message expected";
    }
  }
}

// The box is kept through all blocks, and each block starts from the text the one before it left,
// while the messages are counted per block.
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
    // Position 3 of "-12.5" is the point itself.
    box.setSelection(3, 1);
    typeText(&box, ".");
    EXPECT_EQ(box.text(), "-12.5");
    EXPECT_TRUE(boxes.done());
  }
  {
    // Keys that type nothing pass without a message; Backspace edits.
    MsgBoxScript boxes;
    box.setCursorPosition(5);
    // Left moves the cursor from 5 to 4, so Delete takes the "5" and leaves "-12."; Backspace then
    // takes the point.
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
  // The event carries no text, so the refusal has to come from the key and the Ctrl modifier. The
  // clipboard was filled so that a paste getting through would change the box.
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
  // The letter and the point are dropped with a message each; the minus is kept although it stands
  // in the middle, which gives "12-3".
  typeText(&box, "1a2.-3");
  EXPECT_EQ(box.text(), "12-3");
  sendKey(&box, Qt::Key_Return, "\r");
  EXPECT_TRUE(entered);
  EXPECT_TRUE(boxes.done());
}

TEST(ErrorMessage, ShowsNumberBlankAndProcedure) {
  MsgBoxScript boxes;
  boxes.expect("3021 Combo1_Click");
  // The message joins the number and the procedure with a blank; the third argument is not in the
  // expected text.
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
  // Centred on the viewport, not on the whole area: in a viewport of 900 by 700 a window of 500 by
  // 300 lands at 200, 200.
  EXPECT_EQ(sub->pos(), QPoint((client.width() - sub->width()) / 2, (client.height() - sub->height()) / 2));
  EXPECT_GT(sub->pos().x(), 0);
}

// Half the difference of the sizes, also when the window is the larger: it
// then stands out on both sides, with a negative left or top.
TEST(WindowCentring, AWindowLargerThanTheAreaGetsANegativePosition) {
  QMdiArea area;
  area.resize(800, 600);
  area.show();
  auto* window = new ChildWindow("frm测试居中");
  QMdiSubWindow* sub = area.addSubWindow(window);
  sub->show();
  const QSize client = area.viewport()->size();
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{client.width() + 200, 200}, Case{300, client.height() + 100},
                       Case{client.width() - 200, client.height() - 100}}) {
    SCOPED_TRACE(QString("%1x%2").arg(c.width).arg(c.height).toStdString());
    // The minimum has to change before the size, since resize does not go below it: the first case
    // leaves a minimum wider than the area, which would hold the second at that width instead of
    // 300.
    sub->setMinimumSize(c.width, c.height);
    sub->resize(c.width, c.height);
    // The start at 7, 7 matches none of the expected positions, so a call that moves nothing
    // fails.
    sub->move(7, 7);
    窗体居中(*window);
    EXPECT_EQ(sub->pos(), QPoint((client.width() - c.width) / 2, (client.height() - c.height) / 2));
  }
  EXPECT_EQ(sub->pos(), QPoint(100, 50));
}

// Digits other than ASCII never reach a numeric box, whichever way the key
// event carries them.
TEST(InputFilters, OnlyAsciiDigitsAreTyped) {
  struct Case {
    const char* what;
    const char* text;  // the text the key (or input method) carries
    bool inputMethod;
  };
  const Case cases[] = {
      {"full-width digit", "１", false},
      {"full-width digits in one key", "１２３", false},
      {"ASCII digit then full-width", "1２", false},
      {"Arabic-Indic digit", "٣", false},
      {"full-width point", "．", false},
      {"full-width minus", "－", false},
      {"full-width digits from an input method", "１２", true},
      {"Arabic-Indic digits from an input method", "١٢", true},
  };
  for (void (*install)(QLineEdit*) : {&设置数字小数输入过滤, &设置数字输入过滤}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      QLineEdit box;
      install(&box);
      // Input methods are switched off on the box, and a commit string sent to it directly must be
      // refused as well.
      EXPECT_FALSE(box.testAttribute(Qt::WA_InputMethodEnabled));
      MsgBoxScript boxes;
      boxes.allowUnexpected();
      const QString text = QString::fromUtf8(c.text);
      if (c.inputMethod) {
        QInputMethodEvent e;
        e.setCommitString(text);
        QApplication::sendEvent(&box, &e);
      } else {
        sendKey(&box, 0, text);
      }
      EXPECT_EQ(box.text(), "");
      // One message per event, not per character: "１２３" in one key gives one box, and "1２" is
      // dropped whole, together with its ASCII digit.
      EXPECT_EQ(boxes.calls().size(), 1u);
    }
  }
  // ASCII digits sent in one key still pass.
  QLineEdit box;
  设置数字输入过滤(&box);
  MsgBoxScript boxes;
  sendKey(&box, 0, "12");
  EXPECT_EQ(box.text(), "12");
}

// The check returns the message to show, or an empty string when the text may stand. Unfinished
// entries such as "-" or "5." pass, since otherwise nobody could type past them. The upper limit
// is the largest signed 64-bit number read with four decimals, 9223372036854775807 / 10000; with
// two decimals, .58 lies below it and .59 above.
TEST(AmountEntry, RuleTable) {
  struct Case {
    const char* text;
    int decimals;
    const char* message;  // "" when the text may stand
  };
  const Case cases[] = {
      {"", 4, ""}, {"-", 4, ""}, {".", 4, ""}, {"-.", 4, ""}, {"5.", 4, ""}, {".5", 4, ""},
      {"1234.5678", 4, ""}, {"-0.01", 2, ""}, {"12", 0, ""},
      {"922337203685477.5807", 4, ""}, {"-922337203685477.5807", 4, ""}, {"922337203685477.58", 2, ""},
      {"922337203685477.5808", 4, "数值超出允许范围"}, {"999999999999999", 4, "数值超出允许范围"},
      {"-9999999999999999", 2, "数值超出允许范围"}, {"922337203685477.59", 2, "数值超出允许范围"},
      {"1.23456", 4, "最多只能输入4位小数"}, {"1.234", 2, "最多只能输入2位小数"}, {"1.", 0, "只能输入整数"},
      {"1.2.3", 4, "小数点已经存在"}, {"1-2", 4, "负号只能在最前面"}, {"--1", 4, "负号只能在最前面"},
      {"+1", 4, "只能输入数字和小数点"}, {"1,234", 4, "只能输入数字和小数点"}, {"1e5", 4, "只能输入数字和小数点"},
      {" 1", 4, "只能输入数字和小数点"}, {"１２", 4, "只能输入数字和小数点"}, {"٣", 4, "只能输入数字和小数点"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(金额输入检查(QString::fromUtf8(c.text), c.decimals).toStdString(), c.message) << c.text;
}

TEST(AmountEntry, KeysThatWouldBreakTheRuleAreDroppedWithAMessage) {
  struct Case {
    const char* before;
    int cursor;       // cursor position (-1: at the end)
    int selStart, selLen;
    int key;
    const char* text;  // what the key types
    int decimals;
    const char* after;
    const char* message;
  };
  // Each row is judged by the text the key would produce. A point at position 1 of "12345" would
  // give "1.2345", four decimals where 2 are allowed, while at position 3 it gives "123.45".
  const Case cases[] = {
      {"12", -1, -1, 0, '3', "3", 2, "123", ""},
      {"-", -1, -1, 0, '5', "5", 2, "-5", ""},
      {"12.34", -1, -1, 0, '5', "5", 2, "12.34", "最多只能输入2位小数"},
      {"12.34", 1, -1, 0, '5', "5", 2, "152.34", ""},  // more whole digits are fine
      {"12.3", -1, 3, 1, '9', "9", 2, "12.9", ""},     // typed over the selection
      {"12345", 1, -1, 0, '.', ".", 2, "12345", "最多只能输入2位小数"},
      {"12345", 3, -1, 0, '.', ".", 2, "123.45", ""},
      {"12", -1, -1, 0, '.', ".", 0, "12", "只能输入整数"},
      {"12", -1, -1, 0, '-', "-", 2, "12", "负号只能在最前面"},
      {"12", 0, -1, 0, '-', "-", 2, "-12", ""},
      {"-12", 0, -1, 0, '-', "-", 2, "-12", "负号只能在最前面"},
      {"92233720368547", -1, -1, 0, '7', "7", 4, "922337203685477", ""},
      {"922337203685477", -1, -1, 0, '0', "0", 4, "922337203685477", "数值超出允许范围"},
      {"922337203685477.580", -1, -1, 0, '8', "8", 4, "922337203685477.580", "数值超出允许范围"},
      {"922337203685477.580", -1, -1, 0, '7', "7", 4, "922337203685477.5807", ""},
      // Removing the point must not make the value too large either.
      {"922337203685477.58", 16, -1, 0, Qt::Key_Backspace, "\b", 2, "922337203685477.58", "数值超出允许范围"},
      {"922337203685477.58", 15, -1, 0, Qt::Key_Delete, "", 2, "922337203685477.58", "数值超出允许范围"},
      {"12.5", 3, -1, 0, Qt::Key_Backspace, "\b", 2, "125", ""},
      // The classic filter still speaks first.
      {"12.5", -1, -1, 0, '.', ".", 2, "12.5", "小数点已经存在"},
      {"12", -1, -1, 0, 'a', "a", 2, "12", "只能输入数字和小数点"},
      {"12", -1, -1, 0, 0, "１", 2, "12", "只能输入数字和小数点"},
  };
  for (const Case& c : cases) {
    const std::string where = std::string(c.before) + " + " + c.text;
    QLineEdit box;
    设置金额输入过滤(&box, c.decimals);
    box.setText(QString::fromUtf8(c.before));
    // A selection takes precedence; the cursor is set only for rows without one, and -1 in both
    // leaves it where setText put it, at the end.
    if (c.selStart >= 0) box.setSelection(c.selStart, c.selLen);
    else if (c.cursor >= 0) box.setCursorPosition(c.cursor);
    MsgBoxScript boxes;
    boxes.allowUnexpected();
    const int key = c.key == '.' ? Qt::Key_Period : c.key == '-' ? Qt::Key_Minus : c.key;
    sendKey(&box, key, QString::fromUtf8(c.text));
    EXPECT_EQ(box.text().toStdString(), c.after) << where;
    if (*c.message) {
      ASSERT_EQ(boxes.calls().size(), 1u) << where;
      EXPECT_EQ(boxes.calls()[0].text.toStdString(), c.message) << where;
    } else {
      EXPECT_TRUE(boxes.calls().empty()) << where;
    }
  }
}

// Pasted text is judged together with what is already in the box: "-5" is a valid amount alone but
// would make "12-5", and ".123" would make "12.123" with three decimals.
TEST(AmountEntry, PastedOrDroppedTextBreakingTheRuleIsRefused) {
  QLineEdit box;
  设置金额输入过滤(&box, 2);
  box.setText("12");
  box.setCursorPosition(2);
  MsgBoxScript boxes;  // the context menu's paste is refused silently
  for (const char* bad : {"３", "999999999999999", ".123", "-5", "1e5"}) {
    QApplication::clipboard()->setText(QString::fromUtf8(bad));
    box.paste();
    EXPECT_EQ(box.text(), "12") << bad;
  }
  QApplication::clipboard()->setText("3.45");
  // The refused pastes left the cursor at 2, so "3.45" is appended to "12".
  box.paste();
  EXPECT_EQ(box.text(), "123.45");
  // Enter still reaches the box's handler on a valid amount.
  bool entered = false;
  QObject::connect(&box, &QLineEdit::returnPressed, [&] { entered = true; });
  sendKey(&box, Qt::Key_Return, "\r");
  EXPECT_TRUE(entered);
  EXPECT_TRUE(boxes.calls().empty());
}
