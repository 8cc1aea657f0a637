#include "toolkit/ui/twips.h"
#include "output/print_control_window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QSignalBlocker>
#include <utility>

#include "common/session.h"
#include "common/error_message_and_centring.h"
#include "common/print_output.h"
#include "toolkit/ui/combo_click.h"
#include "toolkit/ui/connect.h"
#include "toolkit/ui/list_click.h"
#include "toolkit/ui/errors.h"
#include "toolkit/ui/msgbox.h"

namespace {

constexpr int kTwips = twips::kPerPixel;
// The window's height with its frame and title when compact (twips), and the
// client area it then holds: the frame takes the difference.
constexpr int kCompactHeight = 2295;
constexpr int kCompactClient = 2010;
constexpr int kFrameHeight = kCompactHeight - kCompactClient;

using twips::place;
QRect tw(int left, int top, int width, int height) { return twips::rect(left, top, width, height); }

// A label that reports clicks.
class ClickLabel : public QLabel {
 public:
  ClickLabel(const QString& text, QWidget* parent, std::function<void()> click)
      : QLabel(text, parent), click_(std::move(click)) {}

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    QLabel::mousePressEvent(e);
    if (e->button() == Qt::LeftButton && click_) runGuarded(objectName(), click_);
  }

 private:
  std::function<void()> click_;
};

}  // namespace

frm打印控制::frm打印控制(QWidget* parent) : ChildWindow(QStringLiteral("frm打印控制"), parent) {
  setCaption(QStringLiteral("打印控制"));
  // 9 points in the program's face.
  QFont f = font();
  f.setPointSize(9);
  setFont(f);
  QWidget* b = body();
  const QStringList labels = {"打印机", "格式", "打印方向"};
  for (int i = 0; i < 3; ++i)
    Label1[size_t(i)] = place(new ClickLabel(labels[i], b, [this, i] { Label1_Click(i); }),
                              QString("Label1(%1)").arg(i), tw(120, 150 + i * 480, 800, 300));
  Text1 = place(new QLineEdit(b), "Text1", tw(930, 120, 4665, 330));
  Text1->setReadOnly(true);
  Command1 = place(new QPushButton(QStringLiteral("打印机"), b), "Command1", tw(5700, 100, 1050, 360));
  Combo1 = place(new QComboBox(b), "Combo1", tw(930, 600, 4695, 330));
  Option1[0] = place(new QRadioButton(QStringLiteral("纵向"), b), "Option1(0)", tw(930, 1080, 900, 300));
  Option1[1] = place(new QRadioButton(QStringLiteral("横向"), b), "Option1(1)", tw(1950, 1080, 900, 300));
  Command2 = place(new QPushButton(QStringLiteral("打印"), b), "Command2", tw(4380, 1560, 1100, 380));
  Command3 = place(new QPushButton(QStringLiteral("取消"), b), "Command3", tw(5580, 1560, 1100, 380));
  List1 = place(new QListWidget(b), "List1", tw(120, 2220, 6630, 780));
  List2 = place(new QListWidget(b), "List2", tw(120, 3060, 6630, 780));
  Text2 = place(new QPlainTextEdit(b), "Text2", tw(120, 3930, 6630, 1500));
  Picture12 = place(new QLabel(b), "Picture12", QRect(0, 0, 1, 1));
  Picture12->hide();
  // A fixed border: only the direction label changes the height.
  setFixedSize(6870 / kTwips, kCompactClient / kTwips);
  for (QWidget* w : {static_cast<QWidget*>(List1), static_cast<QWidget*>(List2), static_cast<QWidget*>(Text2)})
    w->hide();  // below the compact window's edge until it is opened out

  // A pick loads the format's items, also when it is the entry already chosen.
  onComboClick(Combo1, this, [this] { Combo1_Click(); });
  for (int i = 0; i < 2; ++i)
    on(Option1[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) Option1_Click(i);
    });
  on(Command1, &QPushButton::clicked, this, [this](bool) { Command1_Click(); });
  on(Command2, &QPushButton::clicked, this, [this](bool) { Command2_Click(); });
  on(Command3, &QPushButton::clicked, this, [this](bool) { Command3_Click(); });
  // A list's click, as the classic list has it: also when the entry is
  // moved to with the keys, and again on the entry already chosen.
  onListClick(List1, this, [this] { List_Click(List1); });
  onListClick(List2, this, [this] { List_Click(List2); });
}

void frm打印控制::Form_Load() {
  QPrinter& printer = print_output::currentPrinter();
  Text1->setText(printer.printerName());
  Option1[printer.pageLayout().orientation() == QPageLayout::Portrait ? 0 : 1]->setChecked(true);
  // The window is fresh each time it is shown, and the caller has set its
  // tag by now: the formats are read once.
  获取自定义打印格式();
}

void frm打印控制::清除文档() {
  List1->clear();
  List2->clear();
  主条件列表_.clear();
  列表条件列表_.clear();
}

void frm打印控制::添加文档(const 打印条件& 主条件, const 打印条件& 列表条件) {
  List1->addItem(主条件.条件);
  List2->addItem(列表条件.条件);
  主条件列表_.push_back(主条件);
  列表条件列表_.push_back(列表条件);
}

void frm打印控制::获取自定义打印格式() {
  // Element n belongs to entry n of the list; without a format the array
  // keeps one empty element.
  打印格式数组.assign(1, 打印格式信息{});
  {
    // Filling chooses nothing: the list's first entry would otherwise become
    // the chosen one as it is added.
    const QSignalBlocker quiet(Combo1);
    for (打印格式信息& f : 读取打印格式(数据库连接, 当前部门编号, 当前部门名称, Tag)) {
      Combo1->addItem(f.格式名称);
      const size_t index = size_t(Combo1->count() - 1);
      if (打印格式数组.size() < index + 1) 打印格式数组.resize(index + 1);
      打印格式数组[index] = std::move(f);
    }
    Combo1->setCurrentIndex(-1);
  }
  // One format is chosen at once, which loads its items.
  if (Combo1->count() == 1) Combo1->setCurrentIndex(0);
}

void frm打印控制::读取格式详细(qint32 格式ID) { 打印项数组 = 读取打印项(数据库连接, 格式ID); }

QImage frm打印控制::显示图片(const QString& NR, float W, float H) {
  const QImage image = 像素文本图片(NR, W, H, 图片底色());
  Picture12->setPixmap(QPixmap::fromImage(image));
  Picture12->resize(image.size());
  return image;
}

bool frm打印控制::打印(Canvas& canvas, const 打印条件& 主条件, const 打印条件& 列表条件) {
  const int i = Combo1->currentIndex();
  if (i < 0 || i >= int(打印格式数组.size())) throw std::runtime_error("没有选择打印格式");
  return ::打印(canvas, 数据库连接, 打印格式数组[size_t(i)], 打印项数组, 主条件, 列表条件);
}

void frm打印控制::Combo1_Click() {
  const int i = Combo1->currentIndex();
  if (i < 0 || i >= int(打印格式数组.size())) return;
  读取格式详细(打印格式数组[size_t(i)].ID.toInt());
}

void frm打印控制::Option1_Click(int index) {
  print_output::currentPrinter().setPageOrientation(index == 0 ? QPageLayout::Portrait : QPageLayout::Landscape);
}

void frm打印控制::Command1_Click() {
  QPrinter& printer = print_output::currentPrinter();
  QPrintDialog dialog(&printer, this);
  print_output::runDialog(dialog);
  // Confirmed or cancelled, the option follows the printer's orientation.
  const int want = printer.pageLayout().orientation() == QPageLayout::Portrait ? 0 : 1;
  Option1[size_t(want)]->setChecked(true);
  Option1_Click(want);
}

bool frm打印控制::formatChosen() {
  if (Combo1->currentIndex() >= 0 && Combo1->currentIndex() < int(打印格式数组.size())) return true;
  MsgBox(QStringLiteral("请选择打印格式"), vbInformation);
  return false;
}

void frm打印控制::drawJob(Canvas& canvas) {
  canvas.Orientation(Option1[1]->isChecked() ? PageOrientation::Landscape : PageOrientation::Portrait);
  for (size_t i = 0; i < 主条件列表_.size(); ++i) {
    // A document that ended on a fresh page (or drew nothing) needs no break.
    if (打印(canvas, 主条件列表_[i], 列表条件列表_[i])) canvas.NewPage();
  }
}

void frm打印控制::showFailure(const QString& what) {
  QString text;
  try {
    throw;
  } catch (const 格式语句错误& e) {
    text = e.message();
  } catch (...) {
    text = currentExceptionText();
  }
  MsgBox(what + text, vbExclamation);
}

void frm打印控制::Command2_Click() {
  // Without documents there is nothing to print: the window just closes.
  if (主条件列表_.empty()) {
    closeWindow();
    return;
  }
  if (!formatChosen()) return;
  const std::optional<PrintTarget> where = print_output::choose(this, windowTitle(), Combo1->currentText());
  if (!where) return;
  const auto draw = [this](Canvas& c) { drawJob(c); };
  const bool toFile = where->kind == PrintTarget::PdfFile;
  try {
    if (toFile) {
      if (!printToPdf(where->pdfFile, draw)) {
        MsgBox(QStringLiteral("没有可打印的内容，没有生成PDF文件。"), vbInformation);
        return;
      }
    } else if (!print_output::runWithoutDialog(*where, draw)) {
      return;
    }
  } catch (...) {
    showFailure(toFile ? QStringLiteral("保存PDF文件失败：\n") : QStringLiteral("打印失败：\n"));
    return;
  }
  closeWindow();
}

void frm打印控制::Command3_Click() { closeWindow(); }

void frm打印控制::Label1_Click(int index) {
  if (index != 2) return;
  // Compact (2295 twips with the frame) opens out to the screen's height
  // less 2000 twips; any other height goes back to compact.
  const int compact = kCompactClient / kTwips;
  const bool openOut = height() == compact;
  if (openOut) {
    const QScreen* screen = QApplication::primaryScreen();
    setFixedHeight((screen ? screen->geometry().height() : 768) - (2000 + kFrameHeight) / kTwips);
  } else {
    setFixedHeight(compact);
  }
  for (QWidget* w : {static_cast<QWidget*>(List1), static_cast<QWidget*>(List2), static_cast<QWidget*>(Text2)})
    w->setVisible(openOut);
  窗体居中(*this);
}

void frm打印控制::List_Click(QListWidget* list) {
  if (QListWidgetItem* item = list->currentItem()) Text2->setPlainText(item->text());
}
