#include "tests/support/msgbox_script.h"

#include <QStringList>
#include <gtest/gtest.h>

MsgBoxScript::MsgBoxScript() {
  msgbox::setResponder([this](const MsgBoxCall& call) {
    calls_.push_back(call);
    if (expected_.empty()) {
      if (strict_) {
        ADD_FAILURE() << "unexpected message box: " << call.text.toStdString() << " ["
                      << call.title.toStdString() << "]";
      }
      return call.buttonSet() == vbYesNo || call.buttonSet() == vbYesNoCancel ? vbNo : vbOK;
    }
    Expected e = expected_.front();
    expected_.pop_front();
    if (e.prefix)
      EXPECT_TRUE(call.text.startsWith(e.text)) << "message box text: " << call.text.toStdString();
    else
      EXPECT_EQ(call.text.toStdString(), e.text.toStdString()) << "message box text";
    if (!e.title.isEmpty()) { EXPECT_EQ(call.title.toStdString(), e.title.toStdString()) << "message box title"; }
    return e.answer;
  });
  msgbox::setInputResponder([this](const MsgBoxCall& call) {
    calls_.push_back(call);
    if (inputs_.empty()) {
      if (strict_) {
        ADD_FAILURE() << "unexpected input box: " << call.text.toStdString();
      }
      return QString();
    }
    QString a = inputs_.front();
    inputs_.pop_front();
    return a;
  });
}

MsgBoxScript::~MsgBoxScript() {
  msgbox::setResponder(nullptr);
  msgbox::setInputResponder(nullptr);
}

MsgBoxScript& MsgBoxScript::expect(const QString& text, int answer, const QString& title) {
  expected_.push_back({text, answer, title});
  return *this;
}

MsgBoxScript& MsgBoxScript::expectStartingWith(const QString& prefix, int answer, const QString& title) {
  expected_.push_back({prefix, answer, title, true});
  return *this;
}

MsgBoxScript& MsgBoxScript::input(const QString& answer) {
  inputs_.push_back(answer);
  return *this;
}

QStringList MsgBoxScript::texts() const {
  QStringList out;
  for (const auto& c : calls_) out << c.text;
  return out;
}
