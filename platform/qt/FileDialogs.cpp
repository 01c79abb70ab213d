#include "FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QStringList>
#include <algorithm>
#include <utility>

#include "Control.h"
#include "DialogFolder.h"
#include "QtBridge.h"

namespace {

QString& RememberedFolder() {
    static QString folder;
    return folder;
}

// The window of the nearest owner that is a control: the form the dialog is modal to.
QWidget* OwnerWindow(const TComponent* component) {
    for (const TComponent* c = component->Owner(); c; c = c->Owner())
        if (const auto* control = dynamic_cast<const TControl*>(c))
            if (QWidget* widget = NativeWidget(*control)) return widget->window();
    return nullptr;
}

// "Образцы (*.rle)|*.rle;*.cells" → "Образцы (*.rle *.cells)": Qt reads a filter's patterns
// from the brackets at its end, parted by spaces, so they are written there from the pattern
// part, in place of any the description ends in. A description left without patterns is
// dropped.
QStringList NameFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        if (description.endsWith(QLatin1Char(')'))) {
            const qsizetype open = description.lastIndexOf(QLatin1Char('('));
            if (open >= 0) description = description.left(open).trimmed();
        }
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns << pattern.trimmed();
        if (patterns.isEmpty()) continue;
        const QString list = patterns.join(QLatin1Char(' '));
        filters << (description.isEmpty()
                        ? list
                        : description + QStringLiteral(" (") + list + QLatin1Char(')'));
    }
    return filters;
}

// Pairs, each description with patterns.
bool WellFormed(const std::string& filter) {
    const qsizetype parts = QString::fromStdString(filter).split(QLatin1Char('|')).size();
    return filter.empty() || (parts % 2 == 0 && NameFilters(filter).size() == parts / 2);
}

// The extension a filter's first pattern names: "png" of "Изображение PNG (*.png)", "" of "*".
QString ExtensionOf(const QString& nameFilter) {
    const qsizetype open = nameFilter.lastIndexOf(QLatin1Char('('));
    const QString patterns = open < 0 ? nameFilter : nameFilter.mid(open + 1).chopped(1);
    const QString first = patterns.section(QLatin1Char(' '), 0, 0);
    if (!first.startsWith(QLatin1String("*.")) || first.size() < 3) return {};
    const QString extension = first.mid(2);
    for (const QChar c : extension)
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('[')) return {};
    return extension;
}

}  // namespace

QString DialogFolder() {
    const QString& folder = RememberedFolder();
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
    return QDir::currentPath();
}

void ForgetDialogFolder() {
    RememberedFolder().clear();
}

TFileDialog::TFileDialog(TComponent* Owner) : TComponent(Owner) {}

TFileDialog::~TFileDialog() = default;

bool TFileDialog::Execute() {
    const bool saving = Saving();
    const QString extension = QString::fromUtf8(AddedExtension());
    // On the heap and watched: should the window go while the dialog is up, it takes the
    // dialog with it.
    QPointer<QFileDialog> dialog = new QFileDialog(OwnerWindow(this));
    dialog->setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!title_.empty()) dialog->setWindowTitle(QString::fromStdString(title_));
    const QStringList filters = NameFilters(filter_);
    const qsizetype first =
        std::clamp<qsizetype>(filterIndex_ - 1, 0, std::max<qsizetype>(filters.size() - 1, 0));
    auto suffixOf = [&](const QString& nameFilter) {
        const QString own = ExtensionOf(nameFilter);
        return own.isEmpty() ? extension : own;
    };
    if (!filters.isEmpty()) {
        dialog->setNameFilters(filters);
        dialog->selectNameFilter(filters[first]);
    }
    // A name typed without an extension gets the chosen filter's.
    dialog->setDefaultSuffix(saving && !filters.isEmpty() ? suffixOf(filters[first]) : extension);
    if (saving)
        QObject::connect(dialog, &QFileDialog::filterSelected, dialog,
                         [&, d = dialog.data()](const QString& chosen) {
                             d->setDefaultSuffix(suffixOf(chosen));
                         });
    dialog->setDirectory(DialogFolder());
    if (!fileName_.empty())
        dialog->selectFile(QFileInfo(QString::fromStdString(fileName_)).fileName());

    const bool accepted = dialog->exec() == QDialog::Accepted;
    const QStringList chosen = dialog ? dialog->selectedFiles() : QStringList();
    const QString chosenFilter = dialog ? dialog->selectedNameFilter() : QString();
    delete dialog;
    if (!accepted || chosen.isEmpty()) return false;
    const qsizetype index = filters.indexOf(chosenFilter);
    if (index >= 0) filterIndex_ = static_cast<int>(index) + 1;
    const QString added = index >= 0 ? suffixOf(chosenFilter) : extension;

    QString path = chosen.first();
    // A desktop's own dialog may leave the extension to the program.
    if (saving && !added.isEmpty() && !QFileInfo(path).fileName().contains(QLatin1Char('.')))
        path += QLatin1Char('.') + added;
    RememberedFolder() = QFileInfo(path).absolutePath();
    fileName_ = path.toStdString();
    return true;
}

bool TFileDialog::SetProperty(std::string_view name, const TLayoutValue& value) {
    if (name == "FileName")
        SetFileName(value.AsString());
    else if (name == "Filter") {
        std::string filter = value.AsString();
        if (!WellFormed(filter))
            throw ELayoutError(
                "a filter is pairs of a description and its patterns, parted "
                "by '|': '" +
                filter + "'");
        SetFilter(std::move(filter));
    } else if (name == "Title")
        SetTitle(value.AsString());
    else if (name == "FilterIndex")
        SetFilterIndex(value.AsInt(1, 100));
    else
        return TComponent::SetProperty(name, value);
    return true;
}

bool TSaveDialog::SetProperty(std::string_view name, const TLayoutValue& value) {
    if (name != "DefaultExt") return TFileDialog::SetProperty(name, value);
    SetDefaultExt(value.AsString());
    return true;
}
