// The start window (TForm2): its panel, enter and close buttons, fade-in and update hooks.
#include "app/startwindow.h"

#include "app/mainwindow.h"
#include "course/model.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "platform/window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

TForm2 *Form2 = nullptr;
std::function<void(TForm2 *)> TForm2::updateCheck;
std::function<void(TForm2 *)> TForm2::updateCourseware;

TForm2::TForm2(TForm1 *owner) : QDialog(nullptr), m_owner(owner)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(ApplicationTitle);
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setModal(true);

    Image1 = new platform::PicturePanel(this, QStringLiteral("start_bg.jpg"));
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFill(QColor(0x2f, 0x7f, 0xd0));

    Panel1 = new platform::PicturePanel(this, QStringLiteral("start_panel.png"));
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->resize(649, 401);
    Panel1->hide();
    if (!platform::hasPicture(QStringLiteral("start_panel.png")))
        Panel1->setFill(QColor(0xf4, 0xf8, 0xfc));
    // The panel's words, on its title band and beside its illustration.
    platform::pictureText(Panel1, "programTitle", QStringLiteral("Lumvex快速阅读训练系统"), QRect(96, 14, 500, 48), 32,
                          Qt::white, true, Qt::AlignLeft | Qt::AlignVCenter, QColor(0, 30, 80, 150));
    platform::pictureText(Panel1, "programSlogan", QStringLiteral("科学训练 · 眼脑直映 · 高效阅读"), QRect(98, 60, 500, 24),
                          15, QColor(230, 245, 255));
    static const char *const kPoints[4] = {"20 课系统训练，循序渐进", "眼商、注意力、记忆全面提升",
                                           "线式、直式、面式三大阅读法", "成绩记录，成长清晰可见"};
    static const char *const kPointNames[4] = {"programPoint1", "programPoint2", "programPoint3", "programPoint4"};
    for (int i = 0; i < 4; ++i)
        platform::pictureText(Panel1, kPointNames[i], QString::fromUtf8(kPoints[i]), QRect(334, 130 + i * 38, 290, 24), 16,
                              QColor(43, 58, 74));
    platform::pictureText(Panel1, "programFootnote", QStringLiteral("© Lumvex 学习工作室"), QRect(24, 366, 200, 20), 12,
                          QColor(140, 152, 166));

    btn1 = new platform::PictureButton(Panel1);
    btn1->setObjectName(QStringLiteral("btn1"));
    btn1->setGeometry(234, 300, 180, 54);
    btn1->setPictures(platform::picture(QStringLiteral("start_enter.png")),
                      platform::picture(QStringLiteral("start_enter_hover.png")));
    btn1->setToolTip(QStringLiteral("进入系统"));
    connect(btn1, &QAbstractButton::clicked, this, &TForm2::btn1Click);

    Label4 = new QLabel(QStringLiteral("更新课件"), Panel1);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(500, 352, 110, 30);
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setFont(platform::mapFont(QStringLiteral("微软雅黑"), 14));
    QPalette pal = Label4->palette();
    pal.setColor(QPalette::WindowText, QColor(255, 154, 64));
    Label4->setPalette(pal);
    SpeedButton4 = new platform::PictureButton(Panel1);
    SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
    SpeedButton4->setGeometry(500, 352, 110, 30);
    SpeedButton4->setTransparentFace(true);
    connect(SpeedButton4, &QAbstractButton::clicked, this, &TForm2::SpeedButton4Click);
    // Without an update server there is nothing to look for.
    const bool canUpdate = bool(updateCourseware) && !ServerBase.isEmpty();
    Label4->setVisible(canUpdate);
    SpeedButton4->setVisible(canUpdate);

    SpeedButton1 = new platform::PictureButton(Panel1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(609, 32, 23, 25);
    SpeedButton1->setPictures(platform::picture(QStringLiteral("start_close.png")),
                              platform::picture(QStringLiteral("start_close_hover.png")));
    SpeedButton1->setToolTip(QStringLiteral("关闭"));
    connect(SpeedButton1, &QAbstractButton::clicked, this, &TForm2::SpeedButton1Click);

    Timer1 = new platform::Timer(this, 1000);
    connect(Timer1, &platform::Timer::timeout, this, &TForm2::Timer1Timer);

    platform::fillWorkArea(this);
    platform::setAlphaBlend(this, 0);
    // Its pictures are read while the start-up goes on, ready when the window is first drawn.
    Image1->setGeometry(rect());
    Image1->readAhead();
    Panel1->readAhead();
}

bool TForm2::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(e);
}

void TForm2::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Without a window manager the window may never be activated: its first
    // showing counts as the activation then.
    platform::clock().schedule(platform::clock().now(), [self = QPointer<TForm2>(this)] {
        if (self && !self->m_activated && self->isVisible())
            self->FormActivate();
    });
}

void TForm2::paintEvent(QPaintEvent *e)
{
    QDialog::paintEvent(e);
    if (!m_painted) {
        m_painted = true;
        emit firstPainted();
    }
}

void TForm2::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    FormResize();
}

void TForm2::FormResize()
{
    Image1->setGeometry(rect());
    Panel1->move((width() - Panel1->width()) / 2, (height() - Panel1->height()) / 2);
    Panel1->show();
}

void TForm2::FormActivate()
{
    Timer1->setEnabled(true);
    if (m_activated)
        return;
    m_activated = true;
    if (updateCheck)
        updateCheck(this);
}

void TForm2::Timer1Timer()
{
    Timer1->setEnabled(false);
    platform::setAlphaBlend(this, 255);
}

void TForm2::btn1Click() { accept(); }

void TForm2::SpeedButton1Click()
{
    if (m_owner)
        m_owner->QuitRequested = true;
    reject();
}

void TForm2::SpeedButton4Click()
{
    if (updateCourseware)
        updateCourseware(this);
}

void TForm2::keyPressEvent(QKeyEvent *e)
{
    // Escape is the close button; Enter is the enter button.
    if (e->key() == Qt::Key_Escape) {
        SpeedButton1Click();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        btn1Click();
        return;
    }
    QDialog::keyPressEvent(e);
}
