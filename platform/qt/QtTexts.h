#pragma once

// Inside the component layer only: Qt's own texts in the window's language.

// Installs Qt's Russian translation (its dialogs' and context menus' texts) from the system's Qt
// translations folder, which Debian's qt6-translations-l10n fills. Without it Qt's own texts
// stay English beside the Russian window, and nothing is said. Returns the translation installed
// (the application owns it), or none.
class QTranslator;
QTranslator* InstallQtTranslations();
