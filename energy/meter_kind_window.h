// frm表具类型设置: the meter kinds with their pictures, opened modally from
// the meter register windows. A kind is added, renamed or deleted; only the
// kind's own row changes (meters, attributes and bindings keep the name
// they carry).
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <optional>

#include "toolkit/ui/child_window.h"

// Shows a kind's picture in the box through the picture file: the bytes are
// written to 计量器具图片.jpg and the box loads that file (loads the bytes
// themselves when the file cannot be written, so the window stays usable).
// The box is emptied for no bytes or bytes that hold no picture; true when
// a picture is shown.
bool 显示计量器具图片(QLabel* box, const std::optional<QByteArray>& bytes);

class frm表具类型设置 : public ChildWindow {
 public:
  frm表具类型设置();
  void Form_Load() override;

  void 显示表具类型();
  void List1_Click();
  void Command1_Click();  // 新增 / 取消
  void Command2_Click();  // 保存
  void Command3_Click();  // 删除
  void Command4_Click();  // 加载图片
  void Command5_Click();  // 清除图片
  void cmdExit_Click();
  void Text1_LostFocus();

  // The bytes of the picture shown (nothing when the box is empty).
  const std::optional<QByteArray>& 图片() const { return picture_; }

  QListWidget* List1;
  QLineEdit* Text1_0;
  QLabel* Image1;
  QPushButton* Command1;
  QPushButton* Command2;
  QPushButton* Command3;
  QPushButton* Command4;
  QPushButton* Command5;
  QPushButton* cmdExit;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showPicture(const std::optional<QByteArray>& bytes);
  std::optional<QByteArray> picture_;
};
