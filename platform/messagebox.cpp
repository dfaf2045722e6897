// Message boxes, and the answerer that tests install in their place.
#include "platform/messagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {
Answerer g_answerer;
}

void setAnswerer(Answerer answerer) { g_answerer = std::move(answerer); }

QWidget *boxOwner(QWidget *parent)
{
    // A hidden parent (a dialog used only for its queries, say) would leave the
    // box owned by a window the window manager does not know.
    for (QWidget *w = parent; w; w = w->window()->parentWidget())
        if (w->window()->isVisible())
            return w->window();
    return QApplication::activeWindow();
}

Answer messageBox(const QString &text, const QString &caption, Buttons buttons, Icon icon, QWidget *parent)
{
    MessageBoxRecord rec{text, caption, buttons, icon};
    if (g_answerer)
        return g_answerer(rec);

    QMessageBox box(boxOwner(parent));
    box.setTextFormat(Qt::PlainText);
    box.setStyleSheet(QStringLiteral(
        "QMessageBox { background: #f4f8fc; border: 1px solid #8fb8e0; }"
        "QMessageBox QLabel { color: #1d3a52; }"
        "QPushButton { min-width: 84px; min-height: 30px; border: none; border-radius: 6px; color: white;"
        "  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #5aaaf7, stop:1 #2f7fd0); padding: 2px 16px; }"
        "QPushButton:hover { background: #3b8fe0; }"
        "QPushButton:pressed { background: #2570bb; }"));
    box.setText(text);
    box.setWindowTitle(caption);
    switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::Error: box.setIcon(QMessageBox::Critical); break;
    }
    if (buttons == Buttons::YesNo) {
        auto *yes = box.addButton(QStringLiteral("是"), QMessageBox::YesRole);
        auto *no = box.addButton(QStringLiteral("否"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes ? Answer::Yes : Answer::No;
    }
    box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.exec();
    return Answer::Ok;
}

void hint(const QString &text, Icon icon)
{
    messageBox(text, QString::fromUtf16(kHintCaption), Buttons::Ok, icon);
}

void showError(const QString &text)
{
    messageBox(text, QString::fromUtf16(kHintCaption), Buttons::Ok, Icon::Error);
}

} // namespace platform
