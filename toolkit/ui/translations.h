// Qt's own dialogs (file, print, colour, the standard buttons of a message
// box) speak the program's language: Qt's Chinese translations, installed
// with Qt, are loaded at start-up.
#pragma once

class QTranslator;

namespace translations {

// Loads Qt's Simplified Chinese catalogue from Qt's translations folder and
// installs it in the application; returns the installed translator (owned
// by the application), or nullptr when the catalogue is not installed, in
// which case Qt's dialogs stay in English.
QTranslator* installQtChinese();

}  // namespace translations
