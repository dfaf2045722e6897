// The text-file dialog of the article packages and the course-text import.
#pragma once
// The main window's text-file dialog (title "导入文章", EPP files, default
// extension "epp"), shared by the article packages and the course-text import.
#include <QString>
#include <functional>

class QWidget;

namespace material {

enum class FileDialogMode { Open, Save };

// Shows the dialog with `fileName` preset; returns the chosen path, or an
// empty text when the user cancels.
QString OpenTextFileDialog1(QWidget *parent, const QString &fileName, FileDialogMode mode);

// Tests answer the dialog themselves: (preset file name, mode) -> path.
using FileChooser = std::function<QString(const QString &, FileDialogMode)>;
void setFileChooser(FileChooser chooser);

} // namespace material
