#include "ProgramIcon.h"

#include <QDirIterator>
#include <QString>

// Every size of the program's icon that is built in, so each place the desktop shows it (title
// bar, task switcher) gets a drawn one rather than a scaled one.
QIcon ProgramIcon() {
    QIcon icon;
    QDirIterator files(QStringLiteral(":/icons"), {QStringLiteral("quellar-*.png")});
    while (files.hasNext())
        icon.addFile(files.next());
    return icon;
}
