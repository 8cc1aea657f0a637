// Entry forms: Enter in a text box moves the focus on, as Tab does.
#pragma once

#include <QLineEdit>
#include <functional>
#include <initializer_list>

// The control Tab would move the focus to from `from` (nullptr when none).
QWidget* nextTabStop(QWidget* from);

// Enter or keypad Enter (without modifiers) in each of these boxes moves the focus to the
// next control in tab order instead of reaching the box's own handlers.
void enterMovesFocus(std::initializer_list<QLineEdit*> boxes);

// Enter or keypad Enter in the box runs `action` instead of reaching the box's own handlers.
void onEnter(QWidget* box, std::function<void()> action);
