// For timing the start-up from outside the program: with the environment
// variable QL_EXIT_WHEN_SHOWN=1 the event loop ends as soon as the window
// has been painted once. Without it nothing changes.
#pragma once

class QWidget;

void exitWhenShown(QWidget* window);
