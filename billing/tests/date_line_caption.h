// The date line of a charge-standard window: one caption, its words clear
// of the boxes ("从" before the first date box, "至" after its calendar
// button and before the second date box), and no other label holding "至".
#pragma once

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

inline void 日期行标题在框旁(const QLabel* l, const QString& caption, const QString& beforeFirstBox,
                             const QWidget* firstBox, const QWidget* firstButton, const QWidget* secondBox) {
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->text(), caption);
  int withTo = 0;
  for (QLabel* o : l->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) withTo += o->text().contains(u'至');
  EXPECT_EQ(withTo, 1);
  const QFontMetrics fm(l->font());
  const int left = l->x() + l->contentsRect().left();
  EXPECT_LE(left + fm.horizontalAdvance(beforeFirstBox), firstBox->x());
  EXPECT_GE(left + fm.horizontalAdvance(caption.chopped(1)), firstButton->geometry().right() + 1);
  EXPECT_LE(left + fm.horizontalAdvance(caption), secondBox->x());
}
