/*
 * Shows Qt message boxes and file dialogs for the program's prompt requests, each one modal over
 * whichever window is active. Requests come in as the platform's own types and are mapped onto
 * Qt's: icons and button sets onto QMessageBox, and "description|pattern" filter strings onto Qt
 * name filters. Open and save both go through one file dialog routine, which differs only in
 * accept and file mode. A dismissed dialog or one that selects nothing gives no value.
 */
#include "platform/ui/QtPrompt.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

namespace {

// May be null when no window of the application has focus, and the box or dialog then opens
// without a parent.
QWidget *parentWindow()
{
    return QApplication::activeWindow();
}

// "Text files|*.txt|All|*.*" becomes "Text files (*.txt);;All (*.*)". A
// description that already names its patterns in brackets ("HTML
// (*.htm;*.html)") has them replaced rather than repeated, and one that is
// itself a pattern ("*.dbf") gives way to the patterns alone.
QStringList qtFilters(const QString &filter)
{
    // Matches a bracketed pattern list such as " (*.htm;*.html)" at the end of a description,
    // along with the spaces around it.
    static const QRegularExpression namedPatterns(QStringLiteral("\\s*\\(\\*[^()]*\\)\\s*$"));
    QStringList result;
    const QStringList parts = filter.split('|');
    // Reads the parts in description and pattern pairs, so an odd description left at the end,
    // which has no pattern, is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString pattern = parts[i + 1];
        // Qt separates the patterns of one filter with spaces, so "*.htm;*.html" becomes "*.htm
        // *.html".
        pattern.replace(';', ' ');
        // For "HTML (*.htm;*.html)" this leaves "HTML", which gives the filter "HTML (*.htm
        // *.html)".
        const QString description = QString(parts[i]).remove(namedPatterns).trimmed();
        if (description.isEmpty() || description.contains('*') || description.contains('?'))
            result << pattern;
        else
            result << description + QStringLiteral(" (") + pattern + ')';
    }
    return result;
}

}

PromptAnswer QtPrompt::message(const MessageRequest &request)
{
    QMessageBox box(parentWindow());
    box.setWindowTitle(request.title);
    box.setText(request.text);
    switch (request.icon) {
    case PromptIcon::Information: box.setIcon(QMessageBox::Information); break;
    case PromptIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case PromptIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case PromptIcon::Question: box.setIcon(QMessageBox::Question); break;
    case PromptIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    }
    switch (request.buttons) {
    case PromptButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case PromptButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case PromptButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case PromptButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return PromptAnswer::Yes;
    case QMessageBox::No: return PromptAnswer::No;
    case QMessageBox::Cancel: return PromptAnswer::Cancel;
    // Any other result, such as the Ok button, is read as Ok, except under YesNo, where it is read
    // as No.
    default: return request.buttons == PromptButtons::YesNo ? PromptAnswer::No : PromptAnswer::Ok;
    }
}

std::optional<QString> QtPrompt::fileDialog(const FileDialogRequest &request, bool save)
{
    QFileDialog dialog(parentWindow(), request.title);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = qtFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // filterIndex counts from 1 and is clamped to the filters there are, so with two filters
        // an index of 0 selects the first and 5 the second.
        const int index = qBound(1, request.filterIndex, int(filters.size())) - 1;
        dialog.selectNameFilter(filters[index]);
    }
    if (!request.defaultExt.isEmpty())
        dialog.setDefaultSuffix(request.defaultExt);
    if (!request.initialDir.isEmpty())
        dialog.setDirectory(request.initialDir);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    // A cancelled dialog and one that returns no file both give no value.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<QString> QtPrompt::openFile(const FileDialogRequest &request)
{
    return fileDialog(request, false);
}

std::optional<QString> QtPrompt::saveFile(const FileDialogRequest &request)
{
    return fileDialog(request, true);
}
