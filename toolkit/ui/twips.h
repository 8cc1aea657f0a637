// Laying controls out at the positions the window designs give in twips
// (1 px = 15 twips).
#pragma once

#include <QRect>
#include <QString>

namespace twips {

inline constexpr int kPerPixel = 15;

constexpr int px(int twips) { return twips / kPerPixel; }

inline QRect rect(int left, int top, int width, int height) {
  return QRect(px(left), px(top), px(width), px(height));
}

// Names a control and puts it at a rectangle (from rect()).
template <class W>
W* place(W* w, const QString& name, const QRect& r) {
  w->setObjectName(name);
  w->setGeometry(r);
  return w;
}

}  // namespace twips
