// The preview page of the notice window: a canvas in millimetres that keeps
// what is drawn on it and a widget that shows the first page of it. Text is
// measured with the screen's font metrics, so what the renderer places by
// TextWidth/TextHeight looks on screen as it prints.
#pragma once

#include <QFrame>
#include <functional>
#include <memory>
#include <vector>

#include "toolkit/print/canvas.h"

class 预览画布 : public Canvas {
 public:
  explicit 预览画布(QSizeF paperMm = {100, 100});
  void 设纸张(QSizeF paperMm) { paper_ = paperMm; }
  const std::vector<CanvasItem>& items() const { return items_; }
  void 清除();

 protected:
  PageSetup pageSetup() const override;
  void applyPageSetup(const PageSetup&) override {}
  QSizeF printableSizeMm() const override { return paper_; }
  QSizeF measureTwips(const QString& line, const CanvasFont& font) const override;
  void startJob() override {}
  void startNextPage() override {}
  void endJob() override {}
  void abortJob() override {}
  void render(const CanvasItem& item) override { items_.push_back(item); }

 private:
  QSizeF paper_;
  std::vector<CanvasItem> items_;
};

// picPrint: a white page that paints the first page of its canvas. A click
// on it runs `onClick`.
class 通知单预览页 : public QFrame {
 public:
  explicit 通知单预览页(QWidget* parent = nullptr);
  预览画布& 画布() { return canvas_; }
  // Clears the page (Cls).
  void Cls();
  // Sizes the page to w × h millimetres.
  void 设大小(double wMm, double hMm);
  double 宽毫米() const { return wMm_; }
  double 高毫米() const { return hMm_; }
  static double 每毫米像素();
  std::function<void()> onClick;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  预览画布 canvas_;
  double wMm_ = 0, hMm_ = 0;
};
