// The payment-notice window frm付款通知单打印 (menu 收费管理 → 付款通知单打印):
// the office, format, month and payment date; the contracts (or, in parking
// mode, the parking registrations) with receivables waiting for a notice;
// generating notices, the month's notice list and deleting a notice; and the
// check for contracts whose receivables may be missing. The rules are those
// of payment_notices.h.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <array>
#include <vector>

#include "notices/notice_preview.h"
#include "notices/notice_printer.h"
#include "notices/payment_notices.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"

class DbError;

inline const QString k通知单打印窗口 = QStringLiteral("frm付款通知单打印");

// A tree whose nodes keep the order they were added in (their positions,
// counted from 1), a key and a tag, as the notice window's trees need.
class 通知树 {
 public:
  explicit 通知树(QTreeWidget* tree) : tree_(tree) {}
  void clear();
  QTreeWidgetItem* add(QTreeWidgetItem* parent, const QString& key, const QString& text, const QString& tag = {});
  int count() const { return int(nodes_.size()); }
  QTreeWidgetItem* node(int position) const { return nodes_[size_t(position - 1)]; }
  int position(QTreeWidgetItem* n) const;
  static QString key(QTreeWidgetItem* n);
  static QString tag(QTreeWidgetItem* n);
  static bool ticked(QTreeWidgetItem* n) { return n->checkState(0) == Qt::Checked; }
  void tick(QTreeWidgetItem* n, bool on);
  QTreeWidgetItem* find(const QString& key) const;
  void remove(int position);
  // Ticking a node with children gives its state to every node from its
  // first child's position to its last child's.
  void 子节点联动(QTreeWidgetItem* n);
  bool busy() const { return busy_; }

 private:
  QTreeWidget* tree_;
  std::vector<QTreeWidgetItem*> nodes_;
  bool busy_ = false;
};

// What sets the notice windows apart: the payment-notice window of
// 付款通知单打印 takes the defaults; the older 收款通知打印 window keeps its
// layouts in files only, draws no detail-line fields, has no payment date,
// parking notices, shows the first notice as soon as the list is filled and
// saves the detail list's footer. The intermediate 付费通知单打印 window lists only its department's
// formats (all of them with the special-audit right), asks nothing before
// generating and reports nothing after it, and offers the detail list as
// soon as the notice list is filled, whatever the format.
struct 通知窗口方式 {
  bool 版面只用文件 = false;
  bool 画明细项目 = true;
  bool 付款日期 = true;
  bool 停车通知 = false;
  // The window's frame has no control box: no system menu and no title-bar
  // buttons; 退出 closes it.
  bool 无控制框 = false;
  // Switching to parking notices closes the detail pane.
  bool 停车收起明细 = false;
  bool 列表后预览 = false;
  bool 保存明细尾部 = false;
  // Without 保存明细尾部, 保存格式 stands enabled and does nothing (false: it
  // is disabled, its tooltip naming the window that saves the footer).
  bool 保存格式无动作 = false;
  // The detail list's print question titled "提醒" with the information icon
  // (false: "系统提示" with the question icon).
  bool 打印明细提醒 = false;
  // The detail list's export title: the payer of the notice row in either
  // mode (false: column 2 of the notice list, the amount in parking mode).
  bool 明细标题取付款人 = false;
  bool 格式按部门 = false;
  bool 生成确认 = true;
  // While generating, the wait panel over the window; afterwards the progress
  // bar is hidden. False: no wait panel, and the bar stays with its last value.
  bool 生成等待面板 = true;
  // After loading, status panels 3 and 4 show the seconds the loading took
  // (from before the offices, and from after the building scope).
  bool 载入计时 = true;
  // A lease notice's window ends in a calendar month (false: the month plus
  // the segment's months less one, moved into the next year once).
  bool 日历截止月 = true;
  // A segment whose notices cover no month (0 or fewer) bills nothing (false:
  // it bills one month).
  bool 无月数不取 = false;
  // The missing-receivables check of a format without items says
  // "<format>格式未设置对应收费项目" in a plain box (false: "【<format>】格式没有
  // 设置对应收费项目！" with the information icon and "系统提示").
  bool 缺项目简短提示 = false;
  // With 本月应打印客户 ticked and nothing due: "<month>没有要打印的客户" in a
  // plain box (false: "<month>没有要打印的客户！" with the information icon and
  // "系统提示").
  bool 无应打印客户简短提示 = false;
  // The contract tree reads the due segments only when 本月应打印客户 is
  // ticked; a tree built without it leaves those of the last ticked build
  // (false: every build reads them afresh).
  bool 应打印只随勾选 = false;
  // A lease run over ticked contracts before any tree was built with
  // 本月应打印客户 fails as the lookup of a list that does not exist yet:
  // error 9, "下标越界", in the failure box (false: it bills from the empty
  // list, that is nothing).
  bool 应打印未读报错 = false;
  bool 明细随列表 = false;
  bool 汇总分单价 = true;    // display-name groups by name and unit price; false: by name alone
  bool 物业明细横线 = true;  // "--" for the meter and price values of "物业" detail lines
  // Item-code columns draw their numbers in general form, 0 included, and
  // 固定补贴金额 as stored (false: two decimals, "--" for a zero reading).
  bool 项目数值原样 = false;
  // Printing shows the range's first notice at full size, a halved preview
  // brought back to 100 % (false: the preview keeps its zoom).
  bool 打印回到全尺寸 = true;
  // The line width notices print with (0: the printer's own).
  int 打印线宽 = 4;
  // The office's payee, bank and account are office fields of the layouts
  // (false: only 区域名称, 办公地点 and 联系电话 are).
  bool 收款信息字段 = true;
  // A building or garage chosen before a format: this refusal, with the
  // information icon and "系统提示" (false: a plain box without a title of
  // its own, and the focus stays); the garage refusal focuses the garage
  // list unless 车库提示回格式.
  QString 无格式提示 = QStringLiteral("请选择通知单格式！");
  bool 无格式提示带标题 = true;
  bool 车库提示回格式 = false;
  // Merged parking notices also take the payer's unticked registrations
  // above the ticked one off the tree (unbilled).
  bool 合并移除前面同户 = false;
  // A display-name format without items marked for detail display lists
  // every row as a detail line (false: none).
  bool 无明细项目取全部 = false;
  // A display-name group's period reads "date至date" (false: "从date至date止");
  // a row without an item code keeps the empty code (false: "0").
  bool 期间只用至 = false;
  bool 空代号留空 = false;
  // A display-name notice without rows loads one empty group (false: none).
  bool 无行留空组 = false;
  // The left panel keeps its width whatever the notice list's columns need
  // (false: it widens to them, up to a third of the window).
  bool 左栏定宽 = false;
  // A resize of the window while the left panel is hidden puts the preview
  // area back beside the panel's place (false: the area keeps the width).
  bool 缩放回左栏位 = false;
  // A resize of the window leaves this many pixels between the preview area
  // and the window's right edge (widening and restoring take them away until
  // the next resize).
  int 预览区右距 = 0;
  // The layout editor wraps its lines at its width and scrolls only
  // vertically (false: a line stays one line and scrolls across).
  bool 编辑框折行 = false;
  // The progress bar's width over the status bar (pixels).
  int 进度条宽 = 160;
  // The progress bar lies over the first status panel, its left edge on the
  // panel's, centred in the bar's height (false: it stands in the bar first).
  bool 进度条盖住首栏 = false;
  // The status bar's panels (see ChildWindow::addStatusBarPanels).
  QStringList 状态栏 = {"", "", "", "", "{姓名}", "{部门}", "{岗位}", "{日期}", "{时间}"};
  // 显示明细 has no click action (false: it opens the detail pane).
  bool 明细按钮无动作 = false;
  // A click on the notice list brings a half-size preview back to full size
  // first (false: the zoom stays; only the page buttons restore it).
  bool 列表点击回全尺寸 = true;
  // A generation that fails leaves the status text and the notice list as
  // they were (false: "就绪" and the list refreshed).
  bool 失败不刷新 = false;
  // A generation that fails leaves the progress bar shown with its value
  // (false: the bar is hidden, where the wait panel is used).
  bool 失败留进度条 = false;
  // A generation that fails leaves the wait panel shown over the window
  // (false: the panel is hidden with the error).
  bool 失败留等待面板 = false;
  // A lease run leaves the progress bar at the tree's last node, every node
  // counting as passed (false: at the last ticked contract node).
  bool 进度经过全部节点 = false;
  // The check panel and the layout editor at their design sizes (757 × 433
  // and 357 × 349 pixels), the editor with a gradient strip across its top and
  // the check note in dark red (false: sized to the window, plain).
  bool 设计尺寸面板 = false;
  // The formats in the order the table keeps them (false: the newest first).
  bool 格式按表序 = false;
  // A format's choice shows "100%" in the zoom panel (false: the panel keeps
  // what it showed until the zoom is changed).
  bool 格式选择显示比例 = true;
  // The missing-receivables check lists its findings ordered by contract
  // number (false: each item's contracts as the table keeps them, item by
  // item, then the segments without receivables).
  bool 缺失按合同排序 = true;
  // 显示明细 without a current notice keeps the detail grid as it was
  // (false: the grid is set back to its heading row).
  bool 明细无通知保留 = false;
  // A filter text without a choice in the item list says so on the status
  // bar (false: every row is listed without a word).
  bool 明细筛选提示 = true;
  // Before printing, the first notice of the range is shown in the preview at
  // full size (false: the preview and its zoom stay as they were).
  bool 打印前预览首张 = true;
  // The preview sheet is placed by the window: centred in the preview area,
  // with its own scroll bars HScroll1 and VScroll1 ranged 7 mm beyond the
  // sheet's overhang; dragging the horizontal thumb redraws the notice
  // (false: the preview area scrolls the sheet itself).
  bool 预览自定滚动条 = false;
  // With its own scroll bars, dragging the horizontal thumb draws the notice
  // again while it moves (false: scrolling only moves the sheet).
  bool 横条拖动重画 = true;
  // Back at full size from 50 %, the sheet is placed again in its area and
  // the bars set for its size (false: it stays where the half page stood).
  bool 回全尺寸调整预览区 = false;
  // 筛选 closes the item list List3 (false: the list stays as it is).
  bool 筛选收起项目列表 = true;
  // The notice list's headings centred.
  bool 列表表头居中 = false;
  // The missing-receivables list's headings centred.
  bool 缺失表头居中 = false;
  // The notice list's heading strings, lease and parking (empty: the
  // window's own).
  QString 租赁列表表头;
  QString 停车列表表头;
  // The detail grid's heading strings, lease and parking.
  QString 租赁明细表头 = notices::k租赁明细表头;
  QString 停车明细表头 = notices::k停车明细表头;
  // A lease notice is listed under its 格式 alone (false: also under its
  // 通用格式).
  bool 列表只按格式 = false;
  // A notice written here has its 通用格式 set to the format's name (false:
  // the column stays empty).
  bool 写通用格式 = true;
  // The notice list's columns keep the widths its heading string gives them,
  // and the list's pane keeps its width (false: the columns are set to fill
  // the pane and widened to their texts, the pane following them).
  bool 列表宽按表头 = false;
  // 合同列表 opens every building and group it adds (false: they are added
  // closed).
  bool 合同树展开 = true;
  // 车主列表 opens every garage it adds (false: they are added closed).
  bool 车主树展开 = true;
  // The contract and car-owner trees offer the payers whose rows of the
  // format's items are on no notice and have no payment date, settled or
  // adjusted rows included (false: only rows still open by every date).
  // Generation bills the open rows alone either way.
  bool 树只看收款日期 = true;
  // The window has no notice number to give a barcode element, which then
  // draws nothing (false: the notice's ID).
  bool 条码无号码 = false;
  // A layout element that cannot be drawn ends the drawing of the notice:
  // the preview keeps what was drawn before it and shows why in a box, a
  // print run stops with the failure's box (false: the element is left out
  // and the rest of the notice drawn).
  bool 绘制错误中止 = false;
  // 合同筛选 without an office or a format leaves the focus where it was
  // (false: it goes to the list missing its choice).
  bool 缺选不移焦点 = false;
  // The contract's address stands in the top band between the widening
  // buttons and the fee kinds (false: at the band's right end).
  bool 地址在选项前 = false;
  // 格式编辑 with no format chosen edits the layout file of the empty name,
  // "Print.INI" (false: refused as missing).
  bool 无格式编辑空名 = false;
  // 保存 of the layout editor checks the text first and refuses one that
  // does not read back as whole elements, the file staying as it was
  // (false: the text is written as it stands and then read back; a line that
  // cannot be read is reported, the elements before it kept).
  bool 编辑保存先检查 = true;
  // Opening the detail panel and widening the preview area set the detail
  // list's grid 400 twips in from the panel's left edge and 800 narrower than
  // the panel, with the payer line and the footer box on its left and the
  // footer 50 twips under it; restoring keeps them (false: the detail panel
  // keeps its own margins).
  bool 加宽定明细位置 = false;
  // The detail panel, while the tab strip shows, is as wide as the window's
  // client area less the tab strip, plus 20 twips (false: less the whole
  // left panel when the panel's controls are placed by design, else the
  // preview area's width).
  bool 明细宽按标签条 = false;
  // The detail panel's controls stand where they are put, not in a layout:
  // opening the panel sizes it over the preview area and the bottom strip
  // (as wide as the window less the left panel, with the panel shown) and
  // places the grid (its height the panel's less its top and 2,000 twips),
  // the payer line and the footer box; widening the preview area places them
  // again, restoring does not. The panel's bar follows its size.
  bool 明细按设计位置 = false;
  // The detail list reads each row with its parking registration and garage
  // joined (false: with its charge item only).
  bool 明细联车位 = true;
  // A print run ended by a notice that cannot be read says only the error's
  // description, and a first notice that cannot be read ends the run before
  // any page (false: the page that could not be read and the description).
  // Any other error of the run shows its description in a plain box.
  bool 打印错误只示描述 = false;
  // A print run ended by a notice that cannot be read shows the loader's own
  // box, the error's number, "|" and its description.
  bool 打印读取错误带号码 = false;
  // The most notices one print run takes (page numbers are 16-bit); a longer
  // list refuses the run with "溢出" before anything is asked (0: no limit).
  int 打印页数上限 = 0;
  // A notice's load rebuilds only the rows of its format's kind: the summary
  // lines and detail rows of a display-name format, or the receivable rows of
  // a by-code format; the other kind's stay as the last such load left them
  // (false: a load replaces both).
  bool 另一类数据保留 = false;
};

class frm付款通知单打印 : public ChildWindow {
 public:
  explicit frm付款通知单打印(QWidget* parent = nullptr);
  virtual ~frm付款通知单打印() = default;

  void Form_Load() override;
  void Form_Activate();

  // Top band.
  std::array<QLabel*, 16> Label1{};
  QComboBox* Combo2;  // office
  QComboBox* Combo1;  // format (item data 1: by display name)
  std::array<QRadioButton*, 2> Option1{};
  QLabel* Label5;
  QDateEdit* DTPicker1;
  QLabel* Label2;
  QPushButton* Command29;
  QPushButton* Command28;
  // Left pane.
  QTabBar* TabStrip1;
  QStackedWidget* panes_;
  QHBoxLayout* middle_ = nullptr;  // the left panel and the preview area
  QWidget* Picture3;
  QWidget* Picture1;
  QWidget* Picture5;
  QLabel* Label3;
  QComboBox* Combo3;  // buildings
  QLabel* Label4;
  QComboBox* Combo4;  // garages
  FlexGrid* MSFlexGrid1;
  QCheckBox* Check3;  // 全选
  QTreeWidget* TreeView1;
  QGroupBox* Frame1;
  QListWidget* List1;
  QCheckBox* Check1;  // 相同车主合并
  QPushButton* Command5;
  QTreeWidget* TreeView2;
  QGroupBox* Frame2;
  QListWidget* List2;
  QListWidget* List3;
  // Preview area and panels laid over the window.
  QScrollArea* PicBOX;
  通知单预览页* picPrint;
  QScrollBar* HScroll1 = nullptr;  // with 预览自定滚动条 only
  QScrollBar* VScroll1 = nullptr;
  QPushButton* Command11;  // 格式编辑
  QFrame* PicTxt;
  QPlainTextEdit* Text4;
  std::array<QPushButton*, 2> Command8{};  // 保存, 退出
  // The detail pane.
  QFrame* PicMX;
  QLabel* Label9;
  QLabel* Label8;
  FlexGrid* MSFlexGrid3;
  QPlainTextEdit* Text1;
  QVBoxLayout* 明细内容 = nullptr;      // the payer line, the grid and the footer
  QSpacerItem* 明细尾部间距 = nullptr;  // between the grid and the footer
  QWidget* PicmxAction;
  QLabel* Label7;
  QLineEdit* Text2;
  QPushButton* Command18;
  QPushButton* Command19;
  QPushButton* Command14;
  QPushButton* Command13;
  QPushButton* Command15;
  QPushButton* Command17;
  QFrame* Picture4;
  FlexGrid* MSFlexGrid2;
  QPushButton* Command12;
  QLabel* Picture7;
  // Bottom strip.
  QWidget* Picture2;
  std::array<QLineEdit*, 1> Text5{};
  QCheckBox* Check2;
  QPushButton* Command4;
  QPushButton* Command10;
  QPushButton* Command2;
  std::array<QPushButton*, 4> Command6{};
  QPushButton* Command3;
  QPushButton* Command7;
  QPushButton* Command16;
  QPushButton* Command9;
  QProgressBar* ProgressBar1;

  // Window-level values.
  QString 楼域范围列表;
  QString 区域名称, 办公地点, 联系电话, 收款单位, 收款银行, 收款账号;
  std::vector<notices::应打印标准信息> 应打印标准数组;
  bool 应打印已读 = false;  // 应打印合同 has built 应打印标准数组 once
  QString 通知项目列表;
  std::vector<notices::通知单行信息> 通知单行数组;
  // The loaded layout, the data of the notice read last, the preview zoom
  // (0 not yet set, 100 or 50) and the detail list's filter keys.
  QString 程序目录;  // the folder of the layout, paper and footer files
  notices::通知单版面 版面;
  QStringList 显示明细项目列表;
  notices::通知单数据 数据;
  int 预览比例 = 0;
  QStringList 明细筛选项目列表;
  QStringList 未画出;  // what the last drawing could not draw

  // Handlers.
  void Combo2_Click();
  void Combo1_Click();
  void Combo3_Click();
  void Combo4_Click();
  void Option1_Click(int index);
  void TabStrip1_Click();
  void Command4_Click();
  // The month, office and format checks of 合同筛选; false after a message.
  virtual bool 筛选条件有效();
  bool 格式已选(QWidget* focus);  // false: refused as 方式 says
  virtual void Command2_Click();
  void Command10_Click();
  void Command12_Click();
  void Command16_Click();
  void Command9_Click();
  void Command5_Click();
  void Check3_Click();
  void TreeView1_NodeCheck(QTreeWidgetItem* n);
  void TreeView2_NodeCheck(QTreeWidgetItem* n);
  void TreeView1_NodeClick(QTreeWidgetItem* n);
  virtual void MSFlexGrid1_Click();
  void MSFlexGrid2_Click();
  void Command6_Click(int index);
  void picPrint_Click();
  void Command3_Click();
  void Command7_Click();
  void Command11_Click();
  void Command8_Click(int index);
  void List3_Click();
  void Command19_Click();
  void Command13_Click();
  void Command14_Click();
  void Command15_Click();
  void Command17_Click();
  void Command18_Click();

  // Drawing and printing.
  bool 读取通知单数据();  // false when the data could not be read (reported)
  // Reads notice `id` for the format chosen, keeping the other kind's rows
  // where the window does so; throws as the loader does.
  notices::通知单数据 读入通知单(qint64 id) const;
  // The intermediate printer's name for it.
  bool 读取通知单内容() { return 读取通知单数据(); }
  notices::通知单读取方式 读取方式() const;
  notices::通知单绘制内容 绘制内容() const;
  void ToPictrue();
  void 画预览(int BL);
  void ToPrint();
  void 刷新();
  void 回到全尺寸();
  // The preview area's scroll bars at its edges, the sheet centred, then
  // 设置滚动条 (with 预览自定滚动条).
  void PicBOX_Resize();
  void 设置滚动条();
  // The payment window's name for 设置滚动条: the page placed in the preview
  // area, the scroll bars set for its size.
  void 调整预览区() { 设置滚动条(); }
  // The intermediate printer's name for it.
  void 预览布局() { 设置滚动条(); }
  void 显示明细清单();
  void 明细定位();
  void 明细设计定位();
  void 明细栏定位();
  void 填充明细清单();
  QString 当前通知ID() const;

  // Procedures.
  void 楼域列表();
  // The older notice window's name for it.
  void 楼宇列表() { 楼域列表(); }
  void 车库列表();
  QString 应打印合同();
  void 合同列表();
  // The picture of a contract-tree node by its place in the tree's image
  // list (1 building, 8 running group, 7 contract, 13 terminated group);
  // none unless a window draws them.
  virtual QIcon 合同树图片(int) const { return {}; }
  // The picture of a car-owner tree node by its place in the image list (3
  // garage, 4 registration); none unless a window draws them.
  virtual QIcon 车主树图片(int) const { return {}; }
  void 车主列表();
  void 通知单列表();
  void 生成();
  void 合并生成();

  QString 管理处代号() const;
  bool 租赁模式() const { return Option1[0]->isChecked(); }
  bool 按显示名() const;
  QStringList 项目列表(QListWidget* list) const;

  通知树 tree1_{nullptr};
  通知树 tree2_{nullptr};

 protected:
  frm付款通知单打印(const QString& name, const 通知窗口方式& how, QWidget* parent);
  const 通知窗口方式 方式;
  void showEvent(QShowEvent* e) override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

  void resetList();
  // The left pane as wide as the notice list's columns need, within a third
  // of the window and never below its design width.
  void fitListPane();
  // The bottom strip on one row where it fits, else its buttons on a second.
  void placeBottomStrip();
  void clearTrees();
  void 停车生成(bool 合并);
  // The end of a generation run: the list refreshed, the pointer and the
  // status back; after a failure the error shown first.
  void 生成后刷新();
  // The contract numbers of the ticked contract nodes, in tree order, with
  // the progress bar shown over the tree's nodes.
  QStringList 勾选合同();
  void 生成失败(const DbError& e);
  // The same for any error: its number (none: -1) and description.
  void 生成失败(int number, const QString& description);
  void 生成失败(const QString& text);
  void showError(const QString& text);
};
