// Message boxes, and the answerer that tests install in their place.
#pragma once
// Every message box of the program goes through here. Tests install an answerer
// that records each box and answers it instead of showing it.
#include <QString>
#include <functional>

class QWidget;

namespace platform {

enum class Buttons { Ok, YesNo };
enum class Icon { None, Information, Exclamation, Error };
enum class Answer { Ok, Yes, No };

struct MessageBoxRecord {
    QString text;
    QString caption;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
};

// Shows a modal box (plain text) and returns the button pressed. Closing a
// yes/no box without choosing counts as no.
Answer messageBox(const QString &text, const QString &caption, Buttons buttons = Buttons::Ok,
                  Icon icon = Icon::None, QWidget *parent = nullptr);

// The window a box belongs to, which a window manager keeps it above: the
// given parent's window when it is on screen, else the nearest window on screen
// that holds it, else the active window.
QWidget *boxOwner(QWidget *parent);

using Answerer = std::function<Answer(const MessageBoxRecord &)>;
// Installs an answerer (tests); an empty one restores the real boxes.
void setAnswerer(Answerer answerer);

// The usual box of the program: caption "温馨提示".
inline constexpr const char16_t *kHintCaption = u"温馨提示";
void hint(const QString &text, Icon icon = Icon::Information);
// Shows an error that ended an operation (a database or file error) with its text.
void showError(const QString &text);

} // namespace platform
