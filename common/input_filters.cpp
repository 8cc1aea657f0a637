#include "common/input_filters.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>
#include <algorithm>

#include "toolkit/money/money.h"
#include "toolkit/ui/msgbox.h"

// The character code the classic key-press event would carry, or 0 for keys
// that raise no key press (navigation, Delete, Tab, modifiers alone).
int 按键字符码(const QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete: return 0;
    default: break;
  }
  const Qt::KeyboardModifiers mods = e->modifiers();
  if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
    return e->key() - Qt::Key_A + 1;
  const QString text = e->text();
  if (text.isEmpty()) return 0;
  return text.at(0).unicode();
}

namespace {

bool passesAlways(int key) { return (key >= '0' && key <= '9') || key == vbKeyBack || key == vbKeyReturn || key == '-'; }

class KeyFilter : public QObject {
 public:
  using Filter = int (*)(int, const QLineEdit*);
  KeyFilter(QLineEdit* box, Filter filter) : QObject(box), box_(box), filter_(filter) {}

  bool eachPasses(const QString& chars) const {
    for (QChar c : chars)
      if (filter_(c.unicode(), box_) == 0) return false;
    return true;
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != box_) return false;
    if (event->type() == QEvent::InputMethod) return !eachPasses(static_cast<QInputMethodEvent*>(event)->commitString());
    if (event->type() != QEvent::KeyPress) return false;
    const auto* k = static_cast<QKeyEvent*>(event);
    const int key = 按键字符码(k);
    if (key == 0) return false;
    if (filter_(key, box_) == 0) return true;  // true drops the key
    // A key that types several characters at once (as some keyboards and
    // tools send them): the others must pass too.
    const QString typed = k->text();
    return !typed.isEmpty() && key == typed.front().unicode() && !eachPasses(typed.mid(1));
  }

 private:
  QLineEdit* box_;
  Filter filter_;
};

// The box's text as it would be after typing `typed` (or, with an empty
// `typed`, after Backspace or Delete) at the cursor or over the selection.
QString textAfterKey(const QLineEdit* box, const QString& typed, bool backspace, bool del) {
  QString t = box->text();
  qsizetype start = box->cursorPosition(), length = 0;
  if (box->hasSelectedText()) {
    start = box->selectionStart();
    length = box->selectedText().size();
  }
  if (length > 0 || !typed.isEmpty()) return t.replace(start, length, typed);
  if (backspace && start > 0) t.remove(start - 1, 1);
  if (del && start < t.size()) t.remove(start, 1);
  return t;
}

class AmountValidator : public QValidator {
 public:
  AmountValidator(int decimals, QObject* parent) : QValidator(parent), decimals_(decimals) {}
  State validate(QString& input, int&) const override {
    return 金额输入检查(input, decimals_).isEmpty() ? Acceptable : Invalid;
  }

 private:
  int decimals_;
};

class AmountFilter : public QObject {
 public:
  AmountFilter(QLineEdit* box, int decimals) : QObject(box), box_(box), decimals_(decimals) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != box_) return false;
    QString after;
    if (event->type() == QEvent::InputMethod) {
      const QString commit = static_cast<QInputMethodEvent*>(event)->commitString();
      if (commit.isEmpty()) return false;
      for (QChar c : commit)
        if (数字小数输入过滤(c.unicode(), box_) == 0) return true;
      after = textAfterKey(box_, commit, false, false);
    } else if (event->type() == QEvent::KeyPress) {
      const auto* k = static_cast<QKeyEvent*>(event);
      const bool plain = (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
      if (k->key() == Qt::Key_Delete) {
        if (!plain) return false;
        after = textAfterKey(box_, {}, false, true);
      } else {
        const int key = 按键字符码(k);
        if (key == 0) return false;
        if (数字小数输入过滤(key, box_) == 0) return true;
        if (key == vbKeyReturn) return false;
        if (key == vbKeyBack) {
          if (!plain) return false;  // word deletion: the validator still guards the result
          after = textAfterKey(box_, {}, true, false);
        } else {
          const QString typed = k->text();
          for (qsizetype i = 1; i < typed.size(); ++i)
            if (数字小数输入过滤(typed[i].unicode(), box_) == 0) return true;
          after = textAfterKey(box_, typed, false, false);
        }
      }
    } else {
      return false;
    }
    const QString why = 金额输入检查(after, decimals_);
    if (why.isEmpty()) return false;
    MsgBox(why, vbOKOnly);
    return true;
  }

 private:
  QLineEdit* box_;
  int decimals_;
};

void install(QLineEdit* box, KeyFilter::Filter filter) {
  if (!box) return;
  box->setAttribute(Qt::WA_InputMethodEnabled, false);
  box->installEventFilter(new KeyFilter(box, filter));
}

}  // namespace

int 数字小数输入过滤(int KeyAscii, const QLineEdit* 文本框) {
  if (passesAlways(KeyAscii)) return KeyAscii;
  if (KeyAscii == '.') {
    if (文本框 && 文本框->text().contains(u'.')) {
      MsgBox(QStringLiteral("小数点已经存在"), vbOKOnly);
      return 0;
    }
    return KeyAscii;
  }
  MsgBox(QStringLiteral("只能输入数字和小数点"), vbOKOnly);
  return 0;
}

int 数字输入过滤(int KeyAscii, const QLineEdit*) {
  if (passesAlways(KeyAscii)) return KeyAscii;
  MsgBox(QStringLiteral("只能输入数字"), vbOKOnly);
  return 0;
}

void 设置数字小数输入过滤(QLineEdit* 文本框) { install(文本框, &数字小数输入过滤); }
void 设置数字输入过滤(QLineEdit* 文本框) { install(文本框, &数字输入过滤); }

QString 金额输入检查(const QString& 文本, int 小数位数) {
  小数位数 = std::clamp(小数位数, 0, 4);
  qsizetype point = -1;
  for (qsizetype i = 0; i < 文本.size(); ++i) {
    const QChar c = 文本[i];
    if (c >= u'0' && c <= u'9') continue;
    if (c == u'.') {
      if (point >= 0) return QStringLiteral("小数点已经存在");
      if (小数位数 == 0) return QStringLiteral("只能输入整数");
      point = i;
    } else if (c == u'-') {
      if (i != 0) return QStringLiteral("负号只能在最前面");
    } else {
      return QStringLiteral("只能输入数字和小数点");
    }
  }
  if (point >= 0 && 文本.size() - point - 1 > 小数位数) return QStringLiteral("最多只能输入%1位小数").arg(小数位数);
  Money::ParseError why = Money::ParseError::None;
  Money::parse(文本, &why);
  if (why == Money::ParseError::OutOfRange) return QStringLiteral("数值超出允许范围");
  return {};
}

void 设置金额输入过滤(QLineEdit* 文本框, int 小数位数) {
  if (!文本框) return;
  文本框->setAttribute(Qt::WA_InputMethodEnabled, false);
  文本框->setValidator(new AmountValidator(小数位数, 文本框));
  文本框->installEventFilter(new AmountFilter(文本框, 小数位数));
}
