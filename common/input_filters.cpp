#include "common/input_filters.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "toolkit/ui/msgbox.h"

namespace {

bool passesAlways(int key) { return (key >= '0' && key <= '9') || key == vbKeyBack || key == vbKeyReturn || key == '-'; }

// The character code the classic key-press event would carry, or 0 for keys
// that raise no key press (navigation, Delete, Tab, modifiers alone).
int keyAsciiOf(const QKeyEvent* e) {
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

class KeyFilter : public QObject {
 public:
  using Filter = int (*)(int, const QLineEdit*);
  KeyFilter(QLineEdit* box, Filter filter) : QObject(box), box_(box), filter_(filter) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != box_ || event->type() != QEvent::KeyPress) return false;
    const int key = keyAsciiOf(static_cast<QKeyEvent*>(event));
    if (key == 0) return false;
    return filter_(key, box_) == 0;  // true drops the key
  }

 private:
  QLineEdit* box_;
  Filter filter_;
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
