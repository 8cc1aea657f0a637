// Print formats kept in the database: the format rows (自定义打印格式), their
// items (自定义打印格式详细), the loaders that bring them into memory, and the
// text form in which a picture item keeps its pixels.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <vector>

#include "toolkit/db/database.h"

// One format.
struct 打印格式信息 {
  QString ID;
  QString 格式名称;
  QString 使用部门;
  QString 窗体名称;
  QString Sql;
  QString LSql;
  QString LOrder;
  QString 预览条件;
  QString 说明;
  float 头部 = 0;
  float 列表 = 0;
  float 底部 = 0;
  float PaperHeight = 0;
  float PaperWidth = 0;
};

// One item of a format.
struct 打印项信息 {
  QString ID;
  QString 类别;
  QString 名称;
  QString 内容;
  float T = 0;
  float L = 0;
  float W = 0;
  float H = 0;
  QString 字体;
  QString 字号;
  bool 粗体 = false;
  bool 斜体 = false;
  bool 下划线 = false;
  bool 删除线 = false;
  bool 换行 = false;
  float 行间距 = 0;
  QString FormatString;
  qint16 对齐 = 0;
};

// The formats a window of a department prints with: 使用部门 is exactly
// "<department code> <department name>" and 窗体名称 contains the window's
// name; ordered by 格式名称.
std::vector<打印格式信息> 读取打印格式(const Database& db, const QString& 部门编号, const QString& 部门名称,
                                      const QString& 窗体名称);

// The items of a format, element 0 empty and the items from 1 on in the
// order the database returns them.
std::vector<打印项信息> 读取打印项(const Database& db, qint32 格式ID);

// The colour of the surface a picture item is drawn on: the system's window
// background colour, which the pixels a negative value skips keep.
QColor 图片底色();

// Draws the pixel text of a picture item on a surface of W × H millimetres
// at `dpi` pixels per inch, cleared to `background`: one line per pixel row
// (each ended by CR LF; what follows the last CR LF is not drawn), values
// separated by single blanks, each red + 256 × green + 65536 × blue. A
// negative value leaves the background; an empty or non-numeric value is
// black. Pixels beyond the surface are lost. The image carries its
// resolution, so it paints at W × H millimetres.
QImage 像素文本图片(const QString& NR, double W, double H, const QColor& background, double dpi = 96.0);

// The pixel text of an image (the inverse, for making picture items).
QString 图片像素文本(const QImage& image);
