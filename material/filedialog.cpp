// The text-file dialog of the article packages and the course-text import.
#include "material/filedialog.h"

#include <QFileDialog>

namespace material {

namespace {
FileChooser &chooser()
{
    static FileChooser c;
    return c;
}
} // namespace

void setFileChooser(FileChooser c) { chooser() = std::move(c); }

QString OpenTextFileDialog1(QWidget *parent, const QString &fileName, FileDialogMode mode)
{
    if (chooser())
        return chooser()(fileName, mode);
    QFileDialog dialog(parent, QStringLiteral("导入文章"));
    dialog.setAcceptMode(mode == FileDialogMode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(mode == FileDialogMode::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("epp"));
    const QString epp = QStringLiteral("EPP格式 (*.epp)");
    const QString txt = QStringLiteral("文本文件 (*.txt)");
    dialog.setNameFilters({epp, txt});
    // A preset pattern picks its filter; a preset name is proposed as it stands.
    if (fileName.endsWith(QStringLiteral(".txt")))
        dialog.selectNameFilter(txt);
    if (!fileName.startsWith(u'*'))
        dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace material
