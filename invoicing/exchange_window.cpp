/*
 * Builds the window that swaps issued receipts for one new invoice, and runs its search panel,
 * customer picker, lists and resizing. buildUi creates and connects the controls, Form_Load then
 * fills the type and office lists, and choosing an office reads its tax settings into 收费项目税控数组.
 * For the new invoice, control passes from type to book to number, through Combo2_Click,
 * Combo3_Click and List1_Click, with the row ID of the number kept in Text3_Tag. The picker's tree
 * nodes carry text keys that TreeView2_NodeClick takes apart. Resizing starts at 布置 and runs down
 * through the panels, each step relying on positions set before it.
 */
#include "invoicing/exchange_window.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QPalette>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QIcon>
#include <QStyle>
#include <QVBoxLayout>

#include "common/session.h"
#include "property/property_common.h"
#include "toolkit/db/database.h"
#include "toolkit/db/dialect.h"
#include "toolkit/settings/settings.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/twips.h"
#include "toolkit/ui/wait_cursor.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/ui/list_click.h"
#include "toolkit/ui/node_click.h"
#include "toolkit/clock/clock.h"

using namespace exchange;

namespace {

const QString CRLF = QStringLiteral("\r\n");

// The text before the first space, or the whole text when there is no space. It undoes the "code
// name" entries built for the type and office lists: "01 收据" gives "01". A code that itself held a
// space would be cut short.
QString 前段(const QString& s) { return s.section(' ', 0, 0); }

using twips::px;

// The window's design, in twips: the client area above the status bar, the
// lower panel's height, the settings area's width, the receipt tree's width
// and where the receipt fields and the exchange list begin.
constexpr int kDesignWidth = 18960;
// The status bar takes 330 of the 10950, so 10620 remain: the lower panel gets 3450, a gap 60 and
// the upper panel 7110.
constexpr int kDesignHeight = 10950 - 330;
constexpr int kLowerHeight = 3450;
constexpr int kSettingsWidth = 6300;
constexpr int kTreeWidth = 4515;
constexpr int kFieldsLeft = 4860;
constexpr int kListTop = 3780;
constexpr int kBoxHeight = 360;
// The least inner size: every control of a fixed place in view, and the
// exchange list with its heading and two rows; the window scrolls below it.
constexpr int kLeastWidth = 18000;
// Comes to 8730: both panels' gap and fixed parts, then within the exchange list 450 above its
// grid and 900 for the grid rows, and the 45 that Picture5_Resize and Picture3_Resize each leave
// at the bottom.
constexpr int kLeastHeight = kLowerHeight + 60 + kListTop + 450 + 900 + 45 + 45;

// A control at a design position (twips), at its own size where the design
// gives none.
void 摆放(QWidget* w, int left, int top, int width = -1, int height = -1) {
  // The hint is taken at the moment of the call, so text and font must be set first; a label given
  // a larger font afterwards would be cut off. Width and height fall back to the hint
  // independently.
  const QSize hint = w->sizeHint();
  w->setGeometry(px(left), px(top), width < 0 ? hint.width() : px(width), height < 0 ? hint.height() : px(height));
}

// A plain coloured area (a band or bar of the design).
QFrame* 色块(QWidget* parent, const QString& name, const char* colour) {
  auto* f = named<QFrame>(parent, name);
  // Without this the palette's Window colour would not be painted, since a child widget leaves its
  // background to its parent by default.
  f->setAutoFillBackground(true);
  QPalette pal = f->palette();
  pal.setColor(QPalette::Window, QColor(colour));
  f->setPalette(pal);
  return f;
}

// Runs a step whenever a widget changes its size.
class 尺寸跟随 : public QObject {
 public:
  // The watched widget is also the parent, so the filter needs no other owner and goes away with
  // it. The step must stay callable for as long as that widget lives.
  尺寸跟随(QWidget* w, std::function<void()> step) : QObject(w), step_(std::move(step)) { w->installEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Resize) step_();
    // Hands on the base class's false, so the event still reaches the widget; returning true would
    // swallow its resize handling.
    return QObject::eventFilter(o, e);
  }

 private:
  std::function<void()> step_;
};

// Creates a caption named by its number, for example Label1(32). The numbers identify controls and
// follow no screen order.
QLabel* label(QWidget* p, int index, const QString& text) {
  return named<QLabel>(p, QString("Label1(%1)").arg(index), text);
}

}  // namespace

// buildUi must come before the resize, because resizing the body runs 布置, which uses nearly all
// the panels through plain pointers. The path of the default type file is set here and read later
// in Form_Load.
frm内部凭证换税控发票处理::frm内部凭证换税控发票处理() : ChildWindow(k内部凭证换票窗口) {
  setCaption("内部凭证换税控发票处理");
  buildUi();
  addStatusBarPanels({"操作员", "{姓名}", "部门", "{部门}", "岗位", "{岗位}", "", "{日期}", "{时间}"});
  默认类型文件 = settings::dataPath("ZPDYPJLX.INI");
  // The window opens at its design size, 18960 × 10950 twips.
  resize(px(18960), px(10950));
}

// Creates the controls, sets their starting state and then connects them, so nothing done while
// building reaches a handler. Creation order matters too: among siblings a later widget lies on
// top, which is why several are raised or lowered explicitly.
void frm内部凭证换税控发票处理::buildUi() {
  // Every control stands where the window's design puts it, in twips; the
  // panels follow the window's size by their resize steps (布置).
  QWidget* b = body();
  b->setMinimumSize(px(kLeastWidth), px(kLeastHeight));

  // ---- upper panel: search, found receipts, the receipt on display, the exchange list
  Picture3 = named<QWidget>(b, "Picture3");
  Picture3->setGeometry(0, 0, px(kDesignWidth), px(kDesignHeight - kLowerHeight - 60));
  Shape1_1 = 色块(Picture3, "Shape1(1)", "#c8e0f8");
  摆放(Shape1_1, 0, 0, kDesignWidth, 510);
  Shape1_0 = 色块(Picture3, "Shape1(0)", "#c8e0f8");
  摆放(Shape1_0, 4710, 0, 60, kDesignHeight - kLowerHeight - 60);
  auto* title = label(Picture3, 32, "票据调换处理");
  QFont tf = title->font();
  tf.setPointSize(12);
  title->setFont(tf);
  摆放(title, 150, 75);
  Command12 = named<QPushButton>(Picture3, "Command12", "票据检索");
  摆放(Command12, 2400, 75, 1200, 360);
  Command6 = named<QPushButton>(Picture3, "Command6", "退出");
  摆放(Command6, kDesignWidth - 1000 - 180, 75, 1000, 360);
  // search panel
  Picture2 = named<QFrame>(Picture3, "Picture2");
  负票图片.建立(Picture2);
  Picture2->setFrameShape(QFrame::Box);
  Picture2->setAutoFillBackground(true);
  {
    auto* g = new QGridLayout(Picture2);
    g->addWidget(label(Picture2, 20, "票据检索"), 0, 0, 1, 3);
    Image3 = named<QPushButton>(Picture2, "Image3", "×");
    Image3->setFlat(true);
    g->addWidget(Image3, 0, 3, Qt::AlignRight);
    Combo1 = named<QComboBox>(Picture2, "Combo1");
    DTPicker1 = named<QDateEdit>(Picture2, "DTPicker1");
    DTPicker2 = named<QDateEdit>(Picture2, "DTPicker2");
    for (QDateEdit* d : {DTPicker1, DTPicker2}) d->setCalendarPopup(true), d->setDisplayFormat("yyyy-MM-dd");
    g->addWidget(label(Picture2, 21, "票据类型"), 1, 0), g->addWidget(Combo1, 1, 1, 1, 3);
    g->addWidget(label(Picture2, 0, "日期范围"), 2, 0), g->addWidget(DTPicker1, 2, 1);
    g->addWidget(label(Picture2, 22, "至"), 2, 2), g->addWidget(DTPicker2, 2, 3);
    auto* note = label(Picture2, 6, "以下选项非必选项");
    note->setStyleSheet("color: blue");
    g->addWidget(note, 3, 0, 1, 4);
    const char* options[4] = {"按票据台头查询（可模糊查询）", "按客户查询", "按车主查询", "按车位产权人查询（可模糊查询）"};
    const std::pair<int, const char*> caps[4] = {{2, "付款人"}, {23, "业户"}, {24, "选项"}, {25, "产权人"}};
    for (int i = 0; i < 4; ++i) {
      Option1[size_t(i)] = named<QRadioButton>(Picture2, QString("Option1(%1)").arg(i), options[i]);
      // Radio buttons with one parent are exclusive by default in Qt, and the checked one could
      // then not be cleared. Switched off here, so that Command12_Click can clear all four; the
      // toggled handler further down keeps at most one checked.
      Option1[size_t(i)]->setAutoExclusive(false);
      Text1[size_t(i)] = named<QLineEdit>(Picture2, QString("Text1(%1)").arg(i));
    }
    // Filled by Command14_Click from the picker, together with Text1_Tag[1], which holds the
    // contract number. Typing here would let text and tag drift apart.
    Text1[1]->setReadOnly(true);
    Combo4 = named<QComboBox>(Picture2, "Combo4");
    Combo4->setEditable(true);
    Combo4->setEditText("Combo4");
    Command10 = named<QPushButton>(Picture2, "Command10", "…");
    // Rows 0 to 3 hold heading, type, dates and note. Each option then takes two rows, the button
    // and its field below, so the four fill rows 4 to 11 and the search and cancel buttons land in
    // row 12.
    int r = 4;
    for (int i = 0; i < 4; ++i) {
      g->addWidget(Option1[size_t(i)], r++, 0, 1, 4);
      g->addWidget(label(Picture2, caps[i].first, caps[i].second), r, 0);
      if (i == 1) {
        auto* h = new QHBoxLayout;
        h->addWidget(Text1[1], 1);
        h->addWidget(Command10);
        g->addLayout(h, r, 1, 1, 3);
      } else if (i == 2) {
        g->addWidget(Combo4, r, 1);
        g->addWidget(Text1[2], r, 2, 1, 2);
      } else {
        g->addWidget(Text1[size_t(i)], r, 1, 1, 3);
      }
      ++r;
    }
    Command1 = named<QPushButton>(Picture2, "Command1", "检索");
    Command11 = named<QPushButton>(Picture2, "Command11", "取消");
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    h->addWidget(Command1);
    h->addWidget(Command11);
    g->addLayout(h, r, 0, 1, 4);
  }
  Picture2->hide();

  // customer picker
  Picture6 = named<QFrame>(Picture3, "Picture6");
  Picture6->setFrameShape(QFrame::Box);
  Picture6->setAutoFillBackground(true);
  {
    auto* v = new QVBoxLayout(Picture6);
    auto* head = new QHBoxLayout;
    head->addWidget(label(Picture6, 33, "客户选择"), 1);
    Image4 = named<QPushButton>(Picture6, "Image4", "×");
    Image4->setFlat(true);
    head->addWidget(Image4);
    v->addLayout(head);
    auto* h = new QHBoxLayout;
    h->addWidget(label(Picture6, 34, "管理项目"));
    Combo5 = named<QComboBox>(Picture6, "Combo5");
    // Editable, as the search panel's Combo4: a typed text adds no office.
    Combo5->setEditable(true);
    Combo5->setInsertPolicy(QComboBox::NoInsert);
    h->addWidget(Combo5, 1);
    v->addLayout(h);
    TreeView2 = named<QTreeWidget>(Picture6, "TreeView2");
    TreeView2->setHeaderHidden(true);
    TreeView2->setMinimumHeight(200);
    v->addWidget(TreeView2, 1);
    Label1_35 = label(Picture6, 35, "请选择业户");
    Label1_35->setStyleSheet("color: blue");
    v->addWidget(Label1_35);
    Command14 = named<QPushButton>(Picture6, "Command14", "确定");
    Command13 = named<QPushButton>(Picture6, "Command13", "取消");
    auto* k = new QHBoxLayout;
    k->addStretch(1);
    k->addWidget(Command14);
    k->addWidget(Command13);
    v->addLayout(k);
  }
  Picture6->hide();
  // Both panels float over the receipt list at their own size (see 弹出面板).

  // The found receipts, with the button that widens their tree.
  摆放(label(Picture3, 1, "票据列表"), 150, 615);
  // The orange rectangle behind it.
  Shape3 = 色块(Picture3, "Shape3", "#e08020");
  摆放(Shape3, 3750, 585, 840, 300);
  Label2 = named<QLabel>(Picture3, "Label2", "展开");
  Label2->setStyleSheet("color: white");
  Label2->setAlignment(Qt::AlignCenter);
  摆放(Label2, 3750, 585, 840, 300);
  TreeView1 = named<QTreeWidget>(Picture3, "TreeView1");
  TreeView1->setHeaderHidden(true);
  摆放(TreeView1, 120, 930, kTreeWidth, 3000);

  // The receipt on display: its type, book, number and date, its buyer.
  const std::pair<int, const char*> caps[8] = {{12, "票据类型"}, {13, "入库单"}, {3, "编号"},   {36, "开票日期"},
                                               {26, "付款人"},   {27, "企业税号"}, {28, "地址电话"}, {29, "银行账号"}};
  // Boxes 0 to 7 are the receipt's fields in the order of the captions above, and 8 to 10 its
  // totals.
  for (int i = 0; i < 11; ++i) {
    Text2[size_t(i)] = named<QLineEdit>(Picture3, QString("Text2(%1)").arg(i));
    Text2[size_t(i)]->setReadOnly(true);
  }
  for (int i = 0; i < 8; ++i) {
    // Two rows of four: box 5 gets left 4860 + 1 * 3300 = 8160 and top 600 + 1 * 420 = 1020.
    const int left = kFieldsLeft + (i % 4) * 3300, top = 600 + (i / 4) * 420;
    摆放(label(Picture3, caps[i].first, caps[i].second), left, top + 45, 840);
    摆放(Text2[size_t(i)], left + 870, top, 2310, kBoxHeight);
  }
  MSFlexGrid1 = named<FlexGrid>(Picture3, "MSFlexGrid1");
  摆放(MSFlexGrid1, kFieldsLeft, 1440, kDesignWidth - kFieldsLeft - 90, 1770);
  Command3 = named<QPushButton>(Picture3, "Command3", "↓   添加至换票列表中");
  摆放(Command3, kFieldsLeft, 3285, 2400, 360);
  // Each entry pairs a box index with its caption. On screen the order is boxes 8, 10, 9, so the
  // income total stands between the other two and an index does not tell the position.
  const std::pair<int, std::pair<int, const char*>> tot[3] = {{8, {11, "价税合计"}}, {10, {31, "收入合计"}}, {9, {19, "税额合计"}}};
  for (int i = 0; i < 3; ++i) {
    const auto& [box, cap] = tot[i];
    const int left = 9300 + i * 2940;
    摆放(label(Picture3, cap.first, cap.second), left, 3330, 840);
    Text2[size_t(box)]->setAlignment(Qt::AlignRight);
    摆放(Text2[size_t(box)], left + 870, 3285, 1860, kBoxHeight);
  }

  // The exchange list.
  Picture5 = named<QWidget>(Picture3, "Picture5");
  // The #Picture5 selector confines the colour to this panel; a bare background rule would pass on
  // to the labels and buttons inside it.
  Picture5->setStyleSheet("#Picture5 { background: #ffffe0 }");
  Picture5->setAttribute(Qt::WA_StyledBackground);
  摆放(Picture5, kFieldsLeft, kListTop, kDesignWidth - kFieldsLeft - 45, 3000);
  摆放(label(Picture5, 9, "换票票据列表"), 90, 90);
  Check3 = named<QCheckBox>(Picture5, "Check3", "按收费项目合并");
  摆放(Check3, 2100, 60);
  Command2 = named<QPushButton>(Picture5, "Command2", "移除票据");
  摆放(Command2, 4500, 30, 1200, 360);
  Command4 = named<QPushButton>(Picture5, "Command4", "移除全部票据");
  摆放(Command4, 5850, 30, 1500, 360);
  MSFlexGrid2 = named<FlexGrid>(Picture5, "MSFlexGrid2");
  摆放(MSFlexGrid2, 90, 450, 9000, 2500);
  Text8 = named<QLineEdit>(Picture5, "Text8");
  Command8 = named<QPushButton>(Picture5, "Command8", "▼");
  Command9 = named<QPushButton>(Picture5, "Command9", "▼");
  List2 = named<QListWidget>(Picture5, "List2");
  List3 = named<QListWidget>(Picture5, "List3");
  // The cell editor, its two buttons and two lists float over the grid. They are created after it
  // in the same parent, so they appear above it when shown.
  for (QWidget* w : std::initializer_list<QWidget*>{Text8, Command8, Command9, List2, List3}) w->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{Shape1_0, Shape1_1}) w->lower();
  // The receipt fields and grids were created after these two panels and would cover them. The
  // picker is raised last because it opens over the search panel.
  Picture2->raise();
  Picture6->raise();

  // ---- lower panel: the new invoice
  Picture1 = named<QWidget>(b, "Picture1");
  Picture1->setGeometry(0, px(kDesignHeight - kLowerHeight), px(kDesignWidth), px(kLowerHeight));
  auto* newTitle = label(Picture1, 17, "新票据信息");
  newTitle->setStyleSheet("color: darkred; font-weight: bold");
  摆放(newTitle, 150, 45);
  Picture4 = named<QWidget>(Picture1, "Picture4");
  摆放(Picture4, 0, 345, kDesignWidth - kSettingsWidth - 60 - 45, kLowerHeight - 345);
  // Boxes 0 to 3 are the buyer, 4 the remark, and 5 to 7 the read-only totals.
  for (int i = 0; i < 8; ++i) Text7[size_t(i)] = named<QLineEdit>(Picture4, QString("Text7(%1)").arg(i));
  // The buyer boxes take as much as the receipt's columns hold.
  Text7[0]->setMaxLength(200);
  Text7[1]->setMaxLength(50);
  Text7[2]->setMaxLength(200);
  Text7[3]->setMaxLength(200);
  Text7[4]->setMaxLength(230);
  const std::pair<int, const char*> buyer[4] = {{16, "付款人"}, {8, "企业税号"}, {18, "地址电话"}, {30, "银行账号"}};
  for (int i = 0; i < 4; ++i) {
    const int left = (i % 2) * 5670 + 60, top = (i / 2) * 420;
    摆放(label(Picture4, buyer[i].first, buyer[i].second), left, top + 45, 840);
    摆放(Text7[size_t(i)], left + 870, top, 4740, kBoxHeight);
  }
  MSFlexGrid3 = named<FlexGrid>(Picture4, "MSFlexGrid3");
  摆放(MSFlexGrid3, 60, 840, 11280, 1800);
  摆放(label(Picture4, 39, "备注"), 60, 2745, 840);
  摆放(Text7[4], 930, 2700, 2760, kBoxHeight);
  // As with the displayed receipt, the screen order 5, 7, 6 differs from the index order.
  const std::pair<int, std::pair<int, const char*>> nt[3] = {{5, {37, "价税合计"}}, {7, {40, "收入合计"}}, {6, {38, "税额合计"}}};
  for (int i = 0; i < 3; ++i) {
    const auto& [box, cap] = nt[i];
    const int left = 3780 + i * 2610;
    摆放(label(Picture4, cap.first, cap.second), left, 2745, 840);
    Text7[size_t(box)]->setAlignment(Qt::AlignRight);
    Text7[size_t(box)]->setReadOnly(true);
    摆放(Text7[size_t(box)], left + 870, 2700, 1650, kBoxHeight);
  }

  // The new invoice's settings, at the right of the lower panel.
  Picture7 = named<QWidget>(Picture1, "Picture7");
  // Left edge 18960 - 6300 - 60 = 12600, while Picture4 ends at 12555. The gaps of 45 and 60 are
  // the ones Picture1_Resize keeps when the window changes, so change both places together.
  摆放(Picture7, kDesignWidth - kSettingsWidth - 60, 345, kSettingsWidth, kLowerHeight - 345);
  Combo6 = named<QComboBox>(Picture7, "Combo6");
  Combo2 = named<QComboBox>(Picture7, "Combo2");
  Combo3 = named<QComboBox>(Picture7, "Combo3");
  const std::pair<int, const char*> settingsCaps[3] = {{10, "税率标准"}, {14, "票据类型"}, {15, "入库单"}};
  QComboBox* const settingsBoxes[3] = {Combo6, Combo2, Combo3};
  for (int i = 0; i < 3; ++i) {
    摆放(label(Picture7, settingsCaps[i].first, settingsCaps[i].second), 60, i * 420 + 45, 840);
    摆放(settingsBoxes[i], 930, i * 420, kSettingsWidth - 930 - 60, kBoxHeight);
  }
  摆放(label(Picture7, 4, "发票编号"), 60, 1305, 840);
  Text3 = named<QLineEdit>(Picture7, "Text3");
  Text3->setReadOnly(true);
  摆放(Text3, 930, 1260, 2430, kBoxHeight);
  Command7 = named<QPushButton>(Picture7, "Command7", "▼");
  摆放(Command7, 3360, 1260, 360, kBoxHeight);
  // The free numbers drop down under the number.
  List1 = named<QListWidget>(Picture7, "List1");
  // As wide as the number box and its button together, 2430 + 360 = 2790, starting directly below
  // them at 1620. It covers the date row while open, hence the raise once the other controls
  // exist.
  摆放(List1, 930, 1260 + kBoxHeight, 2790, 1455);
  List1->hide();
  Check1 = named<QCheckBox>(Picture7, "Check1", "不打印票据");
  Check1->setStyleSheet("color: red");
  摆放(Check1, 3930, 1275, -1, 345);
  摆放(label(Picture7, 5, "开票日期"), 60, 1725, 840);
  DTPicker3 = named<QDateEdit>(Picture7, "DTPicker3");
  DTPicker3->setCalendarPopup(true);
  DTPicker3->setDisplayFormat("yyyy-MM-dd");
  摆放(DTPicker3, 930, 1680, 2430, kBoxHeight);
  Command5 = named<QPushButton>(Picture7, "Command5", "换票确定");
  QFont bf = Command5->font();
  bf.setBold(true);
  Command5->setFont(bf);
  摆放(Command5, 3930, 1680, 1800, 420);
  auto* notice = label(Picture7, 7,
                       "一张内部收据只能换税控发票一次。且换票后，信息就不能修改，所以在换票确定前，认真核对数据。");
  notice->setWordWrap(true);
  notice->setStyleSheet("color: blue");
  摆放(notice, 60, 2160, kSettingsWidth - 120, 900);
  List1->raise();

  // These wait for a condition: Check1_Click enables the book and number choice, and
  // TreeView2_NodeClick enables Command14 once a contract is selected.
  for (QWidget* w : std::initializer_list<QWidget*>{Command3, Command2, Command4, Command5, Command7, Command14, Combo3})
    w->setEnabled(false);

  // One search mode at most; none chosen is allowed.
  for (size_t i = 0; i < Option1.size(); ++i)
    on(Option1[i], &QRadioButton::toggled, this, [this, i](bool checked) {
      // Clearing the other buttons fires their own toggled signals with false, which stop here, so
      // the handlers do not set each other off in a loop.
      if (!checked) return;
      for (size_t j = 0; j < Option1.size(); ++j)
        if (j != i) Option1[j]->setChecked(false);
    });
  on(Command6, &QPushButton::clicked, this, [this](bool) { closeWindow(); });
  on(Command12, &QPushButton::clicked, this, [this](bool) { Command12_Click(); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  // The picker lies over the search panel, so it has to close along with it; otherwise it would
  // stay open with nothing beneath it.
  on(Command11, &QPushButton::clicked, this, [this](bool) { Picture2->hide(), Picture6->hide(); });
  on(Command10, &QPushButton::clicked, this, [this](bool) { Command10_Click(); });
  on(Command13, &QPushButton::clicked, this, [this](bool) { Picture6->hide(); });
  on(Image3, &QPushButton::clicked, this, [this](bool) { Picture2->hide(), Picture6->hide(); });
  on(Image4, &QPushButton::clicked, this, [this](bool) { Picture6->hide(); });
  on(Command14, &QPushButton::clicked, this, [this](bool) { Command14_Click(); });
  onComboClick(Combo5, this, [this] { Combo5_Click(); });
  onNodeClick(TreeView2, this, [this](QTreeWidgetItem* n) { TreeView2_NodeClick(n); });
  onNodeClick(TreeView1, this, [this](QTreeWidgetItem* n) { TreeView1_NodeClick(n); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command4, &QPushButton::clicked, this, [this](bool) { Command4_Click(); });
  on(Command5, &QPushButton::clicked, this, [this](bool) { Command5_Click(); });
  on(Check1, &QCheckBox::toggled, this, [this](bool) { Check1_Click(); });
  onComboClick(Combo6, this, [this] { Combo6_Click(); });
  onComboClick(Combo2, this, [this] { Combo2_Click(); });
  onComboClick(Combo3, this, [this] { Combo3_Click(); });
  on(Command7, &QPushButton::clicked, this, [this](bool) { List1->setVisible(List1->isHidden()), List1->raise(); });
  // The lists' Click: a click on an entry (the current one too) or a move
  // with the keys; emptying a list chooses nothing.
  onListClick(List1, this, [this] {
    if (List1->currentRow() >= 0) List1_Click();
  });
  onListClick(List2, this, [this] {
    if (List2->currentRow() >= 0) List2_Click();
  });
  onListClick(List3, this, [this] {
    if (List3->currentRow() >= 0) List3_Click();
  });
  on(MSFlexGrid2, &FlexGrid::Click, this, [this] { MSFlexGrid2_Click(); });
  MSFlexGrid2->setSpaceTicks(7);
  // The editor is placed over one cell and does not move with the grid's contents; after a scroll
  // it would cover a different cell, so it is hidden.
  for (QScrollBar* bar : {MSFlexGrid2->verticalScrollBar(), MSFlexGrid2->horizontalScrollBar()})
    on(bar, &QScrollBar::valueChanged, this, [this](int) { 隐藏编辑框(); });
  on(Text8, &QLineEdit::textChanged, this, [this](const QString& s) {
    // Typing goes straight into the cell at the current row and 编辑列_. While the box is hidden its
    // text can be changed without touching the grid, and row 0, the heading, is never written.
    if (!Text8->isHidden() && MSFlexGrid2->Row() > 0) MSFlexGrid2->setTextMatrix(MSFlexGrid2->Row(), 编辑列_, s);
  });
  // The book list keeps its own size, its right edge under the editor's; the
  // number list takes the editor's width and keeps its height.
  List2->resize(160, 120);
  List3->resize(List3->width(), 120);
  auto drop = [this](QListWidget* list, bool rightAligned) {
    const QRect r = Text8->geometry();
    if (!rightAligned) list->resize(r.width(), list->height());
    // QRect::right() is left + width - 1, hence the + 1. An editor at 100 with width 80 has right
    // 179; a list of width 160 starts at 179 - 160 + 1 = 20 and so also ends at 179.
    list->move(rightAligned ? r.right() - list->width() + 1 : r.left(), r.bottom() + 1);
    list->setVisible(list->isHidden());
    list->raise();
  };
  on(Command8, &QPushButton::clicked, this, [this, drop](bool) { drop(List2, true); });
  on(Command9, &QPushButton::clicked, this, [this, drop](bool) { drop(List3, false); });
  Label2->setCursor(Qt::PointingHandCursor);
  // A QLabel has no clicked signal, so its text is written as a link and the link's activation
  // stands in for the click.
  on(Label2, &QLabel::linkActivated, this, [this](const QString&) { Label2_Click(); });
  Label2->setText("<a style='color:white;text-decoration:none' href='#'>展开</a>");
  // Installed last because 布置 works on the panels, grids and buttons created above. The body
  // widget owns the filter.
  new 尺寸跟随(b, [this] { 布置(); });
}

// ---- start-up ----------------------------------------------------------------------------------

void frm内部凭证换税控发票处理::Form_Load() {
  // Columns are split by "|", and a leading ^, < or > centres, left-aligns or right-aligns. The
  // empty pieces at the end create extra columns without heading: three here, five in each of the
  // other two grids. Code elsewhere addresses columns by number, so inserting one shifts them all.
  MSFlexGrid1->setFormatString(
      "^序 |<项  目                 |<摘  要                                      |^单位|>数量 |>单价   |>金额      |>税率 "
      "|>税额   |<对应科目     |<应税科目  |||");
  MSFlexGrid2->setFormatString(
      "序  |<入库单编号 |<票据编号  |<付款人                            |<开票日期      |>金额      |>税额   "
      "|^负票红冲|<负票入库单         |<负票号码            |||||");
  MSFlexGrid3->setFormatString(
      "^序  |<项  目               |<摘  要                                |^单位|>数量  |>单价   |>金额       |>税率 "
      "|>税额     |<对应科目        |<应税科目      |||||");
  // The second value is the number of trailing columns to hide and must match the empty pieces in
  // the format string. The third grid has 16 columns, so 11 to 15 get width 0; they still carry
  // data, such as the tax-control codes 增值税计算 writes to 12 and 13.
  for (auto [grid, hidden] : {std::pair{MSFlexGrid1, 3}, std::pair{MSFlexGrid2, 5}, std::pair{MSFlexGrid3, 5}}) {
    grid->setRows(1);
    for (int c = 0; c < grid->Cols(); ++c) grid->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
    for (int c = grid->Cols() - hidden; c < grid->Cols(); ++c) grid->setColWidth(c, 0);
  }
  const QDate today = Clock::today();
  DTPicker1->setDate(today.addMonths(-1));
  DTPicker2->setDate(today);
  DTPicker3->setDate(today);
  Combo4->addItems({"按车牌号", "按车主姓名"});
  Combo4->setCurrentIndex(-1);
  Combo4->setEditText("Combo4");

  WaitCursor wait;
  try {
    // A combo box that is not editable selects its first entry as soon as it is added. The block
    // keeps that from acting as a choice of type while the lists are half filled; the selection is
    // cleared before signals are let through again.
    QSignalBlocker block(Combo2);
    // Both tables start with an empty entry to match 全部类型 in Combo1, so they share Combo1's index.
    // Combo2 has no such entry: its index n belongs to table index n + 1. All four must grow
    // together in both loops below.
    类型代号表 = {QString()};
    类型名称表 = {QString()};
    Combo1->addItem("全部类型", 0);
    {
    Query t = 数据库连接.query("SELECT 票据类型代号, 票据类型, 类别 FROM 票据类型 ORDER BY 票据类型代号");
    while (t.next()) {
      // The item data tells the kinds of type apart: 1 for 发票 and 0 for other standard types, then
      // 2 and 3 for the custom formats read next. 全部类型 also carries 0.
      const int kind = t.text("类别") == "发票" ? 1 : 0;
      const QString text = t.text(0) + " " + t.text(1);
      Combo1->addItem(text, kind);
      Combo2->addItem(text, kind);
      类型代号表.push_back(t.text(0));
      类型名称表.push_back(t.text(1));
    }
    }
    {
    Query f = 数据库连接.query("SELECT 格式名称, 编号字, 票据管理 FROM 票据自定义格式 WHERE 部门编号 = ? ORDER BY ID",
                               {当前部门编号});
    while (f.next()) {
      // 3 is a format with 票据管理, whose numbers come from books; 2 is one without, for which
      // Combo2_Click offers no list of numbers. Format entries show the bare name, so their 编号字 is
      // reachable only through 类型代号表.
      const int kind = f.boolean("票据管理") ? 3 : 2;
      Combo1->addItem(f.text(0), kind);
      Combo2->addItem(f.text(0), kind);
      类型代号表.push_back(f.text(1));
      类型名称表.push_back(f.text(0));
    }
    }
    Combo2->setCurrentIndex(-1);
    block.unblock();
    Combo1->setCurrentIndex(0);
    部门管理处列表刷新();
    if (QFileInfo::exists(默认类型文件)) {
      // The first comma-separated field of the first line must equal the whole entry text, for a
      // standard type both code and name. An empty file or a type that no longer exists leaves
      // nothing chosen.
      const QString first = textfile::readLines(默认类型文件).value(0).section(',', 0, 0);
      for (int i = 0; i < Combo2->count(); ++i)
        if (!first.isEmpty() && Combo2->itemText(i) == first) {
          Combo2->setCurrentIndex(i);
          break;
        }
    }
    楼域范围列表 = property::楼域范围列表(数据库连接, 当前工号);
  } catch (const DbError& e) {
    MsgBox(e.description(), vbOKOnly);
  }
}

// Fills both office lists with the same "code name" entries. The blockers last until the method
// returns, so neither clearing nor filling runs the lists' handlers, and the tax settings are
// loaded by an explicit call at the end.
void frm内部凭证换税控发票处理::部门管理处列表刷新() {
  QSignalBlocker block6(Combo6), block5(Combo5);
  Combo6->clear();
  Combo5->clear();
  try {
    Query q = 数据库连接.query(
        "SELECT GYD_DH, Gyd_name FROM 设置管理处 WHERE 商用物业 = 1 AND 对应部门代号 = ? ORDER BY GYD_DH", {当前部门编号});
    while (q.next()) {
      const QString text = q.text(0) + " " + q.text(1);
      Combo6->addItem(text);
      Combo5->addItem(text);
    }
  } catch (const DbError& e) {
    // The lists keep what they took before the failure, with no entry
    // chosen; the tax settings are not read.
    Combo6->setCurrentIndex(-1);
    Combo5->setCurrentIndex(-1);
    MsgBox("错误号：" + QString::number(e.number()) + CRLF + "错误描述：" + e.description(), vbInformation);
    return;
  }
  // With a single office there is nothing to choose: it is preselected and the box locked. Combo5
  // starts without a selection, so the picker's tree is not read until an office is picked.
  Combo6->setEnabled(Combo6->count() >= 2);
  if (Combo6->count() > 0) Combo6->setCurrentIndex(0);
  Combo5->setCurrentIndex(-1);
  // Also right when the department has no office: the index is then -1 and the call just resets
  // the settings to one empty record.
  Combo6_Click();
}

// Loads the selected office's tax settings. The old ones are dropped before the read, so after a
// failure no rates of the previous office remain in use.
void frm内部凭证换税控发票处理::Combo6_Click() {
  // One empty record until a read gives the office's items.
  收费项目税控数组.assign(1, 收费项目税控信息{});
  if (Combo6->currentIndex() < 0) return;
  try {
    std::vector<收费项目税控信息> items = 收费项目设置刷新(数据库连接, 前段(Combo6->currentText()));
    // An office without items keeps the single blank record, so the array is not left empty.
    if (!items.empty()) 收费项目税控数组 = std::move(items);
  } catch (const DbError& e) {
    MsgBox(e.description(), vbOKOnly);
  }
}

// Ticked, the user picks book, number and date by hand. Unticked, those controls are locked and
// what was entered under the manual choice is taken back: the date returns to today and the red
// invoice's book and number, columns 8 and 9, are cleared in each listed row.
void frm内部凭证换税控发票处理::Check1_Click() {
  const bool on = Check1->isChecked();
  Combo3->setEnabled(on);
  Command7->setEnabled(on);
  DTPicker3->setEnabled(on);
  if (on) return;
  DTPicker3->setDate(Clock::today());
  for (int r = 1; r < MSFlexGrid2->Rows(); ++r) {
    MSFlexGrid2->setTextMatrix(r, 8, {});
    MSFlexGrid2->setTextMatrix(r, 9, {});
  }
  for (QWidget* w : std::initializer_list<QWidget*>{Command8, Command9, Text8}) w->hide();
}

// ---- book and number of the new invoice ----------------------------------------------------------

void frm内部凭证换税控发票处理::Combo2_Click() {
  // Without the manual choice no book or number is offered, whatever the type. The block keeps
  // clearing the books from running Combo3_Click.
  if (!Check1->isChecked()) {
    QSignalBlocker block(Combo3);
    Combo3->clear();
    Text3->clear();
    return;
  }
  const int at = Combo2->currentIndex();
  if (at < 0) return;
  const int kind = Combo2->itemData(at).toInt();
  // The lists are emptied only once their read succeeded: a failed read
  // keeps what was shown.
  try {
    // A custom format without stock has one fixed book, its 编号字, and no list of free numbers. The
    // box shows a placeholder text instead of a number, so the text of Text3 is not a real number
    // for this kind.
    if (kind == 2) {
      std::optional<QString> book;
      {
        Query q = 数据库连接.query(
            "SELECT 编号字 FROM 票据自定义格式 WHERE 部门编号 = ? AND 格式名称 = ? AND (票据管理 = 0 OR 票据管理 IS NULL)",
            {当前部门编号, Combo2->currentText()});
        if (q.next()) book = q.text(0);
      }
      // Selecting the only book must not run Combo3_Click, which would read free numbers and
      // replace the placeholder. The inner block has already ended the query by here.
      QSignalBlocker block(Combo3);
      Combo3->clear();
      if (book) {
        Combo3->addItem(*book);
        Combo3->setCurrentIndex(0);
        Combo3->setEnabled(false);
      }
      Text3->setText("<自动生成>");
      List1->clear();
      return;
    }
    // A format's entry is its bare name, so its code comes from the table, shifted by one for the
    // blank first entry: Combo2 index 2 reads table index 3. at() throws rather than reading past
    // the end if the lists ever get out of step.
    const QString code = kind == 3 ? 类型代号表.at(size_t(at + 1)) : 前段(Combo2->currentText());
    const QStringList books = 部门票据簿(数据库连接, 当前部门编号, code, true);
    QSignalBlocker block(Combo3);
    Combo3->clear();
    Combo3->addItems(books);
    // No book is preselected; choosing one runs Combo3_Click, which reads its numbers.
    Combo3->setCurrentIndex(-1);
  } catch (const DbError& e) {
    MsgBox(e.description(), vbOKOnly);
  }
}

// Lists the free numbers of the chosen book and proposes the first. They are read into a local
// vector before the list is touched, which is what lets a failed read leave the display as it was.
void frm内部凭证换税控发票处理::Combo3_Click() {
  if (Combo3->currentIndex() < 0) {
    List1->clear();
    return;
  }
  std::vector<空白号码> numbers;
  try {
    numbers = 空白号码表(数据库连接, Combo3->currentText());
  } catch (const DbError& e) {
    // The list and the number keep what they showed.
    MsgBox(e.description(), vbOKOnly);
    return;
  }
  List1->clear();
  for (const 空白号码& n : numbers) {
    // Passing the list as parent both appends the entry and makes the list its owner, so clear()
    // deletes it.
    auto* item = new QListWidgetItem(n.票据编号, List1);
    item->setData(Qt::UserRole, n.ID);
  }
  // The number and Text3_Tag, the ID of its row, always change together; a number shown with
  // another row's ID would point at the wrong record. A book with no free number clears both.
  if (List1->count() > 0) {
    Text3->setText(List1->item(0)->text());
    Text3_Tag = List1->item(0)->data(Qt::UserRole).toString();
  } else {
    Text3->clear();
    Text3_Tag.clear();
  }
}

// Takes over number and row ID from the chosen entry, then closes the drop-down, also when no
// entry is current.
void frm内部凭证换税控发票处理::List1_Click() {
  if (QListWidgetItem* i = List1->currentItem()) {
    Text3->setText(i->text());
    Text3_Tag = i->data(Qt::UserRole).toString();
  }
  List1->hide();
}

// The label's own text is the state: 展开 means the tree is narrow, 恢复 that it is wide. Changing
// either word requires changing this test as well.
void frm内部凭证换税控发票处理::Label2_Click() {
  if (Label2->text().contains("展开")) {
    // Stretches the tree to 60 twips short of the window's right edge and raises it over the
    // receipt fields and grids. The height is kept, as Picture3_Resize looks after it.
    const int width = body()->width() - TreeView1->x() - px(60);
    if (width >= 0) TreeView1->resize(width, TreeView1->height());
    TreeView1->raise();
    Label2->setText("<a style='color:white;text-decoration:none' href='#'>恢复</a>");
  } else {
    TreeView1->resize(px(kTreeWidth), TreeView1->height());
    Label2->setText("<a style='color:white;text-decoration:none' href='#'>展开</a>");
  }
}

// ---- panel sizing ------------------------------------------------------------------------------
// Each step stands on its own: one that would give a negative size leaves
// its control as it was.

void frm内部凭证换税控发票处理::布置() {
  // The lower panel keeps its height at the foot of the window, across it.
  const int W = body()->width(), H = body()->height();
  // If the body is lower than the panel, the top stops at 0 instead of going negative. This must
  // run before Picture1_Resize, which works out the upper panel's height from the new top.
  Picture1->setGeometry(0, std::max(0, H - Picture1->height()), W, Picture1->height());
  Picture1_Resize();
}

void frm内部凭证换税控发票处理::Picture1_Resize() {
  // The upper panel ends 60 twips above the lower one: at design size 7170 - 60 = 7110.
  if (const int h = Picture1->y() - px(60); h >= 0) Picture3->resize(Picture3->width(), h);
  Picture3->resize(body()->width(), Picture3->height());
  // Called directly, because the size filter is installed on the body alone and nothing else
  // reacts to a change of this panel.
  Picture3_Resize();
  if (const int left = Picture1->width() - Picture7->width() - px(60); left >= 0)
    Picture7->move(left, Picture7->y());
  // Uses the settings area's position after its move just above; in the other order the buyer area
  // would be sized for the old window width.
  if (const int w = Picture7->x() - px(45); w >= 0) Picture4->resize(w, Picture4->height());
  Picture4_Resize();
}

void frm内部凭证换税控发票处理::Picture3_Resize() {
  const int W = Picture3->width(), H = Picture3->height();
  Shape1_1->setGeometry(0, Shape1_1->y(), W, Shape1_1->height());
  Shape1_0->resize(Shape1_0->width(), H);
  if (const int left = W - Command6->width() - px(180); left >= 0) Command6->move(left, Command6->y());
  // Height and width are handled separately, so the tree keeps its width, whether narrow or
  // expanded by Label2_Click.
  if (const int h = H - TreeView1->y() - px(45); h >= 0) TreeView1->resize(TreeView1->width(), h);
  if (const int h = H - Picture5->y() - px(45); h >= 0) Picture5->resize(Picture5->width(), h);
  if (const int w = W - Picture5->x() - px(45); w >= 0) Picture5->resize(w, Picture5->height());
  // The grid inside is sized from the exchange list's new width and height, so this follows both
  // resizes above.
  Picture5_Resize();
  if (const int w = W - MSFlexGrid1->x() - px(90); w >= 0) MSFlexGrid1->resize(w, MSFlexGrid1->height());
  // The pop-up panels open 540 twips down, inside the panel where it is
  // shorter than they are.
  Picture2->move(0, std::max(0, std::min(px(540), H - Picture2->height())));
  Picture6->move(Picture2->pos());
}

void frm内部凭证换税控发票处理::Picture4_Resize() {
  if (const int w = Picture4->width() - MSFlexGrid3->x() - px(45); w >= 0) MSFlexGrid3->resize(w, MSFlexGrid3->height());
}

void frm内部凭证换税控发票处理::Picture5_Resize() {
  if (const int w = Picture5->width() - MSFlexGrid2->x() - px(90); w >= 0) MSFlexGrid2->resize(w, MSFlexGrid2->height());
  if (const int h = Picture5->height() - MSFlexGrid2->y() - px(45); h >= 0)
    MSFlexGrid2->resize(MSFlexGrid2->width(), h);
}

// ---- search panel and customer picker ------------------------------------------------------------

void frm内部凭证换税控发票处理::Command12_Click() {
  // Each opening starts without a criterion: marks, texts and the tags behind them are cleared.
  // The type and date range keep their last values.
  for (int i = 0; i < 4; ++i) {
    Option1[size_t(i)]->setChecked(false);
    Text1[size_t(i)]->clear();
    Text1_Tag[size_t(i)].clear();
  }
  Picture6->hide();
  // The search panel opens at the upper panel's left, 540 twips down.
  弹出面板(Picture2, QPoint(0, 540 / 15));
}

void frm内部凭证换税控发票处理::Command10_Click() {
  // The picker lies over the search panel, in its place and at its size.
  弹出面板(Picture6, Picture2->pos());
  // Follows 弹出面板, which has just given the picker its own preferred size. It ends up as large as
  // the search panel but not below its own minimum, so its buttons stay in view.
  Picture6->resize(Picture2->size().expandedTo(Picture6->minimumSizeHint()));
}

// Shows a floating panel at a point given in pixels, not twips: 540 twips at 15 each are 36. The
// panel is shifted left or up as needed to stay inside its parent.
void frm内部凭证换税控发票处理::弹出面板(QWidget* panel, const QPoint& at) {
  panel->adjustSize();
  const QSize size = panel->sizeHint().expandedTo(panel->minimumSizeHint());
  QWidget* area = panel->parentWidget();
  // The outer max wins when the parent is smaller than the panel. With a parent 300 high, a panel
  // of 400 and y = 36, min gives -100 and max 0, and the height is cut to 300.
  panel->setGeometry(std::max(0, std::min(at.x(), area->width() - size.width())),
                     std::max(0, std::min(at.y(), area->height() - size.height())), size.width(),
                     std::min(size.height(), area->height()));
  panel->show();
  panel->raise();
}

// Takes the contract from the picker: the search box shows the node's text, while the tag keeps
// the bare contract number. Command14 is enabled only while a contract is selected, so the tag is
// filled by then.
void frm内部凭证换税控发票处理::Command14_Click() {
  Text1[1]->setText(Label1_35->text());
  Text1_Tag[1] = Label1_35_Tag;
  Picture6->hide();
}

namespace {

// Shared tail of the contract queries. It binds one value, the building's L_ID, and ends inside
// the WHERE with a space, so callers append "AND ...". The join yields a row per unit, which is
// why the callers select DISTINCT: a contract over three units would otherwise appear three times.
const char* const k合同联接 =
    "FROM 合同信息 h INNER JOIN 合同单元信息 u ON u.合同ID = h.ID INNER JOIN 室表 s ON u.单元ID = s.S_ID "
    "INNER JOIN 合同类型 t ON h.合同类型 = t.合同类型编号 "
    "WHERE s.L_ID = ? AND t.合同类型 = '租赁合同' AND h.流转结束日期 IS NOT NULL AND h.流转通过 = 1 ";

// The pictures of the window's trees: 1 a sheet (a receipt, a building of
// the customer picker), 2 an open folder (a group of contracts, a contract),
// 3 a closed folder (a year of terminated contracts, a building of the plain
// building list).
QIcon ImageList1(int index) {
  const QStyle* style = QApplication::style();
  switch (index) {
    case 1: return style->standardIcon(QStyle::SP_FileIcon);
    case 2: return style->standardIcon(QStyle::SP_DirOpenIcon);
    case 3: return style->standardIcon(QStyle::SP_DirClosedIcon);
    default: return {};
  }
}

// Adds a node under the parent, or at the top of the tree when the parent is null; one of the two
// must be given. The key goes into the UserRole data, where TreeView2_NodeClick reads it back.
QTreeWidgetItem* 节点(QTreeWidgetItem* parent, QTreeWidget* tree, const QString& key, const QString& text, int image) {
  auto* n = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
  n->setText(0, text);
  n->setData(0, Qt::UserRole, key);
  n->setIcon(0, ImageList1(image));
  return n;
}

}  // namespace

// Rebuilds the picker's tree for an office: buildings, each with its running contracts and with
// the years of its stopped ones. Contracts of a year are not read here but when the year is
// clicked. Keys for building 12 are "L12", "L12 LX", "Z12 ZZ" and "@2019L12", and a contract has
// "*number*customer*12".
void frm内部凭证换税控发票处理::Combo5_Click() {
  TreeView2->clear();
  const QString office = 前段(Combo5->currentText());
  try {
    // Without a building scope every building of the office is listed.
    const QString today = Clock::today().toString("yyyyMMdd");
    for (const auto& [lid, address] : property::范围内楼宇(数据库连接, office, 楼域范围列表, true)) {
      const QString L = "L" + QString::number(lid);
      QTreeWidgetItem* building = 节点(nullptr, TreeView2, L, address, 1);
      QTreeWidgetItem* running = 节点(building, nullptr, L + " LX", "履行中合同", 2);
      {
        Query c = 数据库连接.query("SELECT DISTINCT h.合同编号, h.对方单位, h.终止日期, h.客户编号 " + QString(k合同联接) +
                                       "AND h.合同中止日期 IS NULL ORDER BY h.合同编号",
                                   {lid});
        while (c.next()) {
          const QDate end = c.date("终止日期");
          // Dates written as yyyyMMdd compare as text in calendar order. A contract ending today
          // already counts as overdue; one without an end date never does.
          const bool overdue = end.isValid() && end.toString("yyyyMMdd") <= today;
          节点(running, nullptr, "*" + c.text(0) + "*" + c.text(3) + "*" + QString::number(lid),
               c.text(0) + " " + c.text(1) + (overdue ? " [已超期]" : ""), 2);
        }
      }
      QTreeWidgetItem* stopped = 节点(building, nullptr, "Z" + QString::number(lid) + " ZZ", "已中止合同", 2);
      Query y = 数据库连接.query("SELECT DISTINCT h.合同中止日期 " + QString(k合同联接) + "AND h.合同中止日期 IS NOT NULL",
                                 {lid});
      QStringList years;
      while (y.next()) {
        const QString year = QString::number(y.date("合同中止日期").year());
        // The query returns distinct dates, so several contracts stopped in one year would repeat
        // it.
        if (!years.contains(year)) years << year;
      }
      // Newest year first; four-digit years sort as text the same way as numbers.
      std::sort(years.begin(), years.end(), std::greater<>());
      for (const QString& year : years) 节点(stopped, nullptr, "@" + year + L, year + "年", 3);
    }
  } catch (const DbError& e) {
    MsgBox(e.description(), vbOKOnly);
  }
  if (TreeView2->topLevelItemCount() > 0) TreeView2->topLevelItem(0)->setExpanded(true);
  // Notes which office the tree shows, so 业户列表 can tell whether it has to read again. The
  // selection is then reset, since the node it came from has been deleted.
  TreeView2_Tag = QString::number(Combo5->currentIndex());
  Label1_35_Tag.clear();
  Label1_35->setText("请选择客户");
  Command14->setEnabled(false);
}

// Selects a contract or opens a year, depending on the first character of the key. Clicking
// anything else, such as a building or group, just withdraws the previous selection by disabling
// Command14.
void frm内部凭证换税控发票处理::TreeView2_NodeClick(QTreeWidgetItem* node) {
  if (!node) return;
  Command14->setEnabled(false);
  const QString key = node->data(0, Qt::UserRole).toString();
  if (key.startsWith('*')) {
    // The leading star makes piece 0 empty: "*A01*K7*12" splits into "", "A01", "K7", "12" and "",
    // so 1 is the contract number and 2 the customer.
    const QStringList parts = key.split('*');
    Label1_35_Tag = parts.value(1);
    Label1_35->setText(node->text(0));
    Command14->setEnabled(true);
    Command14_Tag = parts.value(2);
  } else if (key.startsWith('@') && node->childCount() == 0 && node->parent()) {
    // Runs only while the year has no children, so contracts are not added twice; a year whose
    // read failed before adding any is tried again on the next click.
    const QString parentKey = node->parent()->data(0, Qt::UserRole).toString();
    // "Z12 ZZ" gives "Z12", and dropping the first letter leaves the building's ID 12.
    const qint64 lid = parentKey.section(' ', 0, 0).mid(1).toLongLong();
    try {
      Query c = 数据库连接.query("SELECT DISTINCT h.合同编号, h.对方单位, h.客户编号, h.合同中止日期 " +
                                     QString(k合同联接) + "AND h.合同中止日期 IS NOT NULL ORDER BY h.合同编号",
                                 {lid});
      QStringList seen;
      while (c.next()) {
        // The query covers all stopped contracts of the building; the year is matched here against
        // the node's text, for example "2019年", so that text must keep the form Combo5_Click gives
        // it.
        if (QString::number(c.date("合同中止日期").year()) + "年" != node->text(0)) continue;
        const QString k = "*" + c.text(0) + "*" + c.text(2) + "*" + QString::number(lid);
        // The stop date is among the selected columns, so DISTINCT still lets the same number and
        // customer through once per date. Within a year they are shown once.
        if (seen.contains(k)) continue;
        seen << k;
        节点(node, nullptr, k, c.text(0) + " " + c.text(1), 2);
      }
    } catch (const DbError& e) {
      MsgBox(e.description(), vbOKOnly);
    }
  }
}

// Fills the tree with a plain list of the office's buildings, unless the tag says the tree already
// belongs to this office. The "$" keys match neither branch of TreeView2_NodeClick, so these nodes
// select nothing.
void frm内部凭证换税控发票处理::业户列表() {
  const int at = Combo5->currentIndex();
  if (at < 0) return;
  try {
    if (TreeView2_Tag != QString::number(at)) {
      WaitCursor wait;
      // Sorts each address part by length first and then by text, so that "2" comes before "10".
      // The length function's name comes from the database's dialect.
      const Dialect& d = 数据库连接.dialect();
      QString order;
      for (const char* part : {"地址1", "地址2", "地址3", "地址4"})
        order += QString(order.isEmpty() ? "" : ", ") + d.length(part) + ", " + part;
      Query q = 数据库连接.query("SELECT L_ID, " + property::楼宇地址SQL() + " AS 地址 FROM 楼表 WHERE 管理处 = ? ORDER BY " +
                                     order,
                                 {前段(Combo5->itemText(at))});
      // Cleared after the query has been accepted, so a statement that fails at once leaves the
      // old tree standing.
      TreeView2->clear();
      while (q.next()) 节点(nullptr, TreeView2, "$" + QString::number(q.integer("L_ID")), q.text("地址"), 3);
    }
    // Reached only when all rows were read; after a failure the old tag stays, and the next call
    // tries again.
    TreeView2_Tag = QString::number(at);
  } catch (const DbError&) {
    // ends without a message; the tree keeps what was added
  }
}

// ---- charge-item tax settings ------------------------------------------------------------------

Money frm内部凭证换税控发票处理::查找当前税率(const QString& DH) {
  // Besides returning the rate, a hit stores the item's accounts and tax-control codes in the 当前
  // fields, which 增值税计算 then writes to the grid. An unknown code returns zero and leaves those
  // fields unchanged.
  const 收费项目税控信息* item = 查找税控项目(收费项目税控数组, DH);
  if (!item) return Money();
  当前应税科目 = item->应税科目;
  当前SKDH = item->SKDH;
  当前SKXM = item->SKXM;
  当前对应科目 = item->对应科目;
  // The settings hold percent, the calculations a fraction: 6 becomes 0.06.
  return item->税率.div(100);
}

// Writes rate, tax and tax-control codes into one row of the new invoice. It takes them from
// 当前项目税率, 当前SKDH and 当前SKXM, so these must already belong to the row's item. The row number is
// read but not changed.
void frm内部凭证换税控发票处理::增值税计算(int& row) {
  FlexGrid* g = MSFlexGrid3;
  // Row 0 is the heading; a row outside the grid is passed over silently.
  if (row < 1 || row >= g->Rows()) return;
  g->setTextMatrix(row, 7, 当前项目税率.toString2());
  // Column 6 is the amount including tax, and the tax is the part contained in it: 106.00 at 0.06
  // gives 6.00, not 6.36. An empty amount counts as zero.
  g->setTextMatrix(row, 8, 含税额(Money::parseOrZero(g->TextMatrix(row, 6)), 当前项目税率).toString2());
  g->setTextMatrix(row, 12, 当前SKDH);
  g->setTextMatrix(row, 13, 当前SKXM);
}

void frm内部凭证换税控发票处理::自适应宽度() {
  // Spreads each grid's design widths over its visible width in proportion. Design widths 600,
  // 1800 and 0 in a viewport of 320 pixels, 4800 twips, become 1200, 3600 and 0, so hidden columns
  // stay hidden.
  for (const auto& [grid, design] : 设计列宽) {
    qint64 total = 0;
    for (int w : design) total += w;
    // Also prevents a division by zero when a grid has no design widths recorded.
    if (!grid || total <= 0) continue;
    // The viewport leaves out frame and scroll bars. Being 64-bit, the width also carries the
    // product below in 64 bits, and since the division rounds down, the columns never add up to
    // more than the viewport.
    const qint64 width = qint64(grid->viewport()->width()) * 15;  // twips
    for (int c = 0; c < int(design.size()) && c < grid->Cols(); ++c)
      grid->setColWidth(c, int(design[size_t(c)] * width / total));
  }
}
