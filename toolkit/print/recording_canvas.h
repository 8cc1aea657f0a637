// A canvas that keeps every drawn item, for tests. Text is measured with
// fixed metrics, so positions computed from TextWidth/TextHeight are the same
// on every machine:
//   advance of a wide character (CJK, full-width forms) = 1 em,
//   advance of any other character = 1/2 em,
//   line height = 5/4 em,
// where one em is the font size in points (20 twips per point). Bold,
// italic and the face do not change the metrics.
#pragma once

#include <vector>

#include "toolkit/print/canvas.h"

class RecordingCanvas : public Canvas {
 public:
  static constexpr double kWideAdvanceEm = 1.0;
  static constexpr double kNarrowAdvanceEm = 0.5;
  static constexpr double kLineHeightEm = 1.25;

  explicit RecordingCanvas(const PageSetup& setup = {}) : setup_(setup) {}

  // Everything drawn since construction or clear(), in drawing order.
  const std::vector<CanvasItem>& items() const { return items_; }
  std::vector<CanvasItem> itemsOnPage(int page) const;
  std::vector<CanvasItem> itemsOfKind(ItemKind kind) const;
  // The texts drawn, in order.
  QStringList texts() const;
  // Pages the device emitted in the open or the last ended job.
  int pageCount() const { return pages_; }
  // Jobs ended with EndDoc / abandoned with KillDoc.
  int endedJobs() const { return ended_; }
  int killedJobs() const { return killed_; }
  bool jobOpen() const { return open_; }
  void clear();

 protected:
  PageSetup pageSetup() const override { return setup_; }
  void applyPageSetup(const PageSetup& setup) override { setup_ = setup; }
  QSizeF printableSizeMm() const override;
  QSizeF measureTwips(const QString& line, const CanvasFont& font) const override;
  void startJob() override;
  void startNextPage() override { ++pages_; }
  void endJob() override;
  void abortJob() override;
  void render(const CanvasItem& item) override { items_.push_back(item); }

 private:
  PageSetup setup_;
  std::vector<CanvasItem> items_;
  int pages_ = 0;
  int ended_ = 0;
  int killed_ = 0;
  bool open_ = false;
};
