// 付款通知单格式设置: the layout designer of the payment-notice formats. A
// format chosen under 通知书 shows its page at its paper size in millimetres,
// with the alignment grid and its elements; fields, texts, totals, print
// dates, lines and barcodes are placed from the toolbar and the tool panels,
// selected, dragged alone or as a group, aligned, typed in place and given a
// font, a type or a charge item; 保存 stores the layout in the database.
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolBar>
#include <array>
#include <functional>
#include <optional>

#include "notices/notice_formats.h"
#include "notices/notice_layout.h"
#include "toolkit/ui/child_window.h"

namespace notices {
inline const QString k版面设计窗口 = QStringLiteral("frm付款通知单格式设置");

// What differs between the designers built on this window: their name and
// caption, the fields their pickers offer, the toolbar and panel behaviour.
struct 设计器参数 {
  QString 窗口名;
  QString 标题;
  QStringList 单据字段, 管理处字段;
  QStringList 按显示名项目字段;        // the charge-item fields of a display-name format
  bool 明细字段仅按显示名 = false;    // the detail-list fields only for display-name formats
  bool 条码按钮 = true;
  bool 需先选格式 = true;             // the toolbar refuses to act while no format is named
  bool 面板切换 = false;              // a toolbar key hides its shown panel; a panel reappears where it was
  QString 选择按钮;                   // Command9's caption while List8 is hidden
  QString 选择按钮隐藏;               // and while it is shown ("" keeps the caption)
  bool 确定面板有取消 = true;         // PicType and PicDyXm have a cancel button
  bool 纸张面板有取消 = true;         // PicZhiZhang has a cancel button beside 确定
  bool 空选也放置 = false;            // a picker with no entry chosen adds an element with an empty caption
  bool 类型空选清标记 = false;        // the type panel's 确定 with no entry chosen empties the tag
  bool 修饰键不换当前元素 = false;    // a Shift/Ctrl/Alt press leaves the current element (but a document field's)
  // A right press on a label outside the group leaves the current element
  // (but a document field's): its menu acts on the element made current
  // before.
  bool 右键不换当前元素 = false;
  bool 组拖同名不动 = false;          // a group drag leaves the members captioned as the dragged element
  bool 载入错误不报 = false;          // an error while the window loads ends the load without a message
  // The type prompt after a document field leaves List5's choice as it was
  // (false: no entry chosen).
  bool 类型提示保留选择 = false;
  // PicType is moved beside the new document field before the prompt comes,
  // and shown after it (false: moved and shown after the prompt).
  bool 类型面板先靠元素 = false;
  // 设置类型 on an element whose type List5 lists shows PicType where it
  // stands in the stacking order; only an unlisted type brings it to the front.
  bool 类型面板找到不前置 = false;
  // The element-file panel of a format without an element file keeps the
  // text it showed; with no format named it reads "Print.INI" (false: the
  // panel is emptied).
  bool 文本面板缺文件保留 = false;
  // The hidden registries keep each element's caption as it was when the
  // element was added or loaded (false: they follow the captions shown).
  bool 登记表留原文 = false;
  bool 类型面板竖标题 = false;        // PicType's title strip runs down its left edge
  bool 面板按下前置 = true;           // a press on a tool panel brings it to the front
  bool 标题不拖面板 = false;          // a press on a panel's title text does not move the panel
  // An open in-place editor stays open when another element is pressed, and
  // the next keystroke gives that element the editor's whole text (false:
  // the press closes the editor).
  bool 编辑器随按下元素 = false;
  // The in-place editor selects its whole text whenever it receives the focus
  // (false: only when 编辑文字 opens it).
  bool 编辑器得焦点全选 = false;
  QString 对应项目标题 = QStringLiteral("对应收费项目");
  QString 文本面板退出 = QStringLiteral("关闭");
  bool 保存提示 = true;               // "通知单设置数据已保存！" after a save
  bool 退出询问 = false;              // closing with unsaved changes asks first
  // The field-type list: each code and its name separated by a tab, or (true)
  // the code padded with blanks to seven characters before the name.
  bool 类型列表补空格 = false;
  bool 激活最大化 = true;  // the window is maximised whenever it is activated
};
设计器参数 付款设计器参数();
}  // namespace notices

class 设计页面;
class 工具面板;

class frm付款通知单格式设置 : public ChildWindow {
 public:
  explicit frm付款通知单格式设置(QWidget* parent = nullptr,
                                 const notices::设计器参数& 参数 = notices::付款设计器参数());
  void Form_Load() override;
  void QueryUnload(bool& cancel) override;
  const notices::设计器参数 参数;

  // ---- controls ------------------------------------------------------------
  QToolBar* Toolbar1;
  QLineEdit* Text1;
  QPushButton* Command9;
  QListWidget* List8;
  QWidget* PicBOX;
  QWidget* picPrint;  // the page
  QScrollBar *HScroll1, *VScroll1;
  QLineEdit* Text2;  // the in-place editor, on the page
  QMenuBar* menuBar;
  QMenu *右键, *格式;
  QAction *编辑文字, *设置字体, *设置类型, *设置对应项目, *删除, *Grid, *取消;
  QAction *左对齐, *右对齐, *上对齐, *下对齐;

  QFrame *PicDanju, *PicGLC, *PicXM, *picmxQD, *PicLine, *PicType, *PicDyXm, *PicZhiZhang, *PicTxt;
  QListWidget *List1, *List2, *List3, *List9, *List4, *List5, *List7;
  // The hidden kind lists: one per kind but the line, in kind order (1, 2,
  // 4 to 10); an entry per element of the page, its caption ("条码" for a
  // bar code) with the element's number as item data.
  std::array<QListWidget*, 9> List6{};
  // The selection frame on the page: members 0 to 7 around the selected
  // element, member 8 never shown; and the three handles of a selected line
  // (first end, midpoint, second end), member 0 tagged with the line's number.
  // Small black squares, hidden until placed; the mouse passes through them.
  std::array<QWidget*, 9> PicFocus{};
  std::array<QWidget*, 3> PicPoint{};
  std::array<QLineEdit*, 2> Text3{};
  QPlainTextEdit* Text4;

  // ---- the design state ----------------------------------------------------
  notices::版面 页;
  // The records of the layout loaded last, in reading order: every row of
  // the format (shown or not, of any kind) or every element of its layout
  // file. Emptied by each format choice; nothing reads it.
  std::vector<notices::通知单元素信息> 通知单元素数组;
  quint64 当前元素 = 0;  // uid of the current element; 0 for none
  bool 拖动中 = false;
  double 拖动起点X = 0, 拖动起点Y = 0;
  std::vector<quint64> 选中元素组;
  bool 线条已选中 = false;
  bool 选择标记可见 = false;
  bool 线手柄可见 = false;
  quint64 选中线 = 0;  // the line whose handles are shown
  QString 程序目录;     // the folder of the layout files

  // The font dialog: returns the chosen font, or nothing when cancelled.
  // Tests replace it.
  static std::function<std::optional<QFont>(const QFont&)> 字体对话框;

  // ---- procedures ----------------------------------------------------------
  void List8_Click();
  void Command9_Click();
  void Toolbar1_ButtonClick(const QString& key);
  void Form_Activate();
  // The window's resize: the viewport as wide as the window less 180 twips
  // and as high as it less 1185 (the toolbar, the format box and the status
  // bar), each size left as it was when the window is too small for it.
  void Form_Resize();
  void picPrint_Resize();
  // Stores the layout under the name in Text1; throws on a failure.
  virtual void 保存通知单布局();
  // Writes the layout under the name in Text1 to its files <name>.INI (the
  // paper texts as typed) and <name>Print.INI (the page's elements), adding
  // the format when List8 does not list the name. No control runs it: the
  // toolbar's save stores layouts in the database.
  void 保存数据();
  // True when the page or the paper texts differ from what was last loaded
  // or saved.
  bool 有未存改动() const;
  void 放置字段(int kind, QListWidget* list, const QString& tag);
  void 准备右键菜单(int kind);
  void Command5_Click(int index);
  // Draws line n (at the template line's place), lists it as 线n and chooses
  // that entry, which shows its handles and closes the line panel.
  void 划线(int n);
  void List4_Click();
  // Chooses entry `row` of List4, which runs List4_Click.
  void 选线条目(int row);
  void Command1_Click();
  void Command6_Click();
  void Command7_Click();
  void Command8_Click(int index);
  void 编辑文字_Click();
  void 设置字体_Click();
  void 设置类型_Click();
  void 设置对应项目_Click();
  void 删除_Click();
  void 取消_Click();
  void Grid_Click();
  void 对齐_Click(notices::版面::对齐方式 how);
  void Text2_Change();

  // Mouse work on the page, in millimetres (the page's own handlers call
  // these; tests too).
  void 元素按下(quint64 uid, Qt::MouseButton button, Qt::KeyboardModifiers mods, double x, double y);
  void 元素移动(double x, double y);
  void 松开();
  void 页面按下(Qt::MouseButton button, double x, double y);
  void picPrint_Click();
  void 手柄按下(int handle, double x, double y);
  void 手柄移动(double x, double y);

  // For the menus (right press); the menu is popped up unless suppressed.
  bool 弹出菜单 = true;
  QMenu* 上次菜单 = nullptr;
  bool 格式按显示名() const;
  const notices::版面元素* 当前() const { return 页.查找(当前元素); }
  // The selection handles' boxes (mm) around the element they were last put
  // around (FocusMov); they stay there until put around an element again.
  std::array<QRectF, 8> 选择标记() const;
  // Puts the selection handles around an element as it stands now.
  void FocusMov(const notices::版面元素& e);
  // Places and shows (or hides) PicFocus and PicPoint as the selection stands.
  void 放置标记();
  static constexpr double k标记 = 75.0 / 56.69;  // a handle's side in mm

 protected:
  // Fills List8 with the formats offered (text: name; data: 按显示名).
  virtual void 读取格式列表();
  // Sets the paper texts and page size of the chosen format and places its
  // elements; the page has been emptied and the pickers filled.
  virtual void 载入纸张与元素(const QString& name);
  // Why a name cannot name a format's layout files, or "" when it can.
  virtual QString 名称问题(const QString& name) const { return notices::格式名称问题(name); }
  // Remembers the page as loaded or saved (for 有未存改动).
  void 记下版面();
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  设计页面* 页面_ = nullptr;
  void buildUi();
  工具面板* 新面板(const QString& name, const QString& title, QSize size);
  void 显示面板(QFrame* p);
  void 刷新线列表();
  void 刷新登记表();
  void 旁置面板(QFrame* p, bool 前置 = true);
  void 靠当前元素(QFrame* p);  // the panel moved to the current element's right edge
  void 刷新();
  void 切换面板(QFrame* p);
  // 保存通知单布局, a failure shown to the user; false after a failure.
  bool 保存并报错();
  int 手柄_ = -1;
  QRectF 标记框_;  // the element the handles surround, as it stood (mm)
  std::vector<notices::通知单元素信息> 记下的记录_;
  QString 记下的纸张_[2];
  double 手柄起点X_ = 0, 手柄起点Y_ = 0;
};
