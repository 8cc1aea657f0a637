// Pictures of windows for a person to look at. A test never passes because a
// picture was taken: it asserts on what it checks, and saves a picture only
// when QL_SCREENSHOT_DIR names a folder (scripts/screenshots sets it to a
// folder under build/, outside the repository).
#pragma once

#include <QString>

class QWidget;

// Saves the widget as <QL_SCREENSHOT_DIR>/<name>.png when the variable is set.
void saveScreenshot(QWidget* widget, const QString& name);
