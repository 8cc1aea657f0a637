// The printed violation sheet "装修违章处理单": its ruled lines, headings,
// value cells and text boxes in twips of the sheet (11625 × 16200), drawn
// on screen by the violation window and on paper by 打印违章处理单.
#pragma once

#include <QString>
#include <array>

#include "renovation/ruled_page.h"

class Canvas;

namespace renovation {

using 处理单线 = 划线;
struct 处理单格 {
  const char* 文字;  // headings only
  int left, top, width, height;
  double 字号;
};

extern const std::array<处理单线, 19> 处理单线表;
extern const std::array<处理单格, 12> 处理单标题;  // element 10: the company line
extern const std::array<处理单格, 6> 处理单值格;   // 违章日期, 处理完成日期, 现场处置人, 处理人, 违章性质, 处理状态
extern const std::array<处理单格, 4> 处理单文字框;  // 违章情况详细, 法规依据, 现场处置, 处理结果和意见

inline constexpr int k处理单宽 = 11625, k处理单高 = 16200;
inline constexpr const char* k处理单字体 = "宋体";

// What one sheet shows.
struct 违章处理单 {
  QString 公司;
  std::array<QString, 6> 值;
  std::array<QString, 4> 文字;
  int 公司左 = 2325;  // the company line's left edge as placed on screen
};

// Draws the sheet on the canvas in twips from its (0, 0): the lines with a
// pen of 3 dots a width step, then headings, values and texts, each from the
// left edge of its cell. A text's lines go 1.5 × `字高` apart from the top
// of its box, neither wrapped nor cut; empty values and texts draw nothing.
void 绘制违章处理单(Canvas& c, const 违章处理单& sheet, double 字高);

// The sheet's top on its panel for a scroll value (the tool bar above it).
int 处理单顶(int 工具栏高, int 滚动值);
// The scroll bar's maximum for a panel of that inner height: the sheet's
// height less the panel's, the tool bar's and 200 twips.
int 处理单滚动上限(int 面板高, int 工具栏高);

}  // namespace renovation
