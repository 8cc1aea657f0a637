/*
 * Builds a grid on QTableWidget in which fixed rows and columns stay in place, equal neighbours
 * can merge and columns widen for their numbers. Three overlay views paint the fixed cells with
 * the grid's own model, selection and delegate; the sync methods copy section sizes to them and
 * layoutFrozen positions them. Text changes arrive through the model's dataChanged signal, which
 * marks merges as dirty and measures numbers. Dirty merges are settled before painting or when
 * geometry is asked for, and selections made while redraw is off wait until it is on again.
 * Callers give sizes in twips, the sections hold pixels.
 */
#include "toolkit/ui/flex_grid.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <cmath>
#include <stdexcept>

#include "toolkit/ui/keyboard.h"

const QColor FlexGrid::kStripeA = QColor(255, 254, 249);
const QColor FlexGrid::kStripeB = QColor(0xE0, 0xE0, 0xE0);
const QColor FlexGrid::kFixedBack = QColor(0xD4, 0xD0, 0xC8);

namespace {

// Item data roles beside the standard ones; Qt::UserRole on column 0 is RowData.
constexpr int kBoldRole = Qt::UserRole + 1;
constexpr int kAlignRole = Qt::UserRole + 2;
constexpr int kPictureRole = Qt::UserRole + 3;
constexpr int kPictureAlignRole = Qt::UserRole + 4;
constexpr int kTextPadding = 3;  // pixels between a cell's border and its text

// Decides which texts flexAlignGeneral puts on the right. Commas go first, so "1,234.50" counts;
// "12%" and "2024-01-05" do not, although numberLike accepts both.
bool looksNumeric(const QString& text) {
  QString t = text.trimmed();
  if (t.isEmpty()) return false;
  t.remove(QLatin1Char(','));
  bool ok = false;
  t.toDouble(&ok);
  return ok;
}

// Texts of digits and number signs: amounts, counts, codes, dates and times.
// A column always has room for these (a number cut at either end reads as
// another number).
const QString kNumberChars = QStringLiteral("0123456789.,-+%/: ");

// One foreign character is enough to fail, as in "12 kg", and so is a text without a digit, such
// as "--".
bool numberLike(const QString& text) {
  bool digit = false;
  for (const QChar ch : text) {
    if (!kNumberChars.contains(ch)) return false;
    if (ch.isDigit()) digit = true;
  }
  return digit;
}

// Gives numberWidth an upper bound per character, which saves measuring most texts.
qreal widestChar(const QFont& f) {
  const QFontMetricsF fm(f);
  qreal w = 0;
  for (const QChar ch : kNumberChars) w = std::max(w, fm.horizontalAdvance(ch));
  return w;
}

QFont cellFont(const QFont& base, bool bold) {
  QFont f = base;
  if (bold) f.setBold(true);
  return f;
}

bool validAlign(int a) { return a >= FlexGrid::flexAlignLeftTop && a <= FlexGrid::flexAlignGeneral; }

Qt::Alignment toQt(FlexGrid::Align a, const QString& text) {
  if (!validAlign(a) || a == FlexGrid::flexAlignGeneral)
    return (looksNumeric(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
  static const Qt::Alignment h[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
  static const Qt::Alignment v[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
  // Values run through the vertical positions first: 7 gives 7 / 3 = 2, right, and 7 % 3 = 1,
  // centred vertically.
  return h[a / 3] | v[a % 3];
}

// The reverse of toQt for the nine plain alignments. Missing flags mean left and vertically
// centred, so a bare Qt::AlignRight becomes 2 * 3 + 1 = 7.
FlexGrid::Align fromQt(Qt::Alignment a) {
  const int h = (a & Qt::AlignRight) ? 2 : (a & Qt::AlignHCenter) ? 1 : 0;
  const int v = (a & Qt::AlignTop) ? 0 : (a & Qt::AlignBottom) ? 2 : 1;
  return static_cast<FlexGrid::Align>(h * 3 + v);
}

// A cell's picture and text areas inside its painted rectangle.
void cellAreas(const QRect& rect, const QModelIndex& idx, QRect* picRect, QRect* textRect) {
  // The painted rectangle stops short of the grid line on the right, which
  // counts as a pixel of the padding there: a column as wide as its text and
  // 90 twips (6 px) shows it whole, as on the platform the grids come from.
  *textRect = rect.adjusted(kTextPadding, 0, -(kTextPadding - 1), 0);
  *picRect = QRect();
  const QPixmap pic = idx.data(kPictureRole).value<QPixmap>();
  if (pic.isNull()) return;
  const QVariant pa = idx.data(kPictureAlignRole);
  const auto palign = pa.isValid() ? static_cast<FlexGrid::Align>(pa.toInt()) : FlexGrid::flexAlignLeftCenter;
  // Counted in logical pixels: a 26 pixel pixmap with a device ratio of 2 takes 13.
  const QSize size = pic.deviceIndependentSize().toSize();
  const Qt::Alignment qa =
      toQt(palign == FlexGrid::flexAlignGeneral ? FlexGrid::flexAlignLeftCenter : palign, QString());
  *picRect = QStyle::alignedRect(Qt::LeftToRight, qa, size, rect.adjusted(1, 1, -1, -1));
  // The text gives way to a picture on the left or right; a picture in the middle leaves the text
  // area as it is.
  if (qa & Qt::AlignLeft) textRect->setLeft(picRect->right() + 1 + kTextPadding);
  else if (qa & Qt::AlignRight) textRect->setRight(picRect->left() - 1 - kTextPadding);
}

// The text as a cell of the given text width shows it: whole, or its beginning
// and "…" (never its end alone, which for a right-aligned number would read as
// a smaller number).
QString fitted(const QString& text, const QFont& font, int width) {
  // Widths are whole pixels, a text's advance is not: a text within a pixel
  // of the room is drawn whole, not cut for the fraction.
  if (QFontMetricsF(font).horizontalAdvance(text) <= width + 1.0) return text;
  // The text area of a very narrow column can have a negative width, which counts as no room here.
  return QFontMetrics(font).elidedText(text, Qt::ElideRight, std::max(width, 0));
}

// Writes to a cell outside the grid end here, while the matching getters return an empty or
// default value.
[[noreturn]] void outOfRange(int row, int col) {
  throw std::out_of_range(
      QStringLiteral("下标越界：网格单元 (%1, %2) 不存在").arg(row).arg(col).toStdString());
}

}  // namespace

// Paints every cell of the grid and of its frozen views: background (cell
// colour, fixed colour or highlight), picture at its alignment, text at the
// cell's alignment in the cell's colour and weight.
class FlexGridDelegate : public QStyledItemDelegate {
 public:
  explicit FlexGridDelegate(FlexGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& idx) const override {
    const int r = idx.row();
    const int c = idx.column();
    const bool fixed = grid_->isFixedCell(r, c);
    const QRect rect = option.rect;
    p->save();
    // Keeps a picture larger than its cell from painting over the neighbours.
    p->setClipRect(rect);

    // Selecting a whole row also selects its fixed cells in the shared model, so they are left out
    // of the highlight here.
    bool highlight = (option.state & QStyle::State_Selected) && !fixed;
    if (highlight && grid_->selectionBehavior() == QAbstractItemView::SelectItems &&
        grid_->rowSel_ == grid_->Row() && grid_->colSel_ == grid_->Col())
      highlight = false;  // a single selected cell shows only its focus frame
    // Colours are taken from the active group throughout, so the selection looks the same while
    // another window is active.
    const QPalette& pal = grid_->palette();
    const QVariant back = idx.data(Qt::BackgroundRole);
    QColor backColour;
    if (highlight)
      backColour = pal.color(QPalette::Active, QPalette::Highlight);
    else if (back.isValid())
      backColour = back.value<QBrush>().color();
    else
      backColour = fixed ? FlexGrid::kFixedBack : pal.color(QPalette::Active, QPalette::Base);
    p->fillRect(rect, backColour);

    QRect picRect, textRect;
    cellAreas(rect, idx, &picRect, &textRect);
    if (picRect.isValid()) p->drawPixmap(picRect, idx.data(kPictureRole).value<QPixmap>());

    const QString text = idx.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
      const QFont f = cellFont(option.font, idx.data(kBoldRole).toBool());
      p->setFont(f);
      const QVariant fore = idx.data(Qt::ForegroundRole);
      QColor foreColour = pal.color(QPalette::Active, QPalette::Text);
      if (highlight)
        foreColour = pal.color(QPalette::Active, QPalette::HighlightedText);
      else if (fore.isValid())
        foreColour = fore.value<QBrush>().color();
      p->setPen(foreColour);
      p->drawText(textRect, int(toQt(grid_->resolvedAlignment(r, c), text)) | Qt::TextSingleLine,
                  fitted(text, f, textRect.width()));
    }

    if ((option.state & QStyle::State_HasFocus) && !fixed) {
      QPen pen(pal.color(QPalette::Active, QPalette::Text), 1, Qt::DotLine);
      p->setPen(pen);
      p->setBrush(Qt::NoBrush);
      // A one pixel outline is drawn one pixel beyond the given width and height, so both are
      // reduced to stay inside the cell.
      p->drawRect(rect.adjusted(0, 0, -1, -1));
    }
    p->restore();
  }

 private:
  FlexGrid* grid_;
};

// A view over part of the fixed area, sharing the grid's model, selection and
// painting. It follows the grid's horizontal scrolling (heading band), its
// vertical scrolling (left band) or neither (corner), and passes mouse input
// on to the grid.
class FlexGridFrozenView : public QTableView {
 public:
  FlexGridFrozenView(FlexGrid* grid, bool followH, bool followV)
      : QTableView(grid), grid_(grid), followH_(followH), followV_(followV) {
    setModel(grid->model());
    setSelectionModel(grid->selectionModel());
    setItemDelegate(grid->itemDelegate());
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    setFocusPolicy(Qt::NoFocus);
    setAutoScroll(false);
    setEditTriggers(NoEditTriggers);
    setWordWrap(false);
    setSelectionBehavior(grid->selectionBehavior());
    setSelectionMode(grid->selectionMode());
    // Stays hidden until layoutFrozen finds a fixed area for it.
    hide();
  }

  void followScroll() {
    if (followH_) horizontalScrollBar()->setValue(grid_->horizontalScrollBar()->value());
    if (followV_) verticalScrollBar()->setValue(grid_->verticalScrollBar()->value());
  }

  // A change of the shared current cell must not scroll a band by itself; its position comes from
  // the grid's scroll bars.
  void scrollTo(const QModelIndex&, ScrollHint) override {}

 protected:
  void updateGeometries() override {
    QTableView::updateGeometries();
    // The base call recalculates the scroll ranges and may change the values, so the grid's
    // position is applied again.
    followScroll();
  }
  void paintEvent(QPaintEvent* e) override {
    // A band may be painted before the grid is, so it settles pending merges itself.
    if (grid_->redraw_) grid_->flushMerges();
    QTableView::paintEvent(e);
  }
  void mousePressEvent(QMouseEvent* e) override { grid_->frozenClick(this, e, false); }
  void mouseReleaseEvent(QMouseEvent* e) override {
    // Qt sends press, release, double-click, release. The last release is held back, so a
    // double-click gives Click and DblClick but no second Click.
    if (e->button() == Qt::LeftButton && !grid_->afterDoubleClick_) Q_EMIT grid_->Click();
    grid_->afterDoubleClick_ = false;
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override { grid_->frozenClick(this, e, true); }
  // Ignored, so that dragging over a band does not select cells behind the grid's back.
  void mouseMoveEvent(QMouseEvent*) override {}
  void wheelEvent(QWheelEvent* e) override { QCoreApplication::sendEvent(grid_->viewport(), e); }

 private:
  FlexGrid* grid_;
  bool followH_;
  bool followV_;
};

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  // Without a minimum of 0 the style's own limit would keep rows and columns from getting as
  // narrow as callers ask.
  verticalHeader()->setMinimumSectionSize(0);
  horizontalHeader()->setMinimumSectionSize(0);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollMode(ScrollPerPixel);
  setVerticalScrollMode(ScrollPerPixel);
  verticalScrollBar()->setSingleStep(verticalHeader()->defaultSectionSize());
  horizontalScrollBar()->setSingleStep(20);
  setWordWrap(false);
  // One Tab stop: Tab leaves the grid instead of walking its cells.
  setTabKeyNavigation(false);
  setItemDelegate(new FlexGridDelegate(this));
  setRowCount(2);
  setColumnCount(2);

  // Created after the delegate and the selection settings above, because each band copies them
  // from the grid in its constructor.
  top_ = new FlexGridFrozenView(this, true, false);
  left_ = new FlexGridFrozenView(this, false, true);
  corner_ = new FlexGridFrozenView(this, false, false);
  syncSections();

  connect(horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int c, int, int) { syncColumn(c); });
  connect(verticalHeader(), &QHeaderView::sectionResized, this,
          [this](int r, int, int) { syncRow(r); });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
    left_->verticalScrollBar()->setValue(v);
    Q_EMIT Scroll();
  });
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
    top_->horizontalScrollBar()->setValue(v);
    Q_EMIT Scroll();
  });
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& cur, const QModelIndex&) {
            // With no current cell the old selection ends stay; applySelection checks them against
            // the grid's size before use.
            if (!cur.isValid()) return;
            // Each move of the current cell pulls the selection back to that one cell; setRowSel
            // and setColSel stretch it again afterwards.
            rowSel_ = cur.row();
            colSel_ = cur.column();
            // Sent for moves made by code too. In setCurrent this happens before the selection is
            // applied, so a range set by a handler is replaced there.
            Q_EMIT EnterCell();
            Q_EMIT RowColChange();
          });
  QAbstractItemModel* m = model();
  connect(m, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
            // A change of colour or alignment names its own role and leaves the merges alone; an
            // empty role list means that anything may have changed.
            if (roles.isEmpty() || roles.contains(Qt::DisplayRole)) markMergesDirty();
          });
  connect(m, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& tl, const QModelIndex& br, const QList<int>& roles) {
            // Weight matters as well as text, since a bold number is wider.
            if (roles.isEmpty() || roles.contains(Qt::DisplayRole) || roles.contains(kBoldRole))
              noteTexts(tl, br);
          });
  // Rows or columns gone: the widths the numbers need are measured again when
  // next wanted.
  auto stale = [this] { numberFitStale_ = true; };
  // New rows are empty and cannot need more width; their texts are measured when they are set.
  connect(m, &QAbstractItemModel::rowsInserted, this, [this] { markMergesDirty(); });
  connect(m, &QAbstractItemModel::rowsRemoved, this, [this, stale] { markMergesDirty(); stale(); });
  connect(m, &QAbstractItemModel::columnsInserted, this, [this, stale] { markMergesDirty(); stale(); });
  connect(m, &QAbstractItemModel::columnsRemoved, this, [this, stale] { markMergesDirty(); stale(); });
  connect(m, &QAbstractItemModel::modelReset, this, [this, stale] { markMergesDirty(); stale(); });
  connect(m, &QAbstractItemModel::layoutChanged, this, stale);
  widestNumberChar_ = widestChar(font());
  widestBoldNumberChar_ = widestChar(cellFont(font(), true));
  layoutFrozen();
}

FlexGrid::~FlexGrid() {
  // The model goes later, with the widget's children, and tells its
  // listeners it is going: by then nothing of the grid may be touched.
  if (QAbstractItemModel* m = model()) m->disconnect(this);
}

QTableView* FlexGrid::frozenRowsView() const { return top_; }
QTableView* FlexGrid::frozenColsView() const { return left_; }
QTableView* FlexGrid::frozenCornerView() const { return corner_; }

// ---- size ------------------------------------------------------------------

QSize FlexGrid::sizeHint() const {
  QSize s = QTableWidget::sizeHint();
  // Counts the vertical scroll bar even when it is not shown, so its appearance does not push the
  // last column out of sight.
  int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
  if (verticalHeader()->isVisible()) width += verticalHeader()->width();
  for (int c = 0; c < columnCount(); ++c)
    if (!isColumnHidden(c)) width += columnWidth(c);
  s.setWidth(std::max(s.width(), width));
  return s;
}

void FlexGrid::setRows(int n) {
  n = std::max(n, 0);
  // Never more fixed rows than rows: 2 fixed rows cut to 1 row leave 1, and adding rows later does
  // not bring the second back.
  if (fixedRows_ > n) fixedRows_ = n;
  // A row taken off takes its merge mark with it: a row added later at the
  // same place starts unmarked, as every other row property does.
  const int before = rowCount();
  // Marks beyond the old row count stay, so a row may be marked before it exists. Going from 5
  // rows to 3 drops marks 3 and 4 and keeps a mark for row 7.
  for (auto it = mergeRows_.begin(); it != mergeRows_.end();)
    if (*it >= n && *it < before) it = mergeRows_.erase(it);
    else ++it;
  setRowCount(n);
  if (n <= std::max(fixedRows_, 1)) horizontalScrollBar()->setValue(0);  // emptied: refilled from the first column
  layoutFrozen();
}

void FlexGrid::setCols(int n) {
  n = std::max(n, 0);
  if (fixedCols_ > n) fixedCols_ = n;
  setColumnCount(n);
  layoutFrozen();
}

void FlexGrid::setFixedRows(int n) {
  fixedRows_ = std::clamp(n, 0, rowCount());
  syncSections();
  // No merge may cross the border between fixed and scrolling cells, so moving that border calls
  // for new merges.
  markMergesDirty();
  layoutFrozen();
  viewport()->update();
}

void FlexGrid::setFixedCols(int n) {
  fixedCols_ = std::clamp(n, 0, columnCount());
  syncSections();
  markMergesDirty();
  layoutFrozen();
  viewport()->update();
}

// ---- texts -----------------------------------------------------------------

QTableWidgetItem* FlexGrid::item_(int row, int col) {
  if (!validCell(row, col)) outOfRange(row, col);
  QTableWidgetItem* it = item(row, col);
  // Writing creates the item on demand and hands it to the table, which owns it. Readers use
  // item() and so leave untouched cells without one.
  if (!it) {
    it = new QTableWidgetItem;
    setItem(row, col, it);
  }
  return it;
}

QString FlexGrid::TextMatrix(int row, int col) const {
  const QTableWidgetItem* it = validCell(row, col) ? item(row, col) : nullptr;
  return it ? it->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
  if (!validCell(row, col)) outOfRange(row, col);
  QTableWidgetItem* it = item(row, col);
  // An empty text for a cell without an item changes nothing visible, so none is created.
  if (!it && text.isEmpty()) return;
  item_(row, col)->setText(text);
}

void FlexGrid::setRowTexts(int row, const QStringList& texts) {
  // Surplus texts are dropped, and columns beyond the list keep what they hold.
  for (int c = 0; c < texts.size() && c < columnCount(); ++c) setTextMatrix(row, c, texts[c]);
}

QStringList FlexGrid::RowTexts(int row) const {
  QStringList out;
  if (row < 0 || row >= rowCount()) return out;
  for (int c = 0; c < columnCount(); ++c) out << TextMatrix(row, c);
  return out;
}

void FlexGrid::setColTexts(int col, const QStringList& texts) {
  for (int r = 0; r < texts.size() && r < rowCount(); ++r) setTextMatrix(r, col, texts[r]);
}

QStringList FlexGrid::ColTexts(int col) const {
  QStringList out;
  if (col < 0 || col >= columnCount()) return out;
  for (int r = 0; r < rowCount(); ++r) out << TextMatrix(r, col);
  return out;
}

// Gives the text as the user sees it, shortened where needed. It relies on the same cellAreas and
// fitted as the delegate, so a change to the painted layout shows up here too.
QString FlexGrid::ShownText(int row, int col) const {
  if (!validCell(row, col)) return QString();
  const QRect range = MergedRange(row, col);
  const QModelIndex idx = model()->index(range.y(), range.x());
  if (range.x() != col || range.y() != row) return QString();  // shown by its range's first cell
  const QTableWidgetItem* it = item(row, col);
  if (!it || it->text().isEmpty()) return QString();
  const QRect rect = visualRect(idx);
  if (rect.width() <= 0 || isRowHidden(row)) return QString();
  QRect picRect, textRect;
  cellAreas(rect, idx, &picRect, &textRect);
  return fitted(it->text(), cellFont(font(), it->data(kBoldRole).toBool()), textRect.width());
}

// ---- room for numbers --------------------------------------------------------

// Pixels a column needs for the cell's text when it is a number; 0 otherwise.
int FlexGrid::numberWidth(int row, int col) const {
  const QTableWidgetItem* it = item(row, col);
  if (!it) return 0;
  const QString text = it->text();
  if (text.isEmpty() || !numberLike(text)) return 0;
  const bool bold = it->data(kBoldRole).toBool();
  // Text padding on both sides, the grid line and a pixel for rounding.
  constexpr int margin = 2 * kTextPadding + 2;
  const size_t c = size_t(col);
  if (c < numberFit_.size()) {
    // Cheap bound first: most cells of a long list are no wider than the
    // widest one seen already.
    const qreal bound = text.size() * (bold ? widestBoldNumberChar_ : widestNumberChar_);
    // Here 0 means "no wider than already recorded". With characters of at most 8 px, a four
    // character text needs 4 * 8 + 8 = 40 at most, so a record of 45 makes measuring it pointless.
    if (int(std::ceil(bound)) + margin <= numberFit_[c]) return 0;
  }
  return int(std::ceil(QFontMetricsF(cellFont(font(), bold)).horizontalAdvance(text))) + margin;
}

void FlexGrid::noteTexts(const QModelIndex& topLeft, const QModelIndex& bottomRight) {
  // The record is usable only when it is fresh and has one entry for each column; otherwise the
  // whole grid is measured.
  if (numberFitStale_ || numberFit_.size() != size_t(columnCount())) {
    rescanNumberWidths();  // measures these cells too
    return;
  }
  for (int c = topLeft.column(); c <= bottomRight.column(); ++c) {
    int widest = 0;
    for (int r = topLeft.row(); r <= bottomRight.row(); ++r) widest = std::max(widest, numberWidth(r, c));
    // The record only grows here. A number that gets shorter lowers it at the next full scan, and
    // even then the column keeps its width.
    if (widest > numberFit_[size_t(c)]) {
      numberFit_[size_t(c)] = widest;
      applyNumberFit(c);
    }
  }
}

void FlexGrid::rescanNumberWidths() {
  numberFitStale_ = false;
  numberFit_.assign(size_t(columnCount()), 0);
  for (int c = 0; c < columnCount(); ++c) {
    int widest = 0;
    for (int r = 0; r < rowCount(); ++r) {
      const int w = numberWidth(r, c);
      if (w > widest) {
        widest = w;
        // Stored inside the loop so that numberWidth can use it as its cheap bound for the rows
        // that follow.
        numberFit_[size_t(c)] = w;
      }
    }
    applyNumberFit(c);
  }
}

int FlexGrid::numberFit(int col) {
  if (numberFitStale_ || numberFit_.size() != size_t(columnCount())) rescanNumberWidths();
  return col >= 0 && size_t(col) < numberFit_.size() ? numberFit_[size_t(col)] : 0;
}

// A shown column narrower than its widest number grows to it; a hidden one
// stays hidden.
void FlexGrid::applyNumberFit(int col) {
  if (isColumnHidden(col) || columnWidth(col) == 0) return;
  const int need = numberFit_[size_t(col)];
  // Widens only, so a column the caller made wider than its numbers is left alone.
  if (columnWidth(col) >= need) return;
  setColumnWidth(col, need);
  syncColumn(col);
  layoutFrozen();
}

void FlexGrid::changeEvent(QEvent* e) {
  QTableWidget::changeEvent(e);
  if (e->type() == QEvent::FontChange) {
    // Both character bounds belong to the old font and must be renewed before the scan below
    // relies on them.
    widestNumberChar_ = widestChar(font());
    widestBoldNumberChar_ = widestChar(cellFont(font(), true));
    rescanNumberWidths();
  }
}

int FlexGrid::AddItem(const QStringList& texts, int index) {
  // -1 appends. In a grid of 5 rows index 5 appends too, while 6 or -2 returns -1 and inserts
  // nothing.
  if (index == -1) index = rowCount();
  if (index < 0 || index > rowCount()) return -1;
  insertRow(index);
  setRowTexts(index, texts);
  return index;
}

bool FlexGrid::RemoveItem(int row) {
  if (row < 0 || row >= rowCount()) return false;
  removeRow(row);
  // Lowered only when too few rows remain. Removing a fixed row otherwise lets the next row move
  // up into the fixed area: 2 fixed of 5 rows stay 2 fixed of 4.
  if (fixedRows_ > rowCount()) fixedRows_ = rowCount();
  layoutFrozen();
  return true;
}

// Empties texts and pictures but keeps the items, and with them colours, weight, alignment and row
// data, as well as the number of rows and columns.
void FlexGrid::Clear() {
  for (int r = 0; r < rowCount(); ++r)
    for (int c = 0; c < columnCount(); ++c)
      if (QTableWidgetItem* it = item(r, c)) {
        it->setText(QString());
        it->setData(kPictureRole, QVariant());
      }
  // The recorded widths belong to texts that are gone, so the next use measures again.
  numberFitStale_ = true;
}

void FlexGrid::clearRows() {
  // Takes the scrolling rows away directly, so row merge marks stay for the refill, whereas
  // setRows would drop them.
  setRowCount(fixedRows_);
  horizontalScrollBar()->setValue(0);  // a refilled grid starts at its first column
}

// Reads headings before the semicolon and first column texts after it.
// "<Name|>Amount;|North|South" makes two columns, left and right aligned, headed Name and Amount,
// and puts North and South into rows 1 and 2 of column 0.
void FlexGrid::setFormatString(const QString& format) {
  formatString_ = format;
  const int semi = format.indexOf(QLatin1Char(';'));
  const QString colPart = semi < 0 ? format : format.left(semi);
  auto strip = [](QString s, Align* a) {
    if (!s.isEmpty()) {
      const QChar first = s.at(0);
      if (first == QLatin1Char('<')) *a = flexAlignLeftCenter;
      else if (first == QLatin1Char('^')) *a = flexAlignCenterCenter;
      else if (first == QLatin1Char('>')) *a = flexAlignRightCenter;
      // Only an alignment sign is cut off; a text that starts with another character stays whole.
      if (*a != flexAlignGeneral) s.remove(0, 1);
    }
    return s;
  };
  if (!colPart.isEmpty()) {
    const QStringList heads = colPart.split(QLatin1Char('|'));
    // Headings set the exact number of columns, while the row part below only adds rows.
    setCols(heads.size());
    if (rowCount() == 0) setRows(1);
    const QFontMetrics fm(font());
    for (int c = 0; c < heads.size(); ++c) {
      Align a = flexAlignGeneral;
      const QString h = strip(heads[c], &a);
      if (a != flexAlignGeneral) setColAlignment(c, a);
      setTextMatrix(0, c, h);
      // A heading 40 px wide gives a column of 40 + 2 * 3 + 2 = 48 px, and setColWidth may still
      // widen it for numbers.
      setColWidth(c, (fm.horizontalAdvance(h) + 2 * kTextPadding + 2) * kTwipsPerPixel);
    }
  }
  if (semi >= 0) {
    const QStringList rows = format.mid(semi + 1).split(QLatin1Char('|'));
    if (rowCount() < rows.size()) setRows(rows.size());
    if (columnCount() == 0) setCols(1);
    for (int r = 0; r < rows.size(); ++r) {
      Align a = flexAlignGeneral;
      const QString t = strip(rows[r], &a);
      // An empty first entry leaves row 0 alone, so it does not wipe the heading the column part
      // has just put there.
      if (r > 0 || !t.isEmpty()) setTextMatrix(r, 0, t);
    }
  }
}

// ---- geometry ----------------------------------------------------------------

int FlexGrid::ColWidth(int col) const {
  if (col < 0 || col >= columnCount()) return 0;
  // Reports the width the column really has, in whole pixels, which can differ from the twips that
  // were asked for.
  return isColumnHidden(col) ? 0 : columnWidth(col) * kTwipsPerPixel;
}

void FlexGrid::setColWidth(int col, int twips) {
  if (col == -1) {
    for (int c = 0; c < columnCount(); ++c) setColWidth(c, twips);
    // Changes the default too, so columns added later start with the same width.
    if (twips > 0) horizontalHeader()->setDefaultSectionSize(std::max(1, twips / kTwipsPerPixel));
    return;
  }
  if (col < 0 || col >= columnCount()) outOfRange(0, col);
  // A width under one pixel (the 1 twip a list sets on its key column) shows
  // nothing, as a width of 0 does: the column stays hidden, whatever it holds.
  if (twips < kTwipsPerPixel) {
    setColumnHidden(col, true);
  } else {
    setColumnHidden(col, false);
    // A request below the widest number is raised: 20 px for a column whose number needs 48 gives
    // 48.
    setColumnWidth(col, std::max({1, twips / kTwipsPerPixel, numberFit(col)}));
  }
  syncColumn(col);
  layoutFrozen();
}

int FlexGrid::RowHeight(int row) const {
  if (row < 0 || row >= rowCount()) return 0;
  return isRowHidden(row) ? 0 : rowHeight(row) * kTwipsPerPixel;
}

void FlexGrid::setRowHeight(int row, int twips) {
  if (row == -1) {
    if (twips > 0) {
      const int px = std::max(1, twips / kTwipsPerPixel);
      verticalHeader()->setDefaultSectionSize(px);
      // The bands take the default as well, or rows added later would have another height there
      // than in the grid.
      for (auto* v : {top_, left_, corner_}) v->verticalHeader()->setDefaultSectionSize(px);
    }
    for (int r = 0; r < rowCount(); ++r) setRowHeight(r, twips);
    return;
  }
  if (row < 0 || row >= rowCount()) outOfRange(row, 0);
  // Unlike a column, a row hides only at 0 or less; a height under one pixel is shown as one
  // pixel.
  if (twips <= 0) {
    setRowHidden(row, true);
  } else {
    setRowHidden(row, false);
    QTableView::setRowHeight(row, std::max(1, twips / kTwipsPerPixel));
  }
  syncRow(row);
  layoutFrozen();
}

int FlexGrid::contentX(int col) const { return horizontalHeader()->sectionPosition(col); }
int FlexGrid::contentY(int row) const { return verticalHeader()->sectionPosition(row); }

int FlexGrid::fixedHeight() const {
  int h = 0;
  // The row count is tested too because fixedRows_ can be ahead of it for a moment, as in
  // RemoveItem between removing the row and lowering the count.
  for (int r = 0; r < fixedRows_ && r < rowCount(); ++r)
    if (!isRowHidden(r)) h += rowHeight(r);
  return h;
}

int FlexGrid::fixedWidth() const {
  int w = 0;
  for (int c = 0; c < fixedCols_ && c < columnCount(); ++c)
    if (!isColumnHidden(c)) w += columnWidth(c);
  return w;
}

int FlexGrid::ColPos(int col) const {
  if (col < 0 || col >= columnCount()) return 0;
  // Fixed columns do not scroll, so the offset is left out for them. The viewport's position is
  // added below because the result is relative to the whole grid widget.
  int x = contentX(col) - (col < fixedCols_ ? 0 : horizontalOffset());
  return (x + viewport()->x()) * kTwipsPerPixel;
}

int FlexGrid::RowPos(int row) const {
  if (row < 0 || row >= rowCount()) return 0;
  int y = contentY(row) - (row < fixedRows_ ? 0 : verticalOffset());
  return (y + viewport()->y()) * kTwipsPerPixel;
}

QRect FlexGrid::viewportCellRect(int row, int col) const {
  if (!validCell(row, col)) return QRect();
  // Every cell of a merged range gets the rectangle of the whole range; hidden rows and columns
  // add nothing to it. It can lie outside the visible part.
  const QRect span = MergedRange(row, col);
  int w = 0;
  for (int c = span.left(); c <= span.right(); ++c)
    if (!isColumnHidden(c)) w += columnWidth(c);
  int h = 0;
  for (int r = span.top(); r <= span.bottom(); ++r)
    if (!isRowHidden(r)) h += rowHeight(r);
  const int x = contentX(span.left()) - (span.left() < fixedCols_ ? 0 : horizontalOffset());
  const int y = contentY(span.top()) - (span.top() < fixedRows_ ? 0 : verticalOffset());
  return QRect(x, y, w, h);
}

QRect FlexGrid::cellRect(int row, int col) const {
  const QRect r = viewportCellRect(row, col);
  // The rectangle of a cell that does not exist stays null instead of being moved to a position.
  return r.isNull() ? r : r.translated(viewport()->pos());
}

// ---- scrolling -------------------------------------------------------------

int FlexGrid::TopRow() const {
  if (rowCount() <= fixedRows_) return std::max(0, std::min(fixedRows_, rowCount() - 1));
  // The heading band covers the top of the viewport, so the first scrolling row is looked up just
  // below it.
  const int r = rowAt(fixedHeight());
  if (r < 0) return rowCount() - 1;
  return std::max(r, fixedRows_);
}

void FlexGrid::setTopRow(int row) {
  if (rowCount() <= fixedRows_) return;
  row = std::clamp(row, fixedRows_, rowCount() - 1);
  // Rows added just before may not be in the scroll range yet, and setValue would then stop at the
  // old maximum.
  updateGeometries();
  // Section positions include the fixed rows: a row at 300 below a heading of 25 needs value 275
  // to appear right under it.
  verticalScrollBar()->setValue(contentY(row) - fixedHeight());
}

int FlexGrid::LeftCol() const {
  if (columnCount() <= fixedCols_) return std::max(0, std::min(fixedCols_, columnCount() - 1));
  const int c = columnAt(fixedWidth());
  if (c < 0) return columnCount() - 1;
  return std::max(c, fixedCols_);
}

void FlexGrid::setLeftCol(int col) {
  if (columnCount() <= fixedCols_) return;
  col = std::clamp(col, fixedCols_, columnCount() - 1);
  updateGeometries();
  // Works as in setTopRow, with the fixed width taken off the column's position.
  horizontalScrollBar()->setValue(contentX(col) - fixedWidth());
}

bool FlexGrid::RowIsVisible(int row) const {
  if (row < 0 || row >= rowCount() || isRowHidden(row)) return false;
  const int vh = viewport()->height();
  if (row < fixedRows_) return contentY(row) < vh;
  const int y = contentY(row) - verticalOffset();
  // A partly visible row counts. With a heading of 25 and an offset of 100, a row at 110 with
  // height 20 covers 10 to 30, so its last 5 pixels show.
  return y + rowHeight(row) > fixedHeight() && y < vh;
}

bool FlexGrid::ColIsVisible(int col) const {
  if (col < 0 || col >= columnCount() || isColumnHidden(col)) return false;
  const int vw = viewport()->width();
  if (col < fixedCols_) return contentX(col) < vw;
  const int x = contentX(col) - horizontalOffset();
  return x + columnWidth(col) > fixedWidth() && x < vw;
}

void FlexGrid::scrollTo(const QModelIndex& index, ScrollHint) {
  // Moves made through setCurrent leave the scroll position alone; callers scroll with setTopRow
  // and setLeftCol.
  if (programmaticMove_ || !index.isValid()) return;
  const QRect span = MergedRange(index.row(), index.column());
  if (index.row() >= fixedRows_) {
    const int fh = fixedHeight();
    const int top = contentY(span.top());
    const int bottom = contentY(span.bottom()) + rowHeight(span.bottom());
    const int v = verticalOffset();
    // With a heading of 25, a viewport of 200 and offset 0, a row from 240 to 260 scrolls to
    // min(215, 60) = 60 and ends at the lower edge. The minimum makes a range taller than the room
    // line up at its top.
    if (top < v + fh)
      verticalScrollBar()->setValue(top - fh);
    else if (bottom > v + viewport()->height())
      verticalScrollBar()->setValue(std::min(top - fh, bottom - viewport()->height()));
  }
  if (index.column() >= fixedCols_) {
    const int fw = fixedWidth();
    const int lft = contentX(span.left());
    const int rgt = contentX(span.right()) + columnWidth(span.right());
    const int h = horizontalOffset();
    if (lft < h + fw)
      horizontalScrollBar()->setValue(lft - fw);
    else if (rgt > h + viewport()->width())
      horizontalScrollBar()->setValue(std::min(lft - fw, rgt - viewport()->width()));
  }
}

QModelIndex FlexGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  QModelIndex idx = QTableWidget::moveCursor(action, modifiers);
  // Without any scrolling cell there is nowhere to keep the cursor, so Qt's choice stands.
  if (!idx.isValid() || rowCount() <= fixedRows_ || columnCount() <= fixedCols_) return idx;
  // The cursor stays in the scrolling cells.
  int r = std::max(idx.row(), fixedRows_);
  // Raising the index may land on a hidden row or column, so the loops go forward to the next
  // shown one. When none follows, they stop at the last one.
  int c = std::max(idx.column(), fixedCols_);
  while (r < rowCount() - 1 && isRowHidden(r)) ++r;
  while (c < columnCount() - 1 && isColumnHidden(c)) ++c;
  return model()->index(r, c);
}

// ---- frozen views ----------------------------------------------------------

void FlexGrid::syncColumn(int col) {
  if (!top_ || col < 0 || col >= columnCount()) return;
  const bool hidden = isColumnHidden(col);
  for (auto* v : {top_, left_, corner_}) {
    if (v->isColumnHidden(col) != hidden) v->setColumnHidden(col, hidden);
    // A hidden column reports a width of 0, so just its hidden state is copied and the band keeps
    // its own width for later.
    if (!hidden && v->columnWidth(col) != columnWidth(col)) v->setColumnWidth(col, columnWidth(col));
  }
}

void FlexGrid::syncRow(int row) {
  if (!top_ || row < 0 || row >= rowCount()) return;
  const bool hidden = isRowHidden(row);
  for (auto* v : {top_, left_, corner_}) {
    // Only differences are written, which spares the bands a new layout for rows that already
    // match.
    if (v->isRowHidden(row) != hidden) v->setRowHidden(row, hidden);
    if (!hidden && v->rowHeight(row) != rowHeight(row)) v->setRowHeight(row, rowHeight(row));
  }
}

void FlexGrid::syncSections() {
  if (!top_) return;
  for (auto* v : {top_, left_, corner_}) {
    // The minimums come first, or the bands would refuse the narrow sizes copied below and drift
    // away from the grid.
    v->verticalHeader()->setMinimumSectionSize(0);
    v->horizontalHeader()->setMinimumSectionSize(0);
    v->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    v->horizontalHeader()->setDefaultSectionSize(horizontalHeader()->defaultSectionSize());
    v->setShowGrid(showGrid());
    v->setGridStyle(gridStyle());
  }
  for (int c = 0; c < columnCount(); ++c) syncColumn(c);
  for (int r = 0; r < rowCount(); ++r) syncRow(r);
}

void FlexGrid::layoutFrozen() {
  // Qt can call updateGeometries while the constructor is still at work and the bands do not
  // exist.
  if (!top_) return;
  const QRect vp = viewport()->geometry();
  // Fixed rows higher than the viewport are cut to it, so no band reaches past the grid's edge.
  const int fh = std::min(fixedHeight(), vp.height());
  const int fw = std::min(fixedWidth(), vp.width());
  top_->setGeometry(vp.x(), vp.y(), vp.width(), fh);
  left_->setGeometry(vp.x(), vp.y(), fw, vp.height());
  corner_->setGeometry(vp.x(), vp.y(), fw, fh);
  top_->setVisible(fixedRows_ > 0 && fh > 0);
  left_->setVisible(fixedCols_ > 0 && fw > 0);
  corner_->setVisible(fixedRows_ > 0 && fixedCols_ > 0 && fh > 0 && fw > 0);
  // Order matters: the corner has to end on top, because both the top and the left band also cover
  // its place and one of them scrolls beneath it in each direction.
  left_->raise();
  top_->raise();
  corner_->raise();
  for (auto* v : {top_, left_, corner_}) v->followScroll();
}

void FlexGrid::updateGeometries() {
  QTableWidget::updateGeometries();
  layoutFrozen();
}

void FlexGrid::resizeEvent(QResizeEvent* e) {
  QTableWidget::resizeEvent(e);
  layoutFrozen();
}

void FlexGrid::paintEvent(QPaintEvent* e) {
  if (redraw_) flushMerges();
  QTableWidget::paintEvent(e);
}

// ---- current cell and selection ----------------------------------------------

int FlexGrid::Row() const {
  const QModelIndex cur = currentIndex();
  if (cur.isValid()) return cur.row();
  // Without a current cell this is the first scrolling row, or the last row when all are fixed,
  // and 0 in a grid without rows.
  return std::max(0, std::min(fixedRows_, rowCount() - 1));
}

int FlexGrid::Col() const {
  const QModelIndex cur = currentIndex();
  if (cur.isValid()) return cur.column();
  return std::max(0, std::min(fixedCols_, columnCount() - 1));
}

void FlexGrid::setCurrent(int row, int col) {
  if (!validCell(row, col)) outOfRange(row, col);
  // Holds back scrollTo while the current cell changes.
  programmaticMove_ = true;
  // NoUpdate leaves the selection to applySelection, which knows the range and whether redraw is
  // off.
  selectionModel()->setCurrentIndex(model()->index(row, col), QItemSelectionModel::NoUpdate);
  programmaticMove_ = false;
  // Set here as well because currentChanged does not fire when the cell is already current, and an
  // old range would otherwise stay selected.
  rowSel_ = row;
  colSel_ = col;
  applySelection();
}

void FlexGrid::setRow(int r) { setCurrent(r, Col()); }
void FlexGrid::setCol(int c) { setCurrent(Row(), c); }

void FlexGrid::setRowSel(int r) {
  if (r < 0 || r >= rowCount()) outOfRange(r, Col());
  // Row() stays the fixed end of the range: with row 3 current, setRowSel(6) selects 3 to 6 and
  // setRowSel(1) then selects 1 to 3.
  rowSel_ = r;
  applySelection();
}

void FlexGrid::setColSel(int c) {
  if (c < 0 || c >= columnCount()) outOfRange(Row(), c);
  colSel_ = c;
  applySelection();
}

void FlexGrid::applySelection() {
  // While redraw is off the request is only noted, and setRedraw applies the last state once.
  if (!redraw_) {
    selectionDirty_ = true;
    return;
  }
  selectionDirty_ = false;
  const int row = Row();
  const int col = Col();
  // The far end can point past the grid after rows or columns were removed; then nothing is
  // selected.
  if (!validCell(row, col) || rowSel_ < 0 || colSel_ < 0 || rowSel_ >= rowCount() ||
      colSel_ >= columnCount()) {
    selectionModel()->clearSelection();
    return;
  }
  const QItemSelection sel(model()->index(std::min(row, rowSel_), std::min(col, colSel_)),
                           model()->index(std::max(row, rowSel_), std::max(col, colSel_)));
  // Goes to the selection model directly, so the view's single selection mode, which governs user
  // input, does not limit the range.
  QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
  if (selectionBehavior() == SelectRows) flags |= QItemSelectionModel::Rows;
  else if (selectionBehavior() == SelectColumns) flags |= QItemSelectionModel::Columns;
  selectionModel()->select(sel, flags);
}

// ---- alignment ---------------------------------------------------------------

FlexGrid::Align FlexGrid::ColAlignment(int col) const { return colAlign_.value(col, flexAlignGeneral); }

void FlexGrid::setColAlignment(int col, Align a) {
  // Kept by column number and without a range check, so an alignment can be set before its column
  // exists. An invalid value counts as flexAlignGeneral.
  colAlign_.insert(col, validAlign(a) ? a : flexAlignGeneral);
  viewport()->update();
}

void FlexGrid::setColAlignment(int col, Qt::Alignment a) { setColAlignment(col, fromQt(a)); }

FlexGrid::Align FlexGrid::FixedAlignment(int col) const {
  // Fixed cells are centred unless told otherwise, whatever alignment their column has.
  return fixedAlign_.value(col, flexAlignCenterCenter);
}

void FlexGrid::setFixedAlignment(int col, Align a) {
  fixedAlign_.insert(col, validAlign(a) ? a : flexAlignGeneral);
  viewport()->update();
  // The bands have viewports of their own, which the grid's update does not repaint.
  for (auto* v : {top_, left_, corner_}) v->viewport()->update();
}

FlexGrid::Align FlexGrid::resolvedAlignment(int row, int col) const {
  if (const QTableWidgetItem* it = item(row, col)) {
    // The cell's own alignment wins; only without one does the fixed or the column alignment
    // apply.
    const QVariant a = it->data(kAlignRole);
    if (a.isValid()) return static_cast<Align>(a.toInt());
  }
  return isFixedCell(row, col) ? FixedAlignment(col) : ColAlignment(col);
}

// ---- cell formatting -------------------------------------------------------------

QColor FlexGrid::CellBackColor(int row, int col) const {
  if (!validCell(row, col)) return QColor();
  if (const QTableWidgetItem* it = item(row, col)) {
    const QVariant b = it->data(Qt::BackgroundRole);
    if (b.isValid()) return b.value<QBrush>().color();
  }
  // These fallbacks match the ones in the delegate's paint and have to change together with them.
  return isFixedCell(row, col) ? kFixedBack : palette().color(QPalette::Active, QPalette::Base);
}

void FlexGrid::setCellBackColor(int row, int col, const QColor& c) {
  // An invalid colour removes the entry, so the cell goes back to the default instead of storing
  // an invalid brush.
  item_(row, col)->setData(Qt::BackgroundRole, c.isValid() ? QVariant(QBrush(c)) : QVariant());
}

QColor FlexGrid::CellForeColor(int row, int col) const {
  if (!validCell(row, col)) return QColor();
  if (const QTableWidgetItem* it = item(row, col)) {
    const QVariant f = it->data(Qt::ForegroundRole);
    if (f.isValid()) return f.value<QBrush>().color();
  }
  return palette().color(QPalette::Active, QPalette::Text);
}

void FlexGrid::setCellForeColor(int row, int col, const QColor& c) {
  item_(row, col)->setData(Qt::ForegroundRole, c.isValid() ? QVariant(QBrush(c)) : QVariant());
}

bool FlexGrid::CellFontBold(int row, int col) const {
  const QTableWidgetItem* it = validCell(row, col) ? item(row, col) : nullptr;
  return it && it->data(kBoldRole).toBool();
}

void FlexGrid::setCellFontBold(int row, int col, bool bold) {
  // The change of this role also reaches noteTexts, so making a number bold can widen its column.
  item_(row, col)->setData(kBoldRole, bold ? QVariant(true) : QVariant());
}

FlexGrid::Align FlexGrid::CellAlignment(int row, int col) const {
  if (!validCell(row, col)) return flexAlignGeneral;
  return resolvedAlignment(row, col);
}

void FlexGrid::setCellAlignment(int row, int col, Align a) {
  // flexAlignGeneral is stored like the others: it overrides the column's alignment for this cell
  // and does not clear the setting.
  item_(row, col)->setData(kAlignRole, int(validAlign(a) ? a : flexAlignGeneral));
}

QPixmap FlexGrid::CellPicture(int row, int col) const {
  const QTableWidgetItem* it = validCell(row, col) ? item(row, col) : nullptr;
  return it ? it->data(kPictureRole).value<QPixmap>() : QPixmap();
}

void FlexGrid::setCellPicture(int row, int col, const QPixmap& p) {
  item_(row, col)->setData(kPictureRole, p.isNull() ? QVariant() : QVariant(p));
}

FlexGrid::Align FlexGrid::CellPictureAlignment(int row, int col) const {
  const QTableWidgetItem* it = validCell(row, col) ? item(row, col) : nullptr;
  const QVariant a = it ? it->data(kPictureAlignRole) : QVariant();
  return a.isValid() ? static_cast<Align>(a.toInt()) : flexAlignLeftCenter;
}

void FlexGrid::setCellPictureAlignment(int row, int col, Align a) {
  item_(row, col)->setData(kPictureAlignRole, int(validAlign(a) ? a : flexAlignLeftCenter));
}

void FlexGrid::setRowBackColor(int row, const QColor& c, int fromCol) {
  if (row < 0 || row >= rowCount()) outOfRange(row, 0);
  // A negative fromCol starts at the first scrolling column; 0 colours the fixed cells too.
  for (int col = fromCol < 0 ? fixedCols_ : fromCol; col < columnCount(); ++col)
    setCellBackColor(row, col, c);
}

QPixmap FlexGrid::tickBox(bool ticked) {
  // One pixmap per state for the whole program, so that a cell's picture can
  // be told apart by its cacheKey().
  static QPixmap* boxes[2] = {nullptr, nullptr};
  QPixmap*& slot = boxes[ticked ? 1 : 0];
  if (!slot) {
    slot = new QPixmap(13, 13);
    slot->fill(Qt::white);
    QPainter p(slot);
    p.setPen(QColor(0x40, 0x40, 0x40));
    // The outline adds a pixel to each side length, so 12 fills the 13 pixel square exactly.
    p.drawRect(0, 0, 12, 12);
    if (ticked) {
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(QPen(Qt::black, 2));
      const QPointF tick[] = {{3, 6.5}, {5.5, 9}, {10, 3.5}};
      p.drawPolyline(tick, 3);
    }
  }
  // The copy shares its data with the kept pixmap, so its cacheKey stays the same until someone
  // paints on it.
  return *slot;
}

// ---- row data ------------------------------------------------------------------

qint64 FlexGrid::RowData(int row) const {
  // The value sits on the item of column 0, so it travels with its row when rows are inserted or
  // removed above. A row without one reads as 0.
  const QTableWidgetItem* it = validCell(row, 0) ? item(row, 0) : nullptr;
  return it ? it->data(Qt::UserRole).toLongLong() : 0;
}

void FlexGrid::setRowData(int row, qint64 value) {
  if (row < 0 || row >= rowCount()) outOfRange(row, 0);
  // Without a column there is no item to hold the value, so it is dropped.
  if (columnCount() == 0) return;
  item_(row, 0)->setData(Qt::UserRole, value);
}

// ---- merging -------------------------------------------------------------------

void FlexGrid::setMergeCells(MergeMode m) {
  mergeMode_ = (m >= flexMergeNever && m <= flexMergeRestrictAll) ? m : flexMergeNever;
  markMergesDirty();
}

bool FlexGrid::MergeRow(int row) const { return mergeRows_.contains(row); }

void FlexGrid::setMergeRow(int row, bool on) {
  // Any number is accepted; recomputeMerges passes over marks outside the grid.
  if (on) mergeRows_.insert(row);
  else mergeRows_.remove(row);
  markMergesDirty();
}

bool FlexGrid::MergeCol(int col) const { return mergeCols_.contains(col); }

void FlexGrid::setMergeCol(int col, bool on) {
  if (on) mergeCols_.insert(col);
  else mergeCols_.remove(col);
  markMergesDirty();
}

QRect FlexGrid::MergedRange(int row, int col) const {
  // Settles pending merges even while redraw is off, so geometry is never worked out from outdated
  // ranges.
  flushMerges();
  // The table can be empty or of an earlier size; each cell then stands for itself. In the
  // returned rectangle x is the column and y the row.
  if (validCell(row, col) && spanOf_.size() == size_t(rowCount()) * size_t(columnCount())) {
    const int s = spanOf_[size_t(row) * size_t(columnCount()) + size_t(col)];
    if (s >= 0) return spans_[size_t(s)];
  }
  return QRect(col, row, 1, 1);
}

void FlexGrid::markMergesDirty() {
  // Spares grids that do not merge the recalculation after each text change.
  if (mergeMode_ == flexMergeNever && spans_.empty() && !mergesDirty_) {
    // Nothing merged and nothing to merge; keep the per-cell table sized.
    spanOf_.clear();
    return;
  }
  mergesDirty_ = true;
  // Many changes in a row queue a single recalculation. None is queued while redraw is off,
  // because setRedraw flushes when it is turned on.
  if (redraw_ && !mergeFlushQueued_) {
    mergeFlushQueued_ = true;
    QTimer::singleShot(0, this, [this] {
      mergeFlushQueued_ = false;
      if (redraw_) flushMerges();
    });
  }
}

void FlexGrid::flushMerges() const {
  // The ranges are a cache worked out on demand, so const readers such as MergedRange may trigger
  // the update.
  if (mergesDirty_) const_cast<FlexGrid*>(this)->recomputeMerges();
}

void FlexGrid::recomputeMerges() {
  // Cleared first, so that a call leading back here through flushMerges ends at once.
  mergesDirty_ = false;
  const int R = rowCount();
  const int C = columnCount();
  spans_.clear();
  // -1 marks a cell that belongs to no range; other values index spans_.
  spanOf_.assign(size_t(R) * size_t(C), -1);
  QTableView* views[] = {this, top_, left_, corner_};
  // Each of the four views paints its own part of the cells, so all of them need the same spans.
  for (QTableView* v : views) v->clearSpans();
  if (mergeMode_ == flexMergeNever || R == 0 || C == 0) return;

  auto text = [this](int r, int c) {
    const QTableWidgetItem* it = item(r, c);
    return it ? it->text() : QString();
  };
  const bool restrictRows = mergeMode_ == flexMergeRestrictRows || mergeMode_ == flexMergeRestrictAll;
  const bool restrictCols =
      mergeMode_ == flexMergeRestrictColumns || mergeMode_ == flexMergeRestrictAll;

  std::vector<int> rows;
  for (int r : mergeRows_)
    if (r >= 0 && r < R) rows.push_back(r);
  // Sorted because the restricted modes compare with the entry before, which is then the nearest
  // marked row above, not necessarily the adjacent one.
  std::sort(rows.begin(), rows.end());
  std::vector<int> cols;
  for (int c : mergeCols_)
    if (c >= 0 && c < C) cols.push_back(c);
  std::sort(cols.begin(), cols.end());

  // hj[i][c]: cells (rows[i], c) and (rows[i], c + 1) are joined.
  std::vector<std::vector<char>> hj(rows.size(), std::vector<char>(size_t(C), 0));
  for (size_t i = 0; i < rows.size(); ++i) {
    const int r = rows[i];
    // Carried along so that each text is read once.
    QString next = text(r, 0);
    for (int c = 0; c + 1 < C; ++c) {
      const QString cur = next;
      next = text(r, c + 1);
      if (c == fixedCols_ - 1) continue;  // fixed and scrolling cells stay apart
      bool j = !cur.isEmpty() && cur == next;
      // A row may join only where the marked row above does. With A A B above X X X, the lower row
      // joins its first two cells and leaves the third apart.
      if (j && restrictRows && i > 0) j = hj[i - 1][size_t(c)];
      hj[i][size_t(c)] = j;
    }
  }
  // vj[k][r]: cells (r, cols[k]) and (r + 1, cols[k]) are joined.
  std::vector<std::vector<char>> vj(cols.size(), std::vector<char>(size_t(R), 0));
  for (size_t k = 0; k < cols.size(); ++k) {
    const int c = cols[k];
    QString next = text(0, c);
    for (int r = 0; r + 1 < R; ++r) {
      const QString cur = next;
      next = text(r + 1, c);
      // Heading rows stay apart from the scrolling rows, as fixed columns do above.
      if (r == fixedRows_ - 1) continue;
      bool j = !cur.isEmpty() && cur == next;
      // The same rule for columns: a join must also exist in the marked column to the left.
      if (j && restrictCols && k > 0) j = vj[k - 1][size_t(r)];
      vj[k][size_t(r)] = j;
    }
  }

  auto covered = [&](int r, int c) { return spanOf_[size_t(r) * size_t(C) + size_t(c)] >= 0; };
  auto addSpan = [&](int r, int c, int rs, int cs) {
    const int id = int(spans_.size());
    spans_.push_back(QRect(c, r, cs, rs));
    for (int y = r; y < r + rs; ++y)
      for (int x = c; x < c + cs; ++x) spanOf_[size_t(y) * size_t(C) + size_t(x)] = id;
    for (QTableView* v : views) v->setSpan(r, c, rs, cs);
  };
  // Rows go first, so a cell in a marked row and a marked column belongs to the row's range, and
  // column ranges stop in front of it. No cell ends up in two ranges.
  for (size_t i = 0; i < rows.size(); ++i) {
    for (int c = 0; c < C;) {
      int e = c;
      while (e + 1 < C && hj[i][size_t(e)]) ++e;
      // For A A A B the run ends at e = 2, which gives a range of 3 cells; the single B gets none.
      if (e > c) addSpan(rows[i], c, 1, e - c + 1);
      c = e + 1;
    }
  }
  for (size_t k = 0; k < cols.size(); ++k) {
    const int c = cols[k];
    for (int r = 0; r < R;) {
      if (covered(r, c)) {
        ++r;
        continue;
      }
      // The run grows downwards while the joins hold and the next cell is still free.
      int e = r;
      while (e + 1 < R && vj[k][size_t(e)] && !covered(e + 1, c)) ++e;
      if (e > r) addSpan(r, c, e - r + 1, 1);
      r = e + 1;
    }
  }
}

// ---- redraw --------------------------------------------------------------------

void FlexGrid::setRedraw(bool on) {
  // Calls do not nest: a single true ends any number of calls with false.
  if (on == redraw_) return;
  redraw_ = on;
  if (!on) {
    setUpdatesEnabled(false);
    return;
  }
  // Selection and merges are settled before updates are enabled, so the first paint shows the
  // final state.
  if (selectionDirty_) applySelection();
  flushMerges();
  setUpdatesEnabled(true);
  layoutFrozen();
  viewport()->update();
}

void FlexGrid::stripe() {
  for (int r = fixedRows_; r < rowCount(); ++r) {
    // Counted from the first scrolling row: with one fixed row, row 1 gets kStripeA and row 2
    // kStripeB. Earlier cell colours are overwritten, and rows added later need another call.
    const QColor& c = ((r - fixedRows_) % 2 == 0) ? kStripeA : kStripeB;
    for (int col = fixedCols_; col < columnCount(); ++col) item_(r, col)->setBackground(c);
  }
}

// ---- events --------------------------------------------------------------------

void FlexGrid::mousePressEvent(QMouseEvent* e) {
  // A new press clears a mark left over when the release of a double-click did not reach the grid.
  afterDoubleClick_ = false;
  QTableWidget::mousePressEvent(e);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* e) {
  QTableWidget::mouseReleaseEvent(e);
  // Sent after the base class has handled the release.
  if (e->button() == Qt::LeftButton && !afterDoubleClick_) Q_EMIT Click();
  afterDoubleClick_ = false;
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e) {
  QTableWidget::mouseDoubleClickEvent(e);
  if (e->button() != Qt::LeftButton) return;
  // Set before the signal, because a handler may run an event loop of its own and the release can
  // arrive during it.
  afterDoubleClick_ = true;
  Q_EMIT DblClick();
}

void FlexGrid::frozenClick(QTableView* view, QMouseEvent* e, bool isDouble) {
  if (e->button() != Qt::LeftButton) return;
  // The bands take no focus themselves, so a click on one passes it to the grid by hand.
  setFocus(Qt::MouseFocusReason);
  if (isDouble) {
    afterDoubleClick_ = true;
    Q_EMIT DblClick();
    return;
  }
  afterDoubleClick_ = false;
  // A fixed cell of a scrolling row (the left band) makes that row current;
  // a heading cell leaves the current cell where it is.
  const QModelIndex idx = view->indexAt(e->position().toPoint());
  if (idx.isValid() && idx.row() >= fixedRows_ && columnCount() > fixedCols_) {
    // Keeps the current column but moves out of the fixed ones: with 1 fixed column and column 0
    // current, the click goes to column 1.
    selectionModel()->setCurrentIndex(model()->index(idx.row(), std::max(Col(), fixedCols_)),
                                      QItemSelectionModel::NoUpdate);
    // Needed when the clicked row is already current, since no currentChanged then resets the
    // range.
    rowSel_ = idx.row();
    colSel_ = Col();
    applySelection();
  }
}

void FlexGrid::keyPressEvent(QKeyEvent* e) {
  // Handlers get character codes: 13, 27 and 8 for the three keys below, else the typed character.
  // Keys without a printable text, such as the arrows, stay 0 and skip the signal.
  int key = 0;
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: key = 13; break;
    case Qt::Key_Escape: key = 27; break;
    case Qt::Key_Backspace: key = 8; break;
    default:
      if (!e->text().isEmpty() && e->text().at(0).unicode() >= 32) key = e->text().at(0).unicode();
  }
  if (key != 0) {
    // A handler swallows the key by setting this copy to 0. Any other change has no effect,
    // because the steps below test key.
    int k = key;
    Q_EMIT KeyPress(k);
    if (k == 0) {
      e->accept();
      return;
    }
  }
  // Enter that the handler let through does what a double-click on the
  // current cell does.
  const bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (key == 13 && plain && state() != EditingState && currentIndex().isValid()) {
    e->accept();
    // Holding Enter down must not repeat the action; the repeats are accepted and dropped.
    if (e->isAutoRepeat()) return;
    // The call below can end with the grid deleted, so the signal is sent only if it still exists.
    QPointer<FlexGrid> self(this);
    activateCurrentEntry(this);
    if (self) Q_EMIT DblClick();
    return;
  }
  // Space that the handler let through clicks the current row's tick.
  if (key == 32 && plain && spaceTickCol_ >= 0 && state() != EditingState) {
    e->accept();
    const int r = Row();
    if (e->isAutoRepeat() || r < fixedRows_ || r >= rowCount() || spaceTickCol_ >= columnCount()) return;
    // Moves to the tick column first, so that the Click handler finds Row and Col as if the box
    // itself had been clicked.
    setCol(spaceTickCol_);
    Q_EMIT Click();
    return;
  }
  // Everything else, such as arrow keys and letters the handler let through, gets Qt's normal
  // treatment.
  QTableWidget::keyPressEvent(e);
}

void FlexGrid::focusOutEvent(QFocusEvent* e) {
  QTableWidget::focusOutEvent(e);
  // Sent for each loss of keyboard focus, also when a popup or another window takes it.
  Q_EMIT LostFocus();
}
