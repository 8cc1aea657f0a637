// The print control window: a calling window hands over one pair of query
// conditions per document; the user picks the printer, the print format and
// the orientation, and prints (or previews, or saves a PDF file). Each
// document starts on a new page.
//
// Calling:
//   auto* w = static_cast<frm打印控制*>(windowRegistry().get("frm打印控制"));
//   w->清除文档();
//   w->添加文档({"合同编号 = ?", {code}}, {"合同编号 = ? AND 月份 <= ?", {code, month}});
//   w->Tag = "frm催缴通知单打印";
//   windowRegistry().show(w, OpenHow::Modal);
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <functional>

#include "output/print_engine.h"
#include "output/print_formats.h"
#include "toolkit/print/painter_canvas.h"
#include "toolkit/ui/child_window.h"

class frm打印控制 : public ChildWindow {
 public:
  explicit frm打印控制(QWidget* parent = nullptr);

  void Form_Load() override;

  std::array<QLabel*, 3> Label1{};
  QLineEdit* Text1;
  QPushButton* Command1;
  QComboBox* Combo1;
  std::array<QRadioButton*, 2> Option1{};
  QPushButton* Command2;  // 打印
  QPushButton* Command3;  // 取消
  QListWidget* List1;
  QListWidget* List2;
  QPlainTextEdit* Text2;
  QLabel* Picture12;

  // The documents: List1 shows the main-query conditions, List2 the
  // list-query conditions at the same positions.
  void 清除文档();
  void 添加文档(const 打印条件& 主条件, const 打印条件& 列表条件 = {});

  // The formats offered to the calling window (its name in Tag) and the
  // department of the logged-in post; with exactly one it is chosen at once.
  void 获取自定义打印格式();
  // Loads the items of a format into 打印项数组.
  void 读取格式详细(qint32 格式ID);
  // Draws a picture item's pixel text on Picture12 at W × H millimetres and
  // returns the image.
  QImage 显示图片(const QString& NR, float W, float H);
  // Draws one document with the chosen format; see the print engine.
  bool 打印(Canvas& canvas, const 打印条件& 主条件, const 打印条件& 列表条件);

  std::vector<打印格式信息> 打印格式数组;
  std::vector<打印项信息> 打印项数组;

  // Handlers.
  void Combo1_Click();
  void Option1_Click(int index);
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Label1_Click(int index);
  void List_Click(QListWidget* list);

 private:
  // The whole job: every document, each on new pages. Throws what the
  // engine throws.
  void drawJob(Canvas& canvas);
  bool formatChosen();
  void showFailure(const QString& what);

  std::vector<打印条件> 主条件列表_;
  std::vector<打印条件> 列表条件列表_;
};
