// What the unit-map windows (房源信息, 房产状态, 房源一览表) build alike: the
// widget helpers of their twip-based layouts, the marks laid over picked
// cells, the attribute legends read from 业主属性 / 客户属性, the loading of
// the status bar and office list, the column count of the map, and the
// drawing of a laid-out map into the grid.
#pragma once

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <optional>
#include <vector>

#include "toolkit/ui/flex_grid.h"

class ChildWindow;
class QComboBox;
class QLineEdit;

namespace property::地图窗体 {

constexpr int px(int twips) { return twips / 15; }

// A widget's background, as the legends keep their colours.
void setBack(QWidget* w, const QColor& c);
QColor backOf(const QWidget* w);

// A label sized to its text at (x, y), named when a name is given.
QLabel* label(QWidget* parent, const QString& text, int x, int y, const QString& name = {});
QPushButton* button(QWidget* parent, const QString& name, const QString& text, int x, int y, int w, int h);

// The unit "M²" of an area beside a value: "M" at (x, y), a small raised "2"
// after it.
void 平方米(QWidget* parent, int x, int y);

// A legend box: a framed colour swatch of 555 × 180 twips at (x, y).
QLabel* 图例框(QWidget* parent, const QString& name, int x, int y, const QColor& colour);

// The map grid at pos: no fixed rows or columns, no rows yet, cells merged
// within a row, picked one by one, base the colour of cells never coloured.
FlexGrid* 新建地图网格(QWidget* parent, const QPoint& pos, const QColor& base);

// A picture box reporting the mouse button released on it (its caption lets
// the mouse through).
class 抬键框 : public QFrame {
 public:
  using QFrame::QFrame;
  std::function<void(抬键框*, Qt::MouseButton)> onUp;

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
};

// The marks of picked cells: entry 0 the hidden template Picture7(0) with its
// caption Label6(0), entries 1… the picks.
void 建立标记模板(QWidget* body, std::vector<QFrame*>& marks, std::vector<QLabel*>& captions);
// Adds mark n = marks.size() over rect with the cell's text; a mouse button
// released on it is reported with the mark's index at that moment.
抬键框* 添加标记(QWidget* body, std::vector<QFrame*>& marks, std::vector<QLabel*>& captions, const QString& text,
                 const QRect& rect, const QString& tag, std::function<void(int, Qt::MouseButton)> onUp);
// Removes mark k with its caption; the later marks move up one in the
// numbering.
void 移除标记(std::vector<QFrame*>& marks, std::vector<QLabel*>& captions, int k);

// The entries of an attribute legend after its "无" box (boxes[0], captions[0]):
// one box and caption per row of the attribute table, by 编号, each box
// keeping its colour number ("颜色") and code ("Tag"). colourOf turns a
// colour number (nullColour for a NULL one) into the box's background.
void 加载属性图例(const QString& table, QWidget* strip, std::vector<QLabel*>& boxes, std::vector<QLabel*>& captions,
                  const QString& boxName, const QString& captionName, qint64 nullColour,
                  const std::function<QColor(qint64)>& colourOf);

// The start of Form_Load of a map window: the status bar with the operator,
// department, post, date and time; the keyword box cleared; activate run
// whenever the window becomes the active child; the user's offices in the
// list with none chosen (without the offices granted to the user when
// 含授权管理处 is false). Returns the user's 楼域范围列表.
// With 读取失败 given, a failed read of the offices or of the scope is handed
// to it (called inside the catch handler, with the table read) and the load
// goes on: the list stays empty, or the scope empty; without it the failure
// is thrown.
QString 装载地图窗口(ChildWindow* w, QLineEdit* keyword, QComboBox* offices, std::function<void()> activate,
                    bool 含授权管理处 = true, const std::function<void(const QString& table)>& 读取失败 = {});
// Form_Activate of a map window: a child window shows maximized.
void 最大化显示(QWidget* w);

// The map's columns for a grid width in pixels: cells of 700 twips; none
// when the width leaves no column.
void 设置地图列数(FlexGrid* g, int widthPx);

// Where a panel of the given size goes beside an anchor within an area: right
// of the anchor, or left of it where it would not fit; level with it, or
// ending with its bottom (moved down by extraDrop) where it would not fit.
QPoint 面板位置(const QRect& anchor, const QSize& panel, const QSize& area, int extraDrop);

// Draws a laid-out map into the grid: header rows (the address in every
// cell, merged, bold, on the header colour) and unit rows (centred, white,
// the cells written with the colour backOf gives, none keeping the white).
// Each row's RowData is its building. The grid is hidden while it is
// filled, or, with keepShown, only its redraw is off.
template <class Rows, class BackOf>
void 绘制地图(FlexGrid* g, const Rows& rows, const QColor& header, const QColor& white, BackOf backOf,
              bool keepShown = false) {
  if (!keepShown) g->setVisible(false);
  g->setRedraw(false);
  const int cols = g->Cols();
  g->setRows(int(rows.size()));
  for (int r = 0; r < int(rows.size()); ++r) {
    const auto& row = rows[size_t(r)];
    g->setRowData(r, row.L_ID);
    g->setMergeRow(r, row.楼宇标题);
    if (row.楼宇标题) {
      g->setRowHeight(r, 300);
      for (int c = 0; c < cols; ++c) {
        g->setTextMatrix(r, c, row.DZ);
        g->setCellBackColor(r, c, header);
        g->setCellAlignment(r, c, FlexGrid::flexAlignLeftCenter);
        g->setCellFontBold(r, c, true);
      }
      continue;
    }
    g->setRowHeight(r, 650);
    for (int c = 0; c < cols; ++c) {
      g->setCellAlignment(r, c, FlexGrid::flexAlignCenterCenter);
      g->setCellBackColor(r, c, white);
    }
    for (const auto& cell : row.格) {
      g->setTextMatrix(r, cell.列, cell.文本);
      if (const std::optional<QColor> back = backOf(cell)) g->setCellBackColor(r, cell.列, *back);
    }
  }
  g->setRedraw(true);
  g->setVisible(true);
  g->update();
}
// A map build that failed: the grid shows again and the error is said
// ("<number>错误，错误为：<text>"). Called from the catch handler.
void 地图生成失败(FlexGrid* g);

}  // namespace property::地图窗体
