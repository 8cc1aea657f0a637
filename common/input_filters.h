// Key filters of numeric text boxes. A filter takes the code of the pressed
// character and the text box, and gives the code to keep or 0 (the key is
// dropped, after a message box saying why). The key-press handler stores the
// result back into its key code; the 设置…输入过滤 helpers do that for a
// QLineEdit in one line.
#pragma once

class QLineEdit;

inline constexpr int vbKeyBack = 8, vbKeyReturn = 13;

// Digits, Backspace, Enter, "-" and one "." pass. Any other key shows
// "只能输入数字和小数点"; a "." while the box's text already holds one (also a
// selected one that the key would replace) shows "小数点已经存在". Both give 0.
int 数字小数输入过滤(int KeyAscii, const QLineEdit* 文本框);

// Digits, Backspace, Enter and "-" pass; anything else, the decimal point
// included, shows "只能输入数字" and gives 0. The text box is not consulted.
int 数字输入过滤(int KeyAscii, const QLineEdit* 文本框);

// Run the filter on every character key typed into the box (keys that type
// nothing, such as the arrows, Delete and Tab, pass untouched; Ctrl with a
// letter counts as its control character, so the paste shortcut is refused).
// The input method is switched off for the box. The filter lives as long as
// the box.
void 设置数字小数输入过滤(QLineEdit* 文本框);
void 设置数字输入过滤(QLineEdit* 文本框);
