// The front-desk collection window "日常收款处理": the cashier chooses an
// office and a kind of payer (owners of the area, parking, lease customers),
// finds the payer in its tree or by keyword, sees the payer's open
// receivable rows and ticks the rows to collect.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHash>
#include <QIcon>
#include <QGroupBox>
#include <QLabel>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "collection/front_desk.h"
#include "collection/posting.h"
#include "toolkit/ui/child_window.h"
#include "toolkit/ui/flex_grid.h"
#include "toolkit/ui/tick_pictures.h"

namespace property {
class 管理处定位器;
}

class Frm前台收款处理;

// "客户合同显示": a lease customer's contracts of one status group, each with
// a tick; every change of a tick lists in the front desk the open rows of
// all ticked contracts.
class Frm前台收款合同合并 : public QDialog {
 public:
  explicit Frm前台收款合同合并(Frm前台收款处理* desk);
  QLabel* Label1;
  QCheckBox* Check1;  // 选择全部合同
  FlexGrid* MSFlexGrid2;
  勾选图片 勾选;  // Image1, Image2: the pictures of MSFlexGrid2's 选 column (hidden)
  QPushButton* Command4;  // 返回
  void 客户应收列表(const QStringList& 合同编号);
  void MSFlexGrid2_Click();
  void Check1_Click();
  bool 已勾选(int row) const;
  // Activated without a contract row, the dialog hides itself.
  void Form_Activate();

 protected:
  bool event(QEvent* e) override;
  // 返回 and the close box unload the dialog: the front desk makes a new one
  // the next time it shows a customer's contracts. Esc ends nothing.
  void closeEvent(QCloseEvent* e) override;
  void reject() override {}

 private:
  void 选定合同应收();
  Frm前台收款处理* desk_;
};

class Frm前台收款处理 : public ChildWindow {
 public:
  explicit Frm前台收款处理(QWidget* parent = nullptr);

  void Form_Load() override;

  // ---- fixed part ----------------------------------------------------------
  QLabel* Label6_0;
  QLineEdit* Text11;       // office keyword
  QPushButton* Command28;  // 定位
  QComboBox* Combo3;       // offices
  QLabel* Label5;          // 收款对象
  QFrame* Picture8;
  QRadioButton *Option4, *Option5;  // 显示座落 / 显示合同编号
  QTreeWidget *TreeView1, *TreeView2, *TreeView4;
  QGroupBox* Frame7;
  std::array<QRadioButton*, 5> Option3{};  // 0, 1 and 4 here
  QGroupBox *Frame1, *Frame2, *Frame9, *Frame10;
  std::array<QLineEdit*, 14> Text2{};
  std::array<QString, 14> Text2_Tag;
  std::array<QLineEdit*, 4> Text3{};
  std::array<QString, 4> Text3_Tag;
  QLabel* Label3;
  QPushButton *Command11, *Command26, *Command222;
  QGroupBox* Frame3;
  QCheckBox* Check1;
  std::array<QRadioButton*, 2> Option1{};
  QPushButton* Command20;
  FlexGrid* MSFlexGrid1;
  勾选图片 勾选;  // Image1, Image2: the pictures of MSFlexGrid1's 收 column (hidden)
  QGroupBox* Frame4;
  std::array<QLineEdit*, 6> Text1{};
  QPushButton *Command36, *Command27, *Command18;
  QFrame* Picture40;
  QLabel* Label1_59;
  QComboBox* Combo9 = nullptr;  // hidden
  QLabel* Label1_58 = nullptr;  // hidden
  QLineEdit* Text13;
  QPushButton* Command21;  // 查询 / 下一个
  // ---- receipt panel ---------------------------------------------------------
  QFrame* Picture4;
  QToolButton* Image4;
  QComboBox *Combo2, *Combo5, *Combo8;
  std::array<QLineEdit*, 5> Text5{};
  QComboBox* Combo11;
  QCheckBox* Check9;
  FlexGrid* MSFlexGrid2;
  QDateEdit *DTPicker1, *DTPicker2;
  QComboBox *Combo1, *Combo6, *Combo7;
  QLabel *Label1_18, *Label1_19, *Label1_25;
  QCheckBox *Check6, *Check2;           // 无需打印票据 / 预开票据
  QPushButton *Command1, *Command10;    // 收款确定 / 扫码收款
  QPushButton* Command17 = nullptr;      // 数据重新推送
  QPushButton* Command22 = nullptr;      // 开票项目设置
  QPushButton* Command3 = nullptr;       // 已开票据查询
  // 票据打印: prints the receipt in the custom layout chosen in Combo2. The
  // printer hands the receipt's book and number back in this button's "Tag"
  // property ("book,number"; empty: nothing printed).
  QPushButton* Command16 = nullptr;
  std::array<QPushButton*, 2> Command15{};  // 增行 / 删行
  QTreeWidget *TreeView3, *TreeView5;   // item picker / all items of the office
  QLineEdit* Text10 = nullptr;           // 定位票据
  QPushButton* Command2 = nullptr;       // 添加其它项目 / 添加项目结束
  QPushButton* Command4 = nullptr;       // 开具其他收费项目票据 / 取消其他收费项目票据
  // ---- other-charges panel, in-grid editor -------------------------------------------
  QFrame* Picture1 = nullptr;
  QPushButton *Command5 = nullptr, *Command6 = nullptr, *Command7 = nullptr;  // 新增 / 删除 / 票据数据保存
  QToolButton* Command8 = nullptr;       // the item button on the item cell
  QLineEdit* Text4 = nullptr;            // the editor laid over a cell
  QCheckBox *Check3 = nullptr, *Check4 = nullptr, *Check8 = nullptr;  // 采用定额发票 / 无付款人关联 / 全电发票销账
  std::array<QRadioButton*, 2> Option2{};  // 全电发票 / 纸质发票
  QRadioButton *Option6 = nullptr, *Option7 = nullptr;  // 普票 / 专票
  QFrame* Picture14 = nullptr;           // 发票代码 / 发票号码 / 下载地址 of the write-off
  std::array<QLineEdit*, 3> Text17{};
  // ---- fixed-value panel ----------------------------------------------------------------
  QFrame* Picture2 = nullptr;
  QToolButton* Image3 = nullptr;
  QComboBox *Combo4 = nullptr, *Combo10 = nullptr;
  QListWidget* List3 = nullptr;
  QCheckBox* Check5 = nullptr;
  QLineEdit *Text6 = nullptr, *Text7 = nullptr, *Text8 = nullptr, *Text9 = nullptr;
  QString Text6_Tag;
  QPushButton* Command9 = nullptr;       // 定额发票销账
  // Hand-offs to windows of other areas: the split dialog of a receivable
  // row, the write-off of an e-invoice issued elsewhere and the e-invoice
  // request. Unset, the split cell does nothing and the e-invoice roads are
  // not offered.
  std::function<void(int row)> 拆分处理;
  void 打开拆分(int row);
  std::function<bool()> 全电发票销账处理, 全电发票处理;
  // Shows the filled tax-control invoice window modally (tests drive it
  // instead).
  std::function<void(ChildWindow*)> 显示增值税发票窗口;
  // ---- invoice-title library ---------------------------------------------------
  QPushButton* Command29 = nullptr;  // 发票抬头库
  QFrame* Picture10 = nullptr;       // the title panel
  QToolButton* Image6 = nullptr;
  std::array<QLabel*, 2> Label8{};
  QLineEdit* Text14 = nullptr;       // keyword
  QListWidget* List2 = nullptr;      // titles; item data: ID
  QString List2_Tag;                 // ID of the title saved last
  QPushButton *Command30 = nullptr, *Command31 = nullptr, *Command32 = nullptr, *Command33 = nullptr,
              *Command34 = nullptr;  // 刷新抬头库 / 确定 / 新增抬头 / 编辑抬头 / 关闭
  QFrame* Picture11 = nullptr;       // the edit panel
  QGroupBox* Frame5 = nullptr;       // its caption is the edit mode
  std::array<QLineEdit*, 7> Text15{};
  std::array<QLabel*, 7> Label4{};
  QPushButton *Command35 = nullptr, *Command37 = nullptr, *Command38 = nullptr;  // 保存 / 删除 / 关闭
  void Command29_Click();
  void Command30_Click();
  void Command31_Click();
  void Command32_Click();
  void Command33_Click();
  void Command34_Click();
  void Command35_Click();
  void Command37_Click();
  void Command38_Click();
  void Image6_Click();
  void Text14_KeyEnter();
  // ---- fully digital e-invoice (front_desk_window_einvoice.cpp) -------------------------
  QFrame* Picture12 = nullptr;  // the 普票 / 专票 choice
  QFrame *Picture13 = nullptr, *Picture15 = nullptr;  // lease period: other charges / daily mode
  QDateEdit *DTPicker3 = nullptr, *DTPicker4 = nullptr, *DTPicker5 = nullptr, *DTPicker6 = nullptr;
  QFrame* Picture16 = nullptr;  // construction service
  std::array<QLineEdit*, 4> Text16{};
  QCheckBox* Check10 = nullptr;  // 跨地（市）标志
  QPushButton *Command39 = nullptr, *Command40 = nullptr;  // 全电票重新请求 / 开票预览
  QString 全电客户ID, 全电票据编号;
  // Shows a filled preview sheet modally (tests read it instead).
  std::function<void(ChildWindow*)> 显示开票预览;
  void buildEInvoice();
  bool 全电发票处理过程();
  bool 全电发票开具(const QString& 票据编号);
  bool 全电发票请求(const QString& 票据编号);
  void 全电发票完成(const QString& 票据编号);
  void Command39_Click();
  // 收款确定's two e-invoice roads: the write-off of an e-invoice issued
  // elsewhere and a fully digital e-invoice for the ticked rows.
  void 日常全电发票销账();
  void 日常全电发票();
  bool 全电发票销账保存();
  void 已收应收移除();
  void 特定约束06处理();
  void 特定约束03处理();
  bool 特定约束06检查();
  bool 特定约束03检查();
  // Going on to the receipt panel: the special panels follow the lines anew.
  void 全电发票面板准备();
  void Command40_Click();
  void 租赁服务开票预览();
  void 建筑服务开票预览();
  // ---- scan-to-pay cover -------------------------------------------------------
  QFrame* Picture7 = nullptr;
  std::array<QLineEdit*, 3> Text12{};   // 条码, 金额, last failed reply (hidden)
  QPushButton* Command19;               // 取消

  // ---- merge panels, the customer's contracts, collection status -----------------------
  QFrame *Picture3 = nullptr, *Picture5 = nullptr;
  QListWidget *List5, *List1;
  QPushButton *Command12, *Command13, *Command14, *Command25, *Command24, *Command23;
  Frm前台收款合同合并* 合同合并 = nullptr;
  QFrame* Picture6 = nullptr;
  QToolButton* Image5;
  QCheckBox* Check7;
  FlexGrid *MSFlexGrid3, *MSFlexGrid4;
  std::array<QLabel*, 4> 图例{};  // 未到期未收, 未到期已收, 到期未收, 到期已收

  // ---- form-level state ------------------------------------------------------
  QString 用户楼域范围;
  int 客户查询位置 = 0;
  qint16 票据行数 = 200;
  qint16 发票最大行数 = 7;
  QString 管理处部门代号;
  bool 中台推送开关 = false;
  bool 日常收费处理中 = false;
  // The receipt whose collected rows were (or are to be) pushed to the
  // middle platform; 数据重新推送 pushes it again.
  QString 推送入库单编号, 推送发票号码;
  QString 所选应收年月;
  // The box 收款后推送 shows when the office does not push; the road that
  // recorded the receipt sets it (empty: "收款处理完成！"), and the push
  // empties it again.
  QString 未推送提示;
  QString 扫码支付接口地址;
  bool 扫码支付等待中 = false;  // one scan payment at a time
  // The office's charge items with their tax settings, and what the last
  // look-up of an item found.
  std::vector<collection::收费项目税控信息> 收费项目税控数组;
  Money 当前税率;
  QString 当前应税科目, 当前税控商品编码, 当前税控项目名称, 当前对应科目, 当前增值税特殊管理, 当前特定约束类型代码,
      当前零税率标识;
  // The fill marker of each tree (the office's list position; empty before
  // the first fill) and the display choice of the contract tree's last fill.
  std::array<QString, 3> 树标记;
  bool 合同树显示座落 = true;

  // ---- handlers ----------------------------------------------------------------
  void Combo3_Click();
  void Option3_Click(int index);
  void Option4_Click();
  void Option5_Click();
  void 显示收款对象树(int kind);
  void TreeView1_NodeClick(QTreeWidgetItem* node);
  void TreeView2_NodeClick(QTreeWidgetItem* node);
  void TreeView4_NodeClick(QTreeWidgetItem* node);
  void 合同应收列表(const QString& 合同编号);
  void 业户应收列表(const QString& 业户ID, const QString& 租赁户ID);
  void 车位应收列表(const QString& ids, const QString& kind);
  void Option1_Click(int index);
  void Check1_Click();
  void MSFlexGrid1_Click();
  void Command21_Click();
  void Text13_Click();
  void Command27_Click();
  void Image4_Click();
  void Command18_Click();
  void Command36_Click();
  void 清空收款对象信息();
  void 换管理处复位();
  // ---- receipt lines, receipt and recording ---------------------------------------
  void 加载收费项目税控信息();
  Money 查找当前税率(const QString& DH);
  // The line builders: keep the lines in step with a tick (true) or untick
  // of a receivable row; false when the line limit refused the tick.
  // 对应行 names the line whose summary follows the ticks (0: none).
  bool 按价开票行处理(int row, bool tick, int& 对应行);
  bool 合并开票行处理(int row, bool tick, int& 对应行);
  void 摘要处理(const QString& 项目, const QString& 金额, int line);
  void 项目摘要处理(const QString& 项目, const QString& 金额, int line);
  void 合计开票行();
  int 确定对应Row(const QString& XM, const QString& DJ, bool 合并) const;
  void Combo2_Click();
  void Check6_Click();
  void Combo5_Click();
  void Combo1_Click();
  void Command15_Click(int index);
  void 加载票据簿();
  void 加载可用票据号();
  void Command1_Click();
  // The checks a collection passes before it is recorded or printed.
  bool 收款前检查();
  void Command16_Click();
  // The VAT road of 票据打印: hands the invoice to the tax-control window and
  // records the collection on the invoice it reports.
  void 增值税发票打印();
  // The payer a receipt is linked to, by payer kind, unless Check4
  // "开具无付款人关联信息票据" is ticked; 无 when no payer is chosen.
  void 付款人关联(collection::付款人种类* kind, QString* id) const;
  void 清除已收应收行();
  // After a printed receipt: the payer's open receivables are read again from
  // the node selected in the payer kind's tree; with none the panel closes.
  void 重读付款人应收();
  // How the road that recorded the receipt tells the outcome. 收款确定 (a
  // receipt recorded without printing, a fully digital e-invoice): the
  // push's outcome, a line break, "收款处理完成！"; a failed push disables
  // 收款确定 until the payment method or receipt type is chosen again.
  // 票据打印 (a printed receipt or invoice): "收款处理完成！" first.
  // 自定义票据 (a custom receipt printed): as 票据打印 when the rows are
  // pushed; nothing is said when they are not.
  enum class 推送提示方式 { 收款确定, 票据打印, 自定义票据 };
  // After a receipt was recorded: keeps its book and number as the push keys
  // and, when the office pushes and the payer is not a parking customer,
  // pushes the collected rows; tells the cashier and sets 数据重新推送.
  void 收款后推送(const QString& 入库单编号, const QString& 发票号码,
                  推送提示方式 方式 = 推送提示方式::收款确定);
  void Command17_Click();
  // The tax-item settings of the office, then the lines' tax data again.
  void Command22_Click();
  void Command3_Click();
  void Option2_Click(int index);
  void Combo11_Click();
  void 收款后复位();
  // ---- other charges -----------------------------------------------------------------
  bool 其他收费模式() const;
  void Command4_Click();
  void Command5_Click();
  void Command6_Click();
  void Command8_Click();
  void TreeView3_NodeClick(QTreeWidgetItem* node);
  void Command2_Click();
  void MSFlexGrid2_Click();
  void 打开编辑框();
  void Text4_KeyEnter();
  // Leaving a total box: 价税合计 holding text that is no number is said so
  // and emptied (an empty box passes); the other boxes are not looked at.
  void Text1_LostFocus(int index);
  // How the current free line's figures follow an edit: a typed quantity or
  // price sets 金额 to their product and works tax and net amount from the
  // net unit price; a chosen item does the same with its own four-decimal
  // rate and leaves 金额; a typed 金额 keeps its value and takes the tax it
  // holds. The receipt totals follow each.
  enum class 行重算 { 数量单价, 选定项目, 金额 };
  void 重算当前行(行重算 how, std::optional<Money> 行税率 = std::nullopt);
  bool 票据保存();
  void 纸质发票复位();
  void Command7_Click();
  void 复位为日常模式(const std::optional<QString>& totals = std::nullopt);
  void Check3_Click();
  void Check8_Click();
  // ---- fixed-value receipts and the locator ------------------------------------------------
  void 加载定额票据簿();
  void Combo4_Click();
  void Check5_Click();
  void Text7_Change();
  void Command9_Click();
  void Image3_Click();
  void Text10_KeyEnter();
  // The collection as the window shows it; false (after its message) when
  // a ticked row has no receipt line or a line no ticked row.
  // What the receipt records. `leadingNumbers`: every number cell of a line
  // counts by its leading number, an empty one as 0 (the receipt recorded
  // without printing); otherwise an empty quantity, price or amount is none.
  bool 收款记录内容(collection::收款记录* out, bool leadingNumbers = false);
  bool 不记录票据信息Sql(collection::收款记录* out);
  bool 税控发票最终处理(const collection::收款记录& c);
  void 增值税计算(int row);
  bool 处理WYZJ数据(collection::收款记录* out);
  bool 票据打印前准备(collection::收款记录* out);
  bool 收款条件检查();
  void 其他收费记录内容(collection::收款记录* out);
  void 收款面板内容(collection::收款记录* out) const;
  void 付款人面板内容(collection::收款记录* out) const;
  void 其他收费票据已打印();
  // Records the collection; on a refusal says why (refreshing the free numbers
  // when the number was taken) and answers false.
  bool 提交收款(const collection::收款记录& c);
  void Command10_Click();
  void 提交扫码支付(const QString& code);
  void 支付成功(const QString& 内容, const QString& 管理处代号, const QString& 支付种类);
  void Command19_Click();
  // ---- several payers on one collection ----------------------------------------------
  void Command11_Click();
  void Command222_Click();
  void Command12_Click();
  void Command13_Click();
  void Command14_Click();
  void Command26_Click();
  void Command25_Click();
  void Command24_Click();
  void Command23_Click();
  // While a merge panel is shown, a click in a payer tree adds the payer to
  // its list (true) instead of listing the payer's rows.
  void 合并列表加业户(const QString& text, qint64 id);
  void 合并列表加车位(qint64 id);
  void 合并列表加合同(QTreeWidgetItem* node);
  bool 显示客户合同(const QString& 状态分组);
  // ---- collection status --------------------------------------------------------------
  void Command20_Click();
  void Image5_Click();
  void Check7_Click();
  void MSFlexGrid3_Click();
  void MSFlexGrid4_Click();

  // A row of MSFlexGrid1 is ticked.
  bool 已勾选(int row) const;
  // The tree of a payer kind (1 owners, 2 parking, 3 contracts).
  QTreeWidget* 收款对象树(int kind) const;
  // The nodes of a tree in the order they were added (the payer search walks them).
  const std::vector<QTreeWidgetItem*>& 节点顺序(QTreeWidget* tree) const;
  // The chosen office's code ("" when none).
  QString 选定管理处() const;
  // The picture at a position of the window's picture list, which the trees
  // share.
  static QIcon 节点图片(int position);

 protected:
  friend class Frm前台收款合同合并;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildUi();
  QFrame* buildReceiptPanel();
  QFrame* buildScanPanel();
  void buildTitlePanel();
  // Fills List2 from the library and selects the entry the open or refresh
  // asks for; false when the library is empty.
  bool 加载抬头列表(bool refresh);
  void 显示编辑面板(const QString& mode);
  void buildOtherCharges(QFrame* receiptPanel);
  void connectOtherCharges();
  void connectCollection();
  void 加载管理处列表();
  void 追加授权管理处();
  void 获取扫码支付接口设置();
  void 票据类型刷新();
  void 收款方式列表刷新();
  void 开票人员刷新();
  int 新开票行(int row);
  int 所在开票行(int row, bool merged) const;
  void 删除开票行(int line);
  QStringList 勾选月份(const QString& item, const QString* amount) const;
  void 填充树(QTreeWidget* tree, const std::vector<collection::树节点>& nodes);
  void 添加节点(QTreeWidget* tree, const std::vector<collection::树节点>& nodes, QStringList* duplicates);
  void 点击复位(int tree);
  void 高亮(QTreeWidget* tree);
  void 列出应收(collection::应收种类 kind, const QStringList& payer);
  // How a list shades its rows: due rows; item groups where an empty item
  // starts no group; item bands that flip wherever an item differs from the
  // row above (the first row compared with an empty item).
  enum class 底色 { 到期, 项目分组, 项目带 };
  void 追加应收行(const std::vector<collection::应收行>& rows, 底色 shading, int firstWide, int margin,
                  bool asStored = false);
  QFrame* buildMergePanel(const QString& name, const QString& title, QListWidget** list, QPushButton** ok,
                          QPushButton** remove, QPushButton** quit);
  QFrame* buildStatusPanel();
  void connectMerge();
  void 合计勾选();
  void 清除勾选结果();
  void 放置收据面板();
  int 当前种类() const;

  std::array<std::vector<QTreeWidgetItem*>, 3> 节点顺序_;
  std::array<QHash<QString, QTreeWidgetItem*>, 3> 节点表_;
  // The payer the last click of the owners' tree chose: an owner ("@") or a
  // lessee ("#") and its id.
  QChar 业户节点类别_;
  QString 业户节点ID_;
  property::管理处定位器* 定位器 = nullptr;
};
