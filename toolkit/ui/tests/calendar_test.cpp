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
#include "tests/support/fixed_clock.h"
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

// The cell of a day of the shown month. The grid's last seven columns and
// last six rows hold the days (a heading row and a week-number column come
// before them when shown; a date box's popup shows no week numbers), its
// first day column is the calendar's first day of the week, and the cells
// hold day numbers only: the shown month's days are the cells from its 1st
// on, the first 1 of the grid, since the days before it are the previous
// month's last ones.
QPoint cellOf(QTableView* days, const QDate& day) {
  const QAbstractItemModel* m = days->model();
  const int firstRow = m->rowCount() - 6, firstColumn = m->columnCount() - 7;
  if (firstRow < 0 || firstColumn < 0) return {-1, -1};
  auto at = [&](int place) { return m->index(firstRow + place / 7, firstColumn + place % 7); };
  int first = 0;
  while (first < 42 && at(first).data().toInt() != 1) ++first;
  const int place = first + day.day() - 1;
  if (place >= 42 || at(place).data().toInt() != day.day()) return {-1, -1};
  return days->visualRect(at(place)).center();
}

// The box opens on today; a click on it, on the day before (the day after on
// a 1st) and back on that day, with the week beginning on a Monday and on a
// Sunday, on days whose cells fall in every column and at the month's edges.
TEST(DateBoxCalendar, AClickOnTheSelectedDayTakesItAsOnAnyOtherDay) {
  const QList<QDate> todays{QDate(2026, 12, 28), QDate(2027, 2, 1),  QDate(2027, 2, 2),  QDate(2027, 2, 3),
                            QDate(2027, 2, 4),   QDate(2027, 2, 5),  QDate(2027, 2, 6),  QDate(2027, 2, 7),
                            QDate(2027, 8, 1),   QDate(2027, 3, 31), QDate(2028, 2, 29), QDate(2027, 12, 31)};
  for (const Qt::DayOfWeek firstDay : {Qt::Monday, Qt::Sunday})
    for (const QDate& day : todays) {
      SCOPED_TRACE(day.toString(Qt::ISODate).toStdString() +
                   (firstDay == Qt::Monday ? ", Monday first" : ", Sunday first"));
      FixedClock clock(day);
      const QDate today = Clock::today();
      const QDate other = today.day() > 1 ? today.addDays(-1) : today.addDays(1);
      QDateEdit box;
      box.setDisplayFormat("yyyy-MM-dd");
      box.setCalendarPopup(true);
      box.calendarWidget()->setFirstDayOfWeek(firstDay);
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
      const QPoint otherCell = cellOf(days, other);
      ASSERT_GE(otherCell.x(), 0);
      click(days->viewport(), otherCell);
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
}

}  // namespace
