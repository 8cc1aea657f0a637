// Key filters of numeric text boxes. A filter takes the code of the pressed
// character and the text box, and gives the code to keep or 0 (the key is
// dropped, after a message box saying why). The key-press handler stores the
// result back into its key code; the 设置…输入过滤 helpers do that for a
// QLineEdit in one line.
#pragma once

#include <QString>

class QKeyEvent;
class QLineEdit;

inline constexpr int vbKeyBack = 8, vbKeyReturn = 13;

// Digits, Backspace, Enter, "-" and one "." pass. Any other key shows
// "只能输入数字和小数点"; a "." while the box's text already holds one (also a
// selected one that the key would replace) shows "小数点已经存在". Both give 0.
int 数字小数输入过滤(int KeyAscii, const QLineEdit* 文本框);

// The character code a key press carries for the filters above, or 0 for a
// key that types nothing (navigation, Delete, Tab, a modifier alone); Ctrl
// with a letter is its control character (Ctrl+C 3, Ctrl+V 22).
int 按键字符码(const QKeyEvent* 按键);

// Digits, Backspace, Enter and "-" pass; anything else, the decimal point
// included, shows "只能输入数字" and gives 0. The text box is not consulted.
int 数字输入过滤(int KeyAscii, const QLineEdit* 文本框);

// Run the filter on every character key typed into the box (keys that type
// nothing, such as the arrows, Delete and Tab, pass untouched; Ctrl with a
// letter counts as its control character, so the paste shortcut is refused).
// A key that types several characters at once passes only when each of them
// does. The input method is switched off for the box (full-width digits never
// arrive through it). The filter lives as long as the box.
void 设置数字小数输入过滤(QLineEdit* 文本框);
void 设置数字输入过滤(QLineEdit* 文本框);

// Amount boxes (amounts, areas, unit prices, quantities held as Money): the
// box only ever holds ASCII digits, at most one point, a "-" only in front,
// at most `小数位数` (0 to 4) decimals and a value Money can hold
// (±922337203685477.5807); a value beyond that is refused at entry, never
// wrapped or cut later. Keys go through 数字小数输入过滤 first (same messages);
// then a key (Backspace and Delete included) that would break a rule above
// is dropped with the message of 金额输入检查. Pasted or dropped text that
// breaks them is refused as a whole. Text set from code should be a plain
// amount ("1234.50", as Money::toString gives it); the window still reads the
// value with Money::parse, which refuses "", "-" and ".".
void 设置金额输入过滤(QLineEdit* 文本框, int 小数位数 = 4);

// The rule behind 设置金额输入过滤: an empty text when `文本` may stand in such
// a box (unfinished texts such as "", "-", "." and "5." included), otherwise
// the message: "只能输入数字和小数点", "小数点已经存在", "负号只能在最前面",
// "最多只能输入N位小数" ("只能输入整数" for 0 decimals) or "数值超出允许范围".
QString 金额输入检查(const QString& 文本, int 小数位数 = 4);
