/*
 * Answers questions about the recorded items and measures text by fixed rules instead of real
 * fonts. Each query copies the matching items in drawing order, and the job methods just keep
 * counters.
 */
#include "toolkit/print/recording_canvas.h"

#include <QStringList>

std::vector<CanvasItem> RecordingCanvas::itemsOnPage(int page) const {
  std::vector<CanvasItem> out;
  for (const CanvasItem& item : items_)
    if (item.page == page) out.push_back(item);
  return out;
}

std::vector<CanvasItem> RecordingCanvas::itemsOfKind(ItemKind kind) const {
  std::vector<CanvasItem> out;
  for (const CanvasItem& item : items_)
    if (item.kind == kind) out.push_back(item);
  return out;
}

QStringList RecordingCanvas::texts() const {
  QStringList out;
  for (const CanvasItem& item : items_)
    if (item.kind == ItemKind::Text) out << item.text;
  return out;
}

// The page setup and open_ stay as they are.
void RecordingCanvas::clear() {
  items_.clear();
  pages_ = 0;
  ended_ = 0;
  killed_ = 0;
}

// Sizes are held upright and swapped for landscape: A4 becomes 297 × 210. No margins are taken
// off.
QSizeF RecordingCanvas::printableSizeMm() const {
  const QSizeF portrait = setup_.paper == Paper::Custom ? setup_.customMm : paperSizeMm(setup_.paper);
  return setup_.orientation == PageOrientation::Landscape ? portrait.transposed() : portrait;
}

static bool isWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Counting UCS-4 code points makes a character stored as a surrogate pair count once. "测试123" at 9
// points is 2 + 1.5 = 3.5 em of 180 twips, so 630 wide and 225 high.
QSizeF RecordingCanvas::measureTwips(const QString& line, const CanvasFont& font) const {
  const double em = font.size * units::kTwipsPerPoint;
  double ems = 0;
  for (char32_t c : line.toUcs4()) ems += isWide(c) ? kWideAdvanceEm : kNarrowAdvanceEm;
  return {ems * em, kLineHeightEm * em};
}

void RecordingCanvas::startJob() {
  open_ = true;
  pages_ = 1;
}

void RecordingCanvas::endJob() {
  open_ = false;
  ++ended_;
}

// Items of the abandoned job stay in the list.
void RecordingCanvas::abortJob() {
  open_ = false;
  ++killed_;
}
