// The service dialog (TForm9): update query, courseware download and installation, a new program.
#include "material/servicedialog.h"

#include "course/model.h"
#include "course/store.h"
#include "material/coursewareinstall.h"
#include "material/releasestatement.h"
#include "material/selfupdate.h"
#include "platform/database.h"
#include "platform/messagebox.h"
#include "platform/programfolder.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "platform/window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoro/QCoroSignal>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

// The destructor clears this only while it still points at the dialog being destroyed, so a newer
// dialog's pointer survives.
TForm9 *Form9 = nullptr;

QString DownloadFailedText() { return QStringLiteral("网络连接不稳定，下载失败，请在网络正常后重试!"); }

// The first line depends on `query`: a failed query or a failed download. The second names the
// cause. Unreachable and BadAddress share one cause, and any other failure falls to the
// broken-connection line.
QString NetworkFailureText(FetchFailure failure, bool query)
{
    QString cause;
    switch (failure) {
    case FetchFailure::Unreachable:
    case FetchFailure::BadAddress: cause = QStringLiteral("无法连接更新服务器。"); break;
    case FetchFailure::TimedOut: cause = QStringLiteral("更新服务器没有按时答复（超时）。"); break;
    case FetchFailure::Stalled: cause = QStringLiteral("下载停滞：服务器长时间没有发送数据。"); break;
    case FetchFailure::Status: cause = QStringLiteral("更新服务器拒绝了请求。"); break;
    case FetchFailure::TooLarge: cause = QStringLiteral("服务器的答复过大。"); break;
    default: cause = QStringLiteral("连接中途断开。"); break;
    }
    return (query ? QStringLiteral("网络连接失败，请检查!") : DownloadFailedText()) + QLatin1Char('\n') + cause;
}

namespace {

// Dynamic property on the progress bars. At 0 a bar ignores IdHTTP1Work; nonzero lets progress
// reports move it. DownloadCourseware and UpdateProgram each raise it on their own bar.
const char *const kTag = "Tag";
// Cap of 64 KiB on the update-info reply, passed to httpFetch as maxBytes.
constexpr qint64 kMaxQueryReply = 64 * 1024;

QLabel *label(QWidget *parent, const char *name, const QString &text, const QFont &font, const QColor &colour,
              int left, int top)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setFont(font);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colour);
    l->setPalette(pal);
    // Sizes the label to its text before placing it, so callers give only the top-left corner.
    l->adjustSize();
    l->move(left, top);
    return l;
}

QFont boldFont(int px)
{
    QFont f = platform::mapFont(QStringLiteral("微软雅黑"), px);
    f.setBold(true);
    return f;
}

// A button over picture 0 of the dialog's button list (an orange face with an
// arrow at its right end); the caption stands left of the arrow.
class FaceButton : public QPushButton {
public:
    FaceButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
    {
        // Static, so the picture list is loaded once for all FaceButtons. Without picture 0,
        // m_face stays null, and paintEvent and styleActionButton fall back to a plain styled
        // QPushButton.
        static const platform::ImageList list(QStringLiteral("service_btn"));
        m_face = list.count() > 0 ? list.picture(0) : QPixmap();
        if (!m_face.isNull()) {
            // A grey copy that keeps each pixel's alpha, drawn while the button is disabled, so
            // the face keeps its shape.
            QImage grey = m_face.toImage().convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < grey.height(); ++y) {
                auto *line = reinterpret_cast<QRgb *>(grey.scanLine(y));
                for (int x = 0; x < grey.width(); ++x) {
                    const int g = qGray(line[x]);
                    line[x] = qRgba(g, g, g, qAlpha(line[x]));
                }
            }
            m_disabled = QPixmap::fromImage(grey);
        }
        setCursor(Qt::PointingHandCursor);
        setFlat(true);
        setAttribute(Qt::WA_Hover, true);
    }
    bool hasFace() const { return !m_face.isNull(); }
    void setCaptionColour(const QColor &c) { m_caption = c; }

protected:
    void paintEvent(QPaintEvent *e) override
    {
        if (m_face.isNull()) {
            QPushButton::paintEvent(e);
            return;
        }
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The face is stretched over the whole button. Hover lightens it and pressing darkens it
        // with a pill-shaped overlay of radius height/2.
        p.drawPixmap(rect(), isEnabled() ? m_face : m_disabled);
        if (isEnabled() && (underMouse() || isDown())) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(isDown() ? QColor(0, 0, 0, 30) : QColor(255, 255, 255, 45));
            p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), height() / 2.0, height() / 2.0);
        }
        p.setPen(isEnabled() ? m_caption : QColor(235, 235, 235));
        p.setFont(font());
        // The caption is centred in the button minus a square as wide as the button is high at the
        // right end, where the arrow is. A 171 by 35 button centres it in the left 136 pixels.
        p.drawText(rect().adjusted(0, 0, -height(), 0), Qt::AlignCenter, text().trimmed());
    }

private:
    QPixmap m_face, m_disabled;
    QColor m_caption = Qt::white;
};

// The button's look without its picture: a plain rounded orange face.
void styleActionButton(FaceButton *b, const QColor &textColour)
{
    b->setCaptionColour(textColour);
    // With a face picture, paintEvent draws everything itself and uses only the caption colour.
    // The stylesheet applies only to the fallback QPushButton painting.
    if (b->hasFace())
        return;
    b->setStyleSheet(QStringLiteral(
        "QPushButton { border: 1px solid #d9822b; border-radius: 8px; color: %1;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffb870, stop:1 #ff9a40); }"
        "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffc890, stop:1 #ffa850); }"
        "QPushButton:pressed { background: #f08a30; }"
        "QPushButton:disabled { color: #e8e8e8; border-color: #a0a8b0;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #c4ccd4, stop:1 #a8b2bc); }")
                         .arg(textColour.name()));
}

QProgressBar *progressBar(QWidget *parent, const char *name, int left, int top)
{
    auto *pb = new QProgressBar(parent);
    pb->setObjectName(QLatin1String(name));
    pb->setGeometry(left, top, 388, 17);
    pb->setTextVisible(false);
    pb->setRange(0, 100);
    pb->setValue(0);
    // Starts unclaimed (Tag 0), so progress reports leave the bar alone until a transfer sets its
    // Tag.
    pb->setProperty(kTag, 0);
    pb->setStyleSheet(QStringLiteral(
        "QProgressBar { border: 1px solid #8fb8e0; border-radius: 4px; background: #eaf5ff; }"
        "QProgressBar::chunk { border-radius: 3px; background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 #7cc4ff, stop:1 #2f8fe0); }"));
    return pb;
}

QPixmap tinted(const QPixmap &glyph, const QColor &colour)
{
    if (glyph.isNull())
        return glyph;
    QPixmap out(glyph.size());
    out.setDevicePixelRatio(glyph.devicePixelRatio());
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.drawPixmap(0, 0, glyph);
    // SourceIn keeps the glyph's alpha and replaces its colour, turning the glyph into a solid
    // silhouette of `colour`. A null glyph is returned unchanged.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(out.rect(), colour);
    return out;
}

platform::PictureButton *closeButton(QWidget *parent, const char *name, int left, int top)
{
    auto *b = new platform::PictureButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(left, top, 20, 24);
    QPixmap normal = platform::picture(QStringLiteral("service_close.png"));
    // Computed before the null check. When the dialog's own glyph is missing, tinted() also
    // returns null, and both pictures are replaced from the start window's glyph.
    QPixmap hover = tinted(normal, QColor(255, 154, 64));
    if (normal.isNull()) {
        // The start window's glyph, tinted to stand out on the light title band.
        normal = tinted(platform::picture(QStringLiteral("start_close.png")), QColor(0x1f, 0x5f, 0xa8));
        hover = tinted(platform::picture(QStringLiteral("start_close.png")), QColor(255, 154, 64));
    }
    b->setPictures(normal, hover);
    b->setToolTip(QStringLiteral("关闭"));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

platform::PicturePanel *headerPicture(QWidget *parent, const char *name, int left, int top)
{
    const QString picture = QStringLiteral("service_header.png");
    auto *p = new platform::PicturePanel(parent, picture);
    p->setObjectName(QLatin1String(name));
    p->setGeometry(left, top, 137, 42);
    // Hidden when the picture is missing, so no empty panel covers the header.
    p->setVisible(platform::hasPicture(picture));
    return p;
}

// Progress of a transfer on both bars, through the dialog's two events.
void followProgress(FetchOptions &o, TForm9 *dialog)
{
    // Transfers may report after the dialog is destroyed. The QPointer turns those reports into
    // no-ops.
    QPointer<TForm9> self(dialog);
    o.begin = [self](qint64 expected) {
        if (self)
            self->IdHTTP1WorkBegin(expected);
    };
    o.progress = [self](qint64 done) {
        if (self)
            self->IdHTTP1Work(done);
    };
}

// Oversize bodies, write failures and cancellation are not blamed on the network. refuse() then
// uses the exclamation icon instead of the information icon.
bool networkFailure(FetchFailure f)
{
    return f != FetchFailure::TooLarge && f != FetchFailure::Write && f != FetchFailure::Cancelled;
}

// Appended to the UpdateProgram refusals that leave the program as it was. It is not used for
// network texts or replacement failures.
const QString kKept = QStringLiteral("本程序没有改变。");

} // namespace

TForm9::TForm9(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(QStringLiteral("在线服务"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFont(platform::mapFont(QStringLiteral("微软雅黑"), 11));
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    const QString background = QStringLiteral("service_bg.jpg");
    Image6 = new platform::PicturePanel(
        this, platform::hasPicture(background) ? background : QStringLiteral("start_bg.jpg"));
    Image6->setObjectName(QStringLiteral("Image6"));
    Image6->setFill(QColor(0x2f, 0x7f, 0xd0));

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->resize(426, 408);
    const bool cardPicture = platform::hasPicture(QStringLiteral("service_panel.png"));
    Image4 = new platform::PicturePanel(Panel2, QStringLiteral("service_panel.png"));
    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->setGeometry(Panel2->rect());
    if (!cardPicture) {
        // No face picture: a plain card with a light title band over a deep blue body.
        Image4->hide();
        Panel2->setAttribute(Qt::WA_StyledBackground, true);
        // The stops at 0.22 and 0.2201 make a hard edge: the top 22% of the card is the light
        // title band, the rest deep blue.
        Panel2->setStyleSheet(QStringLiteral(
            "#Panel2 { border: 1px solid #0f3f75; border-radius: 12px;"
            " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:0.22 #eaf5ff,"
            " stop:0.2201 #2a6fbd, stop:1 #17497f); }"));
    }

    // One access manager serves the update query and both downloads.
    IdHTTP1 = new QNetworkAccessManager(this);
    IdHTTP1->setObjectName(QStringLiteral("IdHTTP1"));

    buildCoursewarePanel();
    buildProgramPanel();

    Timer1 = new platform::Timer(this, 500);
    connect(Timer1, &platform::Timer::timeout, this, &TForm9::Timer1Timer);

    // FormCreate: transparent for the first 500 ms of its life.
    platform::fillWorkArea(this);
    // The dialog starts fully transparent. Timer1Timer turns it opaque after 500 ms and stops the
    // timer, so it fires once.
    platform::setAlphaBlend(this, 0);
    Timer1->setInterval(500);
    Timer1->setEnabled(true);
}

TForm9::~TForm9()
{
    // Raises StopFlag so any coroutine still awaiting a transfer returns as soon as it resumes.
    stopTransfers();
    if (Form9 == this)
        Form9 = nullptr;
}

void TForm9::buildCoursewarePanel()
{
    pl2 = new QWidget(Panel2);
    pl2->setObjectName(QStringLiteral("pl2"));
    pl2->setGeometry(Panel2->rect());

    img2 = headerPicture(pl2, "img2", 25, 23);
    Label6 = label(pl2, "Label6", QStringLiteral("课件下载"), boldFont(20), Qt::black, 175, 39);
    // The prompt stands on the deep blue card of the edition buttons (with or
    // without the panel's picture): white, like the buttons' captions.
    Label5 = label(pl2, "Label5", QStringLiteral("请选择适合自己训练的课件版本"),
                   platform::mapFont(QStringLiteral("微软雅黑"), 14), Qt::white, 106, 115);

    Panel1 = new QWidget(pl2);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(56, 141, 335, 80);
    const QFont radioFont = platform::mapFont(QStringLiteral("微软雅黑"), 16);
    auto radio = [&](const char *name, const QString &text, int left) {
        auto *rb = new QRadioButton(text, Panel1);
        rb->setObjectName(QLatin1String(name));
        rb->setFont(radioFont);
        rb->setStyleSheet(QStringLiteral(
            "QRadioButton { color: white; spacing: 6px; }"
            "QRadioButton::indicator { width: 14px; height: 14px; border-radius: 9px; border: 2px solid white;"
            " background: transparent; }"
            "QRadioButton::indicator:hover { border-color: #ffc890; }"
            "QRadioButton::indicator:checked { background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5,"
            " fy:0.5, stop:0 #ff9a40, stop:0.55 #ff9a40, stop:0.6 transparent); }"));
        rb->setCursor(Qt::PointingHandCursor);
        rb->adjustSize();
        rb->move(left, 32);
        return rb;
    };
    rb1 = radio("rb1", QStringLiteral("小学生版"), 18);
    rb2 = radio("rb2", QStringLiteral("中学生版"), 119);
    rb3 = radio("rb3", QStringLiteral("成人版"), 224);
    // Button ids 0, 1 and 2 equal the edition numbers used by SetEditionButtons and ChosenEdition.
    // The adult edition (rb3) starts checked.
    auto *group = new QButtonGroup(this);
    group->setObjectName(QStringLiteral("editionGroup"));
    group->addButton(rb1, 0);
    group->addButton(rb2, 1);
    group->addButton(rb3, 2);
    rb3->setChecked(true);

    auto *download = new FaceButton(QStringLiteral("立即下载"), pl2);
    btn4 = download;
    btn4->setObjectName(QStringLiteral("btn4"));
    btn4->setGeometry(130, 256, 171, 35);
    btn4->setFont(boldFont(16));
    styleActionButton(download, Qt::white);
    connect(btn4, &QPushButton::clicked, this, &TForm9::btn4Click);

    // It stands where the button was: on the card's light ground when the card has its picture.
    const QColor installColour = platform::hasPicture(QStringLiteral("service_panel.png")) ? QColor(0x1f, 0x5f, 0xa8)
                                                                                            : QColor(Qt::white);
    // Placed where btn4 stands. DownloadCourseware hides btn4 and shows this label during
    // installation.
    Label1 = label(pl2, "Label1", QStringLiteral("正在安装课件，请稍等。。"),
                   platform::mapFont(QStringLiteral("宋体"), 14), installColour, 131, 269);
    Label1->hide();

    pb1 = progressBar(pl2, "pb1", 19, 359);

    SpeedButton4 = closeButton(pl2, "SpeedButton4", 371, 24);
    // Both close buttons and Escape go through btn1Click: stop transfers, then reject.
    connect(SpeedButton4, &QAbstractButton::clicked, this, &TForm9::btn1Click);
}

void TForm9::buildProgramPanel()
{
    pl4 = new QWidget(Panel2);
    pl4->setObjectName(QStringLiteral("pl4"));
    pl4->setGeometry(Panel2->rect());

    Image2 = headerPicture(pl4, "Image2", 25, 22);
    Label4 = label(pl4, "Label4", QStringLiteral("系统更新"), boldFont(16), Qt::black, 183, 43);
    lbl7 = label(pl4, "lbl7", QStringLiteral("正在开始更新系统。。。。"),
                 platform::mapFont(QStringLiteral("微软雅黑"), 16), QColor(192, 192, 192), 130, 182);

    auto *update = new FaceButton(QStringLiteral("更新软件"), pl4);
    btn6 = update;
    btn6->setObjectName(QStringLiteral("btn6"));
    btn6->setGeometry(127, 269, 172, 35);
    btn6->setFont(boldFont(16));
    styleActionButton(update, QColor(0x5a, 0x2a, 0x00));
    connect(btn6, &QPushButton::clicked, this, &TForm9::btn6Click);

    pb2 = progressBar(pl4, "pb2", 19, 355);

    SpeedButton2 = closeButton(pl4, "SpeedButton2", 376, 23);
    connect(SpeedButton2, &QAbstractButton::clicked, this, &TForm9::btn1Click);
}

void TForm9::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    FormResize();
}

void TForm9::FormResize()
{
    Image6->setGeometry(rect());
    // Centres the 426 by 408 card. A 1024 by 768 window places it at (299, 180).
    Panel2->move((width() - Panel2->width()) / 2, (height() - Panel2->height()) / 2);
    Panel2->show();
}

void TForm9::Timer1Timer()
{
    Timer1->setEnabled(false);
    platform::setAlphaBlend(this, 255);
}

void TForm9::stopTransfers()
{
    // Running transfers end at once; their files are dropped.
    StopFlag = true;
}

// Bounded by the dialog's download deadline, stall time and `maxBytes`, streamed to `saveTo`. The
// transfer stops when StopFlag is raised and reports progress to both bars.
FetchOptions TForm9::downloadOptions(qint64 maxBytes, const QString &saveTo)
{
    FetchOptions o;
    o.deadlineMs = DownloadDeadlineMs;
    o.stallMs = DownloadStallMs;
    o.maxBytes = maxBytes;
    o.saveTo = saveTo;
    o.stop = &StopFlag;
    followProgress(o, this);
    return o;
}

void TForm9::refuse(const QString &text, bool network)
{
    // Network failures get the information icon and the first title; all other refusals get the
    // exclamation icon.
    platform::messageBox(text, network ? QStringLiteral("提示") : QStringLiteral("温馨提示"), platform::Buttons::Ok,
                         network ? platform::Icon::Information : platform::Icon::Exclamation, this);
}

void TForm9::btn1Click()
{
    stopTransfers();
    done(QDialog::Rejected);
}

void TForm9::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        btn1Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TForm9::closeEvent(QCloseEvent *e)
{
    // Closing the window by other means also stops running transfers.
    stopTransfers();
    QDialog::closeEvent(e);
}

void TForm9::IdHTTP1WorkBegin(qint64 expected)
{
    for (QProgressBar *pb : {pb1, pb2}) {
        // Both bars get the new range whether claimed or not. The mask keeps the low 31 bits so
        // the value fits an int; 18345672 passes unchanged.
        pb->setRange(0, int(expected & 0x7fffffff));
        pb->setValue(0);
    }
}

void TForm9::IdHTTP1Work(qint64 done)
{
    // Only claimed bars with a positive maximum move. With a maximum of 1000, a report of 1200
    // sets 1000.
    for (QProgressBar *pb : {pb1, pb2})
        if (pb->property(kTag).toInt() != 0 && pb->maximum() > 0)
            pb->setValue(int(std::min<qint64>(done, pb->maximum())));
}

void TForm9::SetEditionButtons(int edition)
{
    auto *group = findChild<QButtonGroup *>(QStringLiteral("editionGroup"));
    // An exclusive group refuses to uncheck its checked button. Exclusivity is lifted while all
    // three are cleared.
    group->setExclusive(false);
    for (QRadioButton *rb : {rb1, rb2, rb3})
        rb->setChecked(false);
    group->setExclusive(true);
    // -1 and 0 both select rb1. Any other value leaves all three unchecked, so ChosenEdition then
    // returns -1.
    if (edition == -1 || edition == 0)
        rb1->setChecked(true);
    else if (edition == 1)
        rb2->setChecked(true);
    else if (edition == 2)
        rb3->setChecked(true);
}

int TForm9::ChosenEdition() const
{
    // Checked from rb3 down; the group is exclusive, so at most one matches.
    if (rb3->isChecked())
        return 2;
    if (rb2->isChecked())
        return 1;
    if (rb1->isChecked())
        return 0;
    return -1;
}

QCoro::Task<UpdateInfo> TForm9::QueryUpdateInfo(int edition)
{
    UpdateInfo info;
    // Reset first so the caller sees only this query's failure. With no ServerBase, the default
    // UpdateInfo returns without a request.
    LastQueryFailure = FetchFailure::None;
    if (ServerBase.isEmpty())
        co_return info;
    QPointer<TForm9> self(this);
    FetchOptions o;
    o.deadlineMs = QueryDeadlineMs;
    o.maxBytes = kMaxQueryReply;
    o.stop = &StopFlag;
    followProgress(o, this);
    // The edition goes in a form body, e.g. "sel=2".
    const QByteArray form = "sel=" + QByteArray::number(edition);
    const FetchResult r =
        co_await httpFetch(IdHTTP1, QUrl(ServerBase + QStringLiteral("updateinfo.asp")), form, o);
    // The dialog may have been destroyed or closed during the await. Nothing on it is touched
    // then, and the default info is returned.
    if (!self || StopFlag)
        co_return info;
    if (!r.ok) {
        qInfo("update query: %s", qPrintable(r.error));
        LastQueryFailure = r.failure;
        co_return info;
    }
    const UpdateInfo parsed = ParseUpdateReply(DecodeReply(r.data, r.charset));
    // A refused reply shows a message, but the parsed info is still returned to the caller.
    if (parsed.refused)
        platform::messageBox(QStringLiteral("网络连接失败，请检查!"), QStringLiteral("提示"), platform::Buttons::Ok,
                             platform::Icon::Information, this);
    co_return parsed;
}

QCoro::Task<> TForm9::RunModal()
{
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    // Resumes once done() or reject() emits finished.
    co_await qCoro(this, &QDialog::finished);
}

void TForm9::btn4Click() { DownloadCourseware(); }

void TForm9::btn6Click() { UpdateProgram(); }

QCoro::Task<> TForm9::DownloadCourseware()
{
    // Ignores clicks while a download runs and after installation has begun, when btn4 is hidden.
    if (!btn4->isEnabled() || btn4->isHidden())
        co_return;
    QPointer<TForm9> self(this);
    btn4->setEnabled(false);
    // Claims pb1 so it follows this transfer.
    pb1->setProperty(kTag, 1);
    auto fail = [this](const QString &text, const QString &why, bool network = false) {
        qWarning("courseware: %s", qPrintable(why));
        refuse(text, network);
        pb1->setProperty(kTag, 0);
    };

    // Streamed into tmp.dat (written beside it, renamed when complete); an
    // earlier tmp.dat stays as it was when the download fails.
    const QString tmp = platform::programPath(QStringLiteral("tmp.dat"));
    const FetchResult r = co_await httpFetch(IdHTTP1, QUrl(ServerBase + QStringLiteral("lumvex1.mdb")), std::nullopt,
                                             downloadOptions(CoursewareMaxBytes, tmp));
    if (!self || StopFlag)
        co_return;
    if (!r.ok) {
        if (r.failure == FetchFailure::TooLarge)
            fail(QStringLiteral("服务器上的课件文件过大，已停止下载。原有的课件没有改变。"), r.error);
        else if (r.failure == FetchFailure::Write)
            fail(QStringLiteral("无法在程序文件夹中保存下载的课件，请检查磁盘空间和写入权限。"), r.error);
        else
            fail(NetworkFailureText(r.failure), r.error, networkFailure(r.failure));
        co_return;
    }
    // Nothing is replaced before the whole download has been read and found sound.
    const int edition = ChosenEdition();
    CoursewareRows rows;
    QString why;
    if (!ReadCourseware(tmp, edition, rows, &why)) {
        // A refused file is deleted so it cannot be installed later.
        QFile::remove(tmp);
        fail(QStringLiteral("下载的课件已损坏，没有安装任何内容。原有的课件没有改变。"),
             QStringLiteral("downloaded courseware refused: ") + why);
        co_return;
    }

    btn4->hide();
    Label1->show();
    platform::messageBox(QStringLiteral("课件下载成功，确认后开始安装。。。。"), QStringLiteral("温馨提示"),
                         platform::Buttons::Ok, platform::Icon::Information, this);
    // The bar now counts installation steps reported by InstallCourseware instead of bytes.
    pb1->setRange(0, 5);
    pb1->setValue(0);
    try {
        InstallCourseware(rows, [this](int step) { pb1->setValue(step); });
        // Stored only after InstallCourseware returns without throwing, and only for a real
        // edition (not -1).
        if (edition >= 0)
            StoreCurEdition(edition);
    } catch (const platform::DbError &e) {
        fail(QStringLiteral("课件安装失败，原有的课件没有改变：\n") + e.text(), e.text());
        co_return;
    }
    // tmp.dat is deleted only after a successful install.
    QFile::remove(tmp);
    platform::messageBox(QStringLiteral("课件安装完成，请登录使用！"), QStringLiteral("温馨提示"),
                         platform::Buttons::Ok, platform::Icon::Information, this);
    pb1->setProperty(kTag, 0);
    done(QDialog::Accepted);
}

QCoro::Task<> TForm9::UpdateProgram()
{
    // Guards against a second run while one is in progress. finish() clears the flag on every path
    // that reaches it.
    if (m_programRunning)
        co_return;
    QPointer<TForm9> self(this);
    m_programRunning = true;
    btn6->setEnabled(false);
    pb2->setValue(0);
    pb2->setProperty(kTag, 1);
    auto finish = [this] {
        pb2->setProperty(kTag, 0);
        m_programRunning = false;
        btn6->setEnabled(true);
    };
    // Resets the dialog before the modal message, so btn6 is usable again once the message is
    // closed.
    auto fail = [this, &finish](const QString &text, const QString &why, bool network = false) {
        qWarning("program update: %s", qPrintable(why));
        finish();
        refuse(text, network);
    };

    // First the signed statement: which version, how large, which SHA-256.
    const QString base = ServerBase + QStringLiteral("lumvex_exe.rar");
    // No progress callbacks, so the bars stay still. The reply is capped at kMaxStatementSize.
    FetchOptions small;
    small.deadlineMs = QueryDeadlineMs;
    small.maxBytes = kMaxStatementSize;
    small.stop = &StopFlag;
    const FetchResult statement = co_await httpFetch(IdHTTP1, QUrl(base + QStringLiteral(".sig")), std::nullopt, small);
    if (!self || StopFlag)
        co_return;
    const QString invalid = QStringLiteral("新版本程序的签名无效，已拒绝更新。") + kKept;
    // A missing statement (404) or an oversized one is reported as an invalid signature. Other
    // failures get the network texts.
    if (!statement.ok) {
        // A server without a statement offers nothing that could be checked.
        if (statement.failure == FetchFailure::Status && statement.status == 404)
            fail(invalid, QStringLiteral("no statement: ") + statement.error);
        else if (statement.failure == FetchFailure::TooLarge)
            fail(invalid, QStringLiteral("statement: ") + statement.error);
        else
            fail(NetworkFailureText(statement.failure), statement.error, networkFailure(statement.failure));
        co_return;
    }
    // A missing key gets its own message. Every other refusal of the statement is shown as an
    // invalid signature.
    const StatementCheck check = ReadReleaseStatement(statement.data, UpdatePublicKey());
    if (!check.ok()) {
        if (check.refusal == StatementCheck::Refusal::NoKey)
            fail(QStringLiteral("本程序没有用来验证新版本的公钥，已拒绝更新。") + kKept, check.why);
        else
            fail(invalid, check.why);
        co_return;
    }
    const ReleaseStatement &signedFor = check.fields;
    QString why;
    switch (CheckStatement(signedFor, ProgramVersion, &why)) {
    case ProgramRefusal::None: break;
    case ProgramRefusal::NotNewer:
        fail(QStringLiteral("服务器提供的程序版本 %1 不比当前版本 %2 新，已拒绝更新。")
                     .arg(signedFor.version, ProgramVersion) + kKept,
             why);
        co_return;
    case ProgramRefusal::TooLarge:
        fail(QStringLiteral("服务器上的程序文件过大，已拒绝更新。") + kKept, why);
        co_return;
    // The remaining refusal from CheckStatement is NotForMachine, returned for sizes under
    // kMinProgramSize.
    default:
        fail(QStringLiteral("服务器上的文件不是本机可以运行的程序，已拒绝更新。") + kKept, why);
        co_return;
    }

    // Then the program, no larger than the statement says, streamed into tmp.rar.
    const QString fresh = platform::programPath(QStringLiteral("tmp.rar"));
    const FetchResult program =
        co_await httpFetch(IdHTTP1, QUrl(base), std::nullopt, downloadOptions(signedFor.size, fresh));
    if (!self || StopFlag)
        co_return;
    if (!program.ok) {
        if (program.failure == FetchFailure::TooLarge)
            fail(QStringLiteral("下载的程序比签名中写明的大，已停止下载并拒绝更新。") + kKept, program.error);
        else if (program.failure == FetchFailure::Write)
            fail(QStringLiteral("无法在程序文件夹中保存下载的程序，请检查磁盘空间和写入权限。") + kKept,
                 program.error);
        else
            fail(NetworkFailureText(program.failure), program.error, networkFailure(program.failure));
        co_return;
    }
    // Nothing downloaded takes the program's place unchecked.
    switch (CheckDownloadedProgram(fresh, program.size, program.sha256, signedFor, &why)) {
    case ProgramRefusal::None: break;
    case ProgramRefusal::NotForMachine:
        QFile::remove(fresh);
        fail(QStringLiteral("下载的文件不是本机可以运行的程序，已拒绝更新。") + kKept, why);
        co_return;
    // Damaged, a size or SHA-256 mismatch, lands here. In both cases the download is deleted
    // before the message.
    default:
        QFile::remove(fresh);
        fail(QStringLiteral("下载的程序已损坏（与签名不符），已拒绝更新。") + kKept, why);
        co_return;
    }
    // On failure ReplaceProgram has already removed tmp.rar and left the program file as it was.
    if (!ReplaceProgram(fresh, platform::programPath(QStringLiteral("brenlo")), &why)) {
        fail(QStringLiteral("无法替换程序文件，本程序没有改变：\n") + why, why);
        co_return;
    }
    finish();
    qInfo("program update: version %s in place", qPrintable(signedFor.version));
    platform::messageBox(QStringLiteral("开始更新系统，完成后请登录使用！"), QStringLiteral("温馨提示"),
                         platform::Buttons::Ok, platform::Icon::Information, this);
    // Set only after the new program is in place, just before the dialog is accepted.
    ProgramReplaced = true;
    done(QDialog::Accepted);
}
