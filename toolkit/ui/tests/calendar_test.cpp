// The calendar of a date box (a QDateEdit with its calendar popup, as every
// window's date pickers are): a click on a day takes it and closes the
// calendar, also a click on the day already selected (today, when the box
// opens on today).
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QMouseEvent>
#include <QTableView>
#include <gtest/gtest.h>
#include "toolkit/clock/clock.h"

namespace {

void click(QWidget* w, QPoint pos) {
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent e(type, pos, w->mapToGlobal(pos), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
  QApplication::processEvents();
}

// Opens the box's calendar with a click on its arrow; the calendar's day grid.
QTableView* openCalendar(QDateEdit& box) {
  click(&box, QPoint(box.width() - 6, box.height() / 2));
  QCalendarWidget* calendar = box.calendarWidget();
  if (!calendar || !calendar->window()->isVisible()) return nullptr;
  return calendar->findChild<QTableView*>("qt_calendar_calendarview");
}

// The cell of a day of the shown month (row 0 holds the day names; column 0
// the week numbers where the calendar shows them, its corner cell empty).
QPoint cellOf(QTableView* days, const QDate& day) {
  const int firstDay = days->model()->index(0, 0).data().toString().isEmpty() ? 1 : 0;
  for (int r = 1; r < days->model()->rowCount(); ++r)
    for (int c = firstDay; c < days->model()->columnCount(); ++c) {
      const QModelIndex i = days->model()->index(r, c);
      const bool thisMonth = (r > 2 || i.data().toInt() < 15) && (r < 5 || i.data().toInt() > 15);
      if (thisMonth && i.data().toInt() == day.day()) return days->visualRect(i).center();
    }
  return {-1, -1};
}

TEST(DateBoxCalendar, AClickOnTheSelectedDayTakesItAsOnAnyOtherDay) {
  const QDate today = Clock::today();
  const QDate other = today.day() > 1 ? today.addDays(-1) : today.addDays(1);
  QDateEdit box;
  box.setDisplayFormat("yyyy-MM-dd");
  box.setCalendarPopup(true);
  box.setDate(today);
  box.resize(140, 24);
  box.show();
  QApplication::setActiveWindow(&box);
  QApplication::processEvents();
  int dateSignals = 0;
  QObject::connect(&box, &QDateEdit::dateChanged, [&](QDate) { ++dateSignals; });

  // Today, already selected: one click takes it and closes the calendar.
  QTableView* days = openCalendar(box);
  ASSERT_NE(days, nullptr);
  EXPECT_EQ(box.calendarWidget()->selectedDate(), today);
  const QPoint todayCell = cellOf(days, today);
  ASSERT_GE(todayCell.x(), 0);
  click(days->viewport(), todayCell);
  EXPECT_FALSE(box.calendarWidget()->window()->isVisible()) << "the calendar stays open";
  EXPECT_EQ(box.date(), today);
  EXPECT_EQ(box.text(), today.toString("yyyy-MM-dd"));

  // Another day: the same single click.
  days = openCalendar(box);
  ASSERT_NE(days, nullptr);
  click(days->viewport(), cellOf(days, other));
  EXPECT_FALSE(box.calendarWidget()->window()->isVisible());
  EXPECT_EQ(box.date(), other);
  EXPECT_EQ(dateSignals, 1);

  // And back on the day now selected.
  days = openCalendar(box);
  ASSERT_NE(days, nullptr);
  EXPECT_EQ(box.calendarWidget()->selectedDate(), other);
  click(days->viewport(), cellOf(days, other));
  EXPECT_FALSE(box.calendarWidget()->window()->isVisible());
  EXPECT_EQ(box.date(), other);
}

}  // namespace
