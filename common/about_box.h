// The about box.
#pragma once

#include <QLabel>
#include <QPushButton>

#include "toolkit/ui/child_window.h"

// The program's version as shown in the about box ("1.0.0").
QString 程序版本文本();

// The constructor builds the widgets and Form_Load fills in the remaining texts. Qt's parent tree
// owns all widgets, so the pointers here are never deleted by hand.
class frmAbout : public ChildWindow {
 public:
  explicit frmAbout(QWidget* parent = nullptr);
  void Form_Load() override;

  QWidget* Picture1;
  QLabel* lblVersion;
  QLabel* Label7;
  QLabel* lblTitle;
  QLabel* lblDisclaimer;
  QFrame* Picture2;
  QLabel* Label4;
  QLabel* Label5;
  // The grey and the white half of one separator.
  QFrame* Line1[2];
  QLabel* Label2;
  QLabel* Label3;
  QPushButton* cmdOK;
  QPushButton* cmdSysInfo;

  void cmdOK_Click();
  void cmdSysInfo_Click();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};
