#include "Fonts.h"

#include <QFontDatabase>
#include <QStringList>

void RegisterWindowFont() {
    static const bool registered = [] {
        // Liberation Sans stands in for the layout's fonts; it is built into the program.
        return QFontDatabase::addApplicationFont(":/fonts/LiberationSans-Regular.ttf") >= 0;
    }();
    (void)registered;
}

QFont MakeFont(const QString& family, int pixelHeight) {
    RegisterWindowFont();
    if (!QFontDatabase::hasFamily(family))
        QFont::insertSubstitutions(family,
                                   {"Liberation Sans", "Arimo", "Arial", "Helvetica", "Sans"});
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    if (pixelHeight > 0) font.setPixelSize(pixelHeight);
    return font;
}
