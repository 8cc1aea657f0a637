// Windows that fill the MDI area: maximised when first shown and again
// whenever they become the active window.
#pragma once

class QWidget;

// Call from the window's showEvent; hooks the MDI area once per window.
void 激活时最大化(QWidget* window);
