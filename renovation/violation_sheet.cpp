/*
 * Holds the geometry of the violation sheet and draws it on a canvas. The tables are shared with
 * the sheet panel of the window, which builds its labels and text boxes from them, so a changed
 * coordinate moves both the screen and the printed page. Contents are matched to cells by index:
 * 绘制违章处理单 pairs each value and text with the table entry of the same number. Two small functions
 * give the panel its scroll position and range.
 */
#include "renovation/violation_sheet.h"

#include <QStringList>
#include <algorithm>

#include "toolkit/print/canvas.h"

namespace renovation {

const std::array<处理单线, 19> 处理单线表 = {{
    {420, 690, 11250, 690, 2},     {420, 2490, 11250, 2490, 2},  {420, 690, 420, 15840, 2},
    {11250, 690, 11250, 15840, 2}, {5040, 690, 5040, 2490, 1},   {5070, 1140, 11250, 1140, 1},
    {5070, 1590, 11250, 1590, 1},  {6270, 690, 6270, 2490, 1},   {7950, 690, 7950, 1590, 1},
    {9450, 690, 9450, 1590, 2},    {420, 3000, 11250, 3000, 1},  {420, 4890, 11250, 4890, 2},
    {420, 5370, 11250, 5370, 1},   {420, 7830, 11250, 7830, 2},  {420, 8310, 11220, 8310, 1},
    {420, 12060, 11250, 12060, 2}, {420, 12540, 11250, 12540, 1}, {420, 15840, 11250, 15840, 2},
    {5040, 2070, 11250, 2070, 1},
}};

// The index counts: drawing and Command14_Click both treat element 10 as the company line, so a
// heading inserted before it would break both. Width and height serve the screen labels; printing
// uses left, top and size.
const std::array<处理单格, 12> 处理单标题 = {{
    {"装修违章处理单", 1740, 1680, 2175, 345, 14.25},
    {"违章日期", 5130, 810, 915, 285, 10.5},
    {"现场处置人", 5130, 1260, 1185, 285, 10.5},
    {"违章性质", 5130, 1740, 945, 225, 10.5},
    {"处理完成日期", 8040, 810, 1395, 225, 10.5},
    {"处理人", 8400, 1290, 675, 225, 10.5},
    {"违章情况详细", 600, 2670, 1515, 225, 10.5},
    {"对应法律法规及有关规定依据", 600, 5040, 2925, 225, 10.5},
    {"现场处置", 600, 8010, 1155, 225, 10.5},
    {"处理结果和意见", 630, 12180, 1725, 225, 10.5},
    {"公司", 2325, 1080, 615, 285, 14.25},
    {"处理状态", 5130, 2160, 945, 225, 10.5},
}};

const std::array<处理单格, 6> 处理单值格 = {{
    {"", 6330, 840, 1515, 255, 10.5},
    {"", 9570, 810, 1665, 255, 10.5},
    {"", 6330, 1260, 1545, 255, 10.5},
    {"", 9570, 1260, 1605, 255, 10.5},
    {"", 6330, 1740, 4755, 255, 10.5},
    {"", 6330, 2160, 4815, 255, 10.5},
}};

const std::array<处理单格, 4> 处理单文字框 = {{
    {"", 540, 3090, 10605, 1665, 10.5},
    {"", 540, 5520, 10605, 2175, 10.5},
    {"", 540, 8460, 10605, 3495, 10.5},
    {"", 540, 12630, 10605, 3045, 10.5},
}};

namespace {
void text(Canvas& c, double x, double y, const QString& s, double size, bool bold) {
  if (s.isEmpty()) return;
  CanvasFont f;
  f.name = k处理单字体;
  f.size = size;
  f.bold = bold;
  c.Font(f);
  c.CurrentX(x);
  c.CurrentY(y);
  c.PrintInline(s);
}
}  // namespace

void 绘制违章处理单(Canvas& c, const 违章处理单& sheet, double 字高) {
  c.ScaleMode(ScaleUnit::Twips);
  c.ForeColor(Qt::black);
  for (const 处理单线& l : 处理单线表) {
    // A 宽 of 1 gives a pen of 3 dots, 2 one of 6.
    c.DrawWidth(3 * l.宽);
    c.Line(l.x1, l.y1, l.x2, l.y2);
  }
  for (std::size_t i = 0; i < 处理单标题.size(); ++i) {
    const 处理单格& h = 处理单标题[i];
    const bool company = i == 10;
    // The company line takes its name and left edge from the sheet, the top and size from the
    // table.
    text(c, company ? sheet.公司左 : h.left, h.top, company ? sheet.公司 : QString(h.文字), h.字号, true);
  }
  for (std::size_t i = 0; i < 处理单值格.size(); ++i)
    text(c, 处理单值格[i].left, 处理单值格[i].top, sheet.值[i], 处理单值格[i].字号, false);
  for (std::size_t i = 0; i < 处理单文字框.size(); ++i) {
    const 处理单格& box = 处理单文字框[i];
    QString all = sheet.文字[i];
    // Leaves one kind of line end, so that no carriage return stays at the end of a line.
    all.replace("\r\n", "\n");
    const QStringList lines = all.isEmpty() ? QStringList() : all.split('\n');
    // With a 字高 of 240 the step is 360: the first box starts at 3090, and its lines stand at 3090,
    // 3450 and 3810. A blank line prints nothing but keeps its step.
    for (int j = 0; j < lines.size(); ++j) text(c, box.left, box.top + j * 1.5 * 字高, lines[j], box.字号, false);
  }
}

// With a tool bar of 630, scroll 0 gives 130 and scroll 300 gives -170.
int 处理单顶(int 工具栏高, int 滚动值) { return 工具栏高 - 滚动值 - 500; }

// A panel of 9195 with a tool bar of 630 gives 6175. Above 15370 the result is negative, which
// Qt's setRange raises to the minimum of 0.
int 处理单滚动上限(int 面板高, int 工具栏高) { return k处理单高 - 面板高 - 工具栏高 - 200; }

}  // namespace renovation
