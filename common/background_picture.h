// The main window's background picture. Frmtu paints it at the size of the
// main window's client area and hands it to the main window; the main window
// has it painted again whenever its size changes.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

#include "toolkit/ui/child_window.h"

// The picture the main window shows: "MDI.BMP" from the program folder (or
// the folder given). A file that is missing or cannot be read gives a null
// image, and the background stays plain.
QImage 读取背景图片();
QImage 读取背景图片(const QString& 程序文件夹);

class Frmtu : public ChildWindow {
 public:
  explicit Frmtu(QWidget* parent = nullptr);
  // Takes the size of the main window's client area.
  void Form_Load() override;
  // Paints the picture stretched over the whole surface, hands the surface
  // to the main window and closes.
  void Form_Activate();
  // The persistent drawing (auto-redraw surface).
  const QPixmap& Image() const { return image_; }

 private:
  QPixmap image_;
};

// Shows Frmtu: the main window's client area gets the background picture at
// its present size. Does nothing when there is no main window.
void 显示主窗口背景();
