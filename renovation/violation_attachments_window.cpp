// The attachment strip of the violation window: the pictures and documents
// of the loaded violation as cells, adding, selecting, opening and deleting.
#include <QEvent>
#include <QPixmap>
#include <QStringList>
#include <algorithm>

#include "common/session.h"
#include "renovation/violation_attachments.h"
#include "renovation/violation_window.h"
#include "toolkit/db/database.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/file_dialog.h"
#include "toolkit/ui/msgbox.h"
#include "toolkit/ui/named.h"
#include "toolkit/ui/twips.h"
#include "toolkit/ui/wait_cursor.h"

using namespace renovation;

namespace {
// A document cell in its design colours; the colours a click gives every
// document cell (the window background and the window text); the clicked
// one (the highlight with the window background as its text).
const char* kNormal = "QLabel { border: 1px solid palette(window-text); background: palette(window); color: palette(window-text); }";
const char* kUnmarked = "QLabel { border: 1px solid palette(window-text); background: palette(base); color: palette(text); }";
const char* kMarked = "QLabel { border: 1px solid palette(window-text); background: palette(highlight); color: palette(base); }";
QString tagOf(const QLabel* cell) { return cell->property("tag").toString(); }
}  // namespace

void frm装修违章处理::buildAttachments() {
  Picture2 = named<QFrame>(body(), "Picture2");
  Picture2->setFixedHeight(twips::px(705));
  Picture2->setMinimumWidth(twips::px(11985));
  Picture2->setFrameShape(QFrame::StyledPanel);
  Picture1 = twips::place(new QWidget(Picture2), "Picture1", twips::rect(0, 0, 11565, 705));
  VScroll1 = twips::place(new QScrollBar(Qt::Vertical, Picture2), "VScroll1", twips::rect(11640, 0, 285, 645));
  VScroll1->setEnabled(false);
  VScroll1->setTracking(false);  // a dragged thumb moves the panel when it is let go
  on(VScroll1, &QScrollBar::valueChanged, this, [this](int v) { Picture1->move(0, twips::px(附件面板顶(v))); });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
}

void frm装修违章处理::附件按钮(bool on) {
  for (QPushButton* p : {Command1, Command2, Command3}) p->setEnabled(on);
}

QLabel* frm装修违章处理::新附件格(bool 图片) {
  auto* cell = new QLabel(Picture1);
  cell->setObjectName(QString(图片 ? "Image1(%1)" : "Label2(%1)").arg(图片 ? Image1.size() : Label2.size()));
  cell->resize(twips::px(k附件格宽), twips::px(k附件格高));
  cell->setAlignment(Qt::AlignCenter);
  if (图片) {
    cell->setScaledContents(true);
    cell->setFrameShape(QFrame::NoFrame);
  } else {
    cell->setStyleSheet(kNormal);
  }
  cell->installEventFilter(this);
  (图片 ? Image1 : Label2).push_back(cell);
  return cell;
}

namespace {
// A picture cell shows its file scaled to the cell; one that cannot be read
// as a picture shows its name.
void showPicture(QLabel* cell, const QString& path, const QString& name) {
  cell->setProperty("tag", path);
  cell->setToolTip(name);
  const QPixmap p(path);
  if (p.isNull()) cell->setText(name);
  else cell->setPixmap(p);
}
// The caption and the tooltip are the name.
void showDocument(QLabel* cell, const QString& path, const QString& name) {
  cell->setProperty("tag", path);
  cell->setToolTip(name);
  cell->setText(name);
}
}  // namespace

void frm装修违章处理::清空附件() {
  for (QLabel* c : Image1) c->deleteLater();
  for (QLabel* c : Label2) c->deleteLater();
  for (QLabel* c : Image1) c->hide();
  for (QLabel* c : Label2) c->hide();
  Image1.clear();
  Label2.clear();
  图片ID表.clear();
  文件ID表.clear();
  布局_ = {};
  选定类别.clear();
  选定ID = 0;
  选定序号 = 0;
  VScroll1->setValue(0);
  VScroll1->setEnabled(false);
  Picture1->setGeometry(twips::rect(0, 0, 11565, 705));
}

void frm装修违章处理::放置附件格(QLabel* cell) {
  const QPoint at = 布局_.放置();
  cell->move(twips::px(at.x()), twips::px(at.y()));
  cell->show();
  cell->raise();
}

// Fits the panel to the rows of cells used, scrolled to the first.
void frm装修违章处理::适配附件面板() {
  const 附件面板 fit = 附件面板适配(布局_.行());
  VScroll1->setRange(0, fit.滚动上限);
  VScroll1->setValue(0);
  VScroll1->setEnabled(fit.滚动上限 > 0);
  Picture1->setGeometry(twips::rect(0, 0, 11565, fit.高度));
}

// Places every cell again from the first, pictures before documents.
void frm装修违章处理::重排附件() {
  布局_ = {};
  for (QLabel* c : Image1) 放置附件格(c);
  for (QLabel* c : Label2) 放置附件格(c);
  适配附件面板();
}

void frm装修违章处理::附件列表(qint64 违章ID) {
  清空附件();
  WaitCursor busy;
  for (const 违章附件& a : 读取违章附件(数据库连接, 违章ID)) {
    const QString path = 违章附件临时文件(数据库连接, a);
    if (a.图片) {
      图片ID表.push_back(a.ID);
      showPicture(新附件格(true), path, a.名称);
    } else {
      文件ID表.push_back(a.ID);
      showDocument(新附件格(false), path, a.名称);
    }
  }
  重排附件();
}

QString frm装修违章处理::文件名(const QString& Fn) { return 附件文件名(Fn); }

void frm装修违章处理::Command1_Click() {
  添加附件(true, "所有图片 (*.jpg *.JPG *.Jpg *.bmp *.BMP *.Bmp)");
}

void frm装修违章处理::Command2_Click() {
  添加附件(false, "文件 (*.doc *.DOC *.Doc *.xls *.XLS *.Xls *.pdf *.PDF *.Pdf)");
}

void frm装修违章处理::添加附件(bool 图片, const QString& filter) {
  const QString path = filedialog::getOpenFileName(this, {}, {}, filter);
  if (path.isEmpty()) {
    MsgBox(QString());  // a cancelled choice ends adding as a failure does
    return;
  }
  附件添加结果 r;
  const QString name = 文件名(path);
  QString copy;
  try {
    WaitCursor busy;
    r = 添加违章附件(数据库连接, loaded_, path, 图片);
    // A document opens from a copy of its own, as after a listing.
    if (r.ID != 0 && !图片) copy = 违章附件临时文件(数据库连接, {r.ID, name, false});
  } catch (...) {
    // A failed statement ends adding with an empty box, as a cancelled
    // choice does; the cell is added only with its row stored.
    MsgBox(QString());
    return;
  }
  if (!r.拒绝.isEmpty()) MsgBox(r.拒绝);
  if (r.ID == 0) return;
  (图片 ? 图片ID表 : 文件ID表).push_back(r.ID);
  QLabel* cell = 新附件格(图片);
  if (图片) showPicture(cell, path, name);
  else showDocument(cell, copy, name);
  // The new cell takes the next place after everything shown; the next
  // listing puts pictures first again.
  放置附件格(cell);
  const int at = VScroll1->value();
  适配附件面板();
  VScroll1->setValue(std::min(at, VScroll1->maximum()));
}

void frm装修违章处理::选定附件(bool 图片, int i) {
  if (图片) {
    for (QLabel* c : Image1) c->setFrameShape(QFrame::NoFrame);
    Image1[i]->setFrameShape(QFrame::Box);
    选定ID = 图片ID表[i];
  } else {
    for (QLabel* c : Label2) c->setStyleSheet(kUnmarked);
    Label2[i]->setStyleSheet(kMarked);
    选定ID = 文件ID表[i];
  }
  选定类别 = 图片 ? "图片" : "文件";
  选定序号 = i;
}

void frm装修违章处理::Image1_Click(int i) { 选定附件(true, i); }
void frm装修违章处理::Label2_Click(int i) { 选定附件(false, i); }
// There is no picture window of its own: a picture opens like a document,
// with the program the desktop has for it.
void frm装修违章处理::Image1_DblClick(int i) { 打开本地文件(tagOf(Image1[i])); }
void frm装修违章处理::Label2_DblClick(int i) { 打开本地文件(tagOf(Label2[i])); }

void frm装修违章处理::Command3_Click() {
  if (选定类别.isEmpty()) return;
  const bool 图片 = 选定类别 == "图片";
  std::vector<QLabel*>& cells = 图片 ? Image1 : Label2;
  std::vector<qint64>& ids = 图片 ? 图片ID表 : 文件ID表;
  const int i = 选定序号;
  if (i < 0 || i >= int(cells.size())) return;
  // The question names the cell's file: the chosen file of a cell added
  // since the listing, the temporary copy after it.
  if (MsgBox("确认要删除" + tagOf(cells[i]) + (图片 ? "图片？" : "文件？"), vbYesNo) != vbYes) return;
  删除违章附件(数据库连接, 选定ID);
  // The later files move down one cell; the colours stay with the cells'
  // places, the deleted file's place taking the design colours (a picture
  // cell there has no border already).
  QStringList colours;
  for (const QLabel* c : cells) colours << c->styleSheet();
  cells[i]->hide();
  cells[i]->deleteLater();
  cells.erase(cells.begin() + i);
  ids.erase(ids.begin() + i);
  if (!图片) {
    for (int j = i; j < int(cells.size()); ++j) cells[size_t(j)]->setStyleSheet(colours[j]);
    if (i < int(cells.size())) cells[size_t(i)]->setStyleSheet(kNormal);
  }
  选定类别.clear();
  选定ID = 0;
  重排附件();
}

bool frm装修违章处理::附件格事件(QObject* o, QEvent* e) {
  for (const bool 图片 : {true, false}) {
    const std::vector<QLabel*>& cells = 图片 ? Image1 : Label2;
    const auto it = std::find(cells.begin(), cells.end(), o);
    if (it == cells.end()) continue;
    const int i = int(it - cells.begin());
    switch (e->type()) {
      case QEvent::MouseButtonPress: 图片 ? Image1_Click(i) : Label2_Click(i); break;
      case QEvent::MouseButtonDblClick: 图片 ? Image1_DblClick(i) : Label2_DblClick(i); return true;
      default: break;
    }
    return false;
  }
  return false;
}
