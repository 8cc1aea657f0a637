// Text pieces of the messages sent to the middle platform. Every message is
// built by hand, member by member, in a fixed order the platform relies on.
#pragma once

#include <QString>

// A value as a JSON string literal, quotes included: CR LF pairs are removed
// first, then a double quote, a backslash and every other control character
// are escaped as JSON requires.
QString 中台JSON字符串(QString value);

// "\"key\":" followed by the value as a JSON string literal.
QString 中台JSON成员(const QString& key, const QString& value);
