#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

#include "QtTexts.h"

namespace {

bool HasCyrillic(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF) return true;
    return false;
}

// Qt's own texts, such as a line edit's context menu, come from the system's Qt translations,
// which the package depends on: in Russian, as the window is.
TEST(QtTexts, QtsOwnTextsAreRussianFromTheSystemsTranslations) {
    ASSERT_FALSE(HasCyrillic(QCoreApplication::translate("QLineEdit", "&Undo")));
    QTranslator* russian = InstallQtTranslations();
    ASSERT_NE(russian, nullptr)
        << "no Russian Qt translation in the system's folder (qt6-translations-l10n)";
    for (const char* text : {"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Select All"})
        EXPECT_TRUE(HasCyrillic(QCoreApplication::translate("QLineEdit", text))) << text;
    // The other tests see Qt as it was.
    QCoreApplication::removeTranslator(russian);
    delete russian;
}

}  // namespace
