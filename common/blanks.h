// Trimming as the login and the session values do it.
#pragma once

#include <QString>

// The text without its leading and trailing blanks (U+0020 only: tabs, line
// breaks and full-width spaces stay).
QString 去首尾空格(const QString& text);
