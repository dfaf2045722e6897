// The main window's launchers (TForm1): exercises started on their own and the learner-centre links.
// The launchers: every exercise the learner starts on its own from the main
// window (the item labels, the Schulte tables, the mandala page, the attention
// pages, byte training), and the links of the learner centre.
#include "app/mainwindow.h"

#include "course/model.h"
#include "platform/messagebox.h"
#include "platform/programfolder.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/widgets.h"
#include "platform/window.h"
#include "reading/readingwindow.h"
#include "training/afterimagewindow.h"
#include "training/exercisewindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <algorithm>
#include <functional>

// The root address of the learner-centre links; each link handler opens it alone or with a page
// path appended.
const QString TForm1::SiteBase = QStringLiteral("https://www.lumvex.example.com/");

namespace {

// Labels are clicked like buttons: a left-button release inside the label.
class ClickFilter : public QObject {
public:
    // The filter is a child of its owner and so lives as long as the owner; it holds the action to
    // run.
    ClickFilter(QObject *parent, std::function<void()> fn) : QObject(parent), m_fn(std::move(fn)) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonRelease) {
            auto *me = static_cast<QMouseEvent *>(e);
            auto *w = static_cast<QWidget *>(o);
            // A left-button release counts as a click only inside the label, so pressing and
            // dragging off the label does nothing; a click is consumed, every other event passes
            // on.
            if (me->button() == Qt::LeftButton && w->rect().contains(me->position().toPoint())) {
                m_fn();
                return true;
            }
        }
        return false;
    }

private:
    std::function<void()> m_fn;
};

// A null widget is ignored, so a label name not found in the search simply stays unbound.
void onClick(QObject *owner, QWidget *w, std::function<void()> fn)
{
    if (!w)
        return;
    w->installEventFilter(new ClickFilter(owner, std::move(fn)));
}

void noLessonChosen()
{
    // An information box asks for a lesson, and then the course panel is shown if the main window
    // exists.
    platform::messageBox(QStringLiteral("请先选择左侧的学习课程!"), QStringLiteral("温馨提示"), platform::Buttons::Ok,
                         platform::Icon::Information);
    if (Form1)
        Form1->showCoursePanel();
}

// True only when both ClickedLesson and PracticePage are -1.
bool noLessonClicked() { return ClickedLesson == -1 && PracticePage == -1; }

} // namespace

// ------------------------------------------------------------------ wiring

void TForm1::wireLaunchers()
{
    using Handler = void (TForm1::*)();
    // Item labels: course panel first, then the eye-training page (the last
    // ones of a row lie beyond the page's edge but are bound all the same).
    struct Binding {
        // The handler of one item, its course-panel label, and up to two eye-training labels,
        // where nullptr means none.
        Handler handler;
        const char *course;
        const char *eye[2];
    };
    static const Binding kLabels[] = {
        {&TForm1::Label11Click, "Label11", {"Label40", nullptr}},
        {&TForm1::Label12Click, "Label12", {"Label41", nullptr}},
        {&TForm1::Label13Click, "Label13", {"Label42", nullptr}},
        {&TForm1::lbl1Click, "lbl1", {"Label64", nullptr}},
        {&TForm1::Label14Click, "Label14", {"Label3", "Label43"}},
        {&TForm1::Label15Click, "Label15", {"Label44", nullptr}},
        {&TForm1::Label20Click, "Label20", {"Label49", nullptr}},
        {&TForm1::Label19Click, "Label19", {"Label48", nullptr}},
        {&TForm1::Label18Click, "Label18", {"Label47", nullptr}},
        {&TForm1::Label17Click, "Label17", {"Label36", "Label46"}},
        {&TForm1::Label16Click, "Label16", {nullptr, nullptr}},
        {&TForm1::Label30Click, "Label30", {"Label54", nullptr}},
        {&TForm1::Label29Click, "Label29", {nullptr, nullptr}},
        {&TForm1::Label28Click, "Label28", {"Label52", nullptr}},
        {&TForm1::Label27Click, "Label27", {"Label38", "Label51"}},
        {&TForm1::Label26Click, "Label26", {"Label50", nullptr}},
        {&TForm1::Label21Click, "Label21", {"Label61", nullptr}},
        {&TForm1::Label34Click, "Label34", {"Label59", nullptr}},
        {&TForm1::Label32Click, "Label32", {nullptr, nullptr}},
        {&TForm1::Label33Click, "Label33", {"Label57", nullptr}},
        {&TForm1::Label31Click, "Label31", {nullptr, nullptr}},
        {&TForm1::Label39Click, "Label39", {nullptr, nullptr}},
    };
    // Without the eye-training page only the course-panel labels are bound.
    QWidget *eyePage = page(QStringLiteral("bsSkinTabSheet2"));
    for (const Binding &b : kLabels) {
        const Handler h = b.handler;
        // One action per item, shared by every label bound to it.
        auto call = [this, h] { (this->*h)(); };
        onClick(this, Panel25->findChild<QLabel *>(QString::fromLatin1(b.course)), call);
        for (const char *name : b.eye)
            if (name && eyePage)
                onClick(this, eyePage->findChild<QLabel *>(QString::fromLatin1(name)), call);
    }

    struct ButtonBinding {
        const char *name;
        Handler handler;
    };
    static const ButtonBinding kButtons[] = {
        {"ToolButton33", &TForm1::ToolButton33Click}, {"ToolButton39", &TForm1::ToolButton39Click},
        {"ToolButton34", &TForm1::ToolButton34Click}, {"ToolButton35", &TForm1::ToolButton35Click},
        {"ToolButton36", &TForm1::ToolButton36Click}, {"ToolButton37", &TForm1::ToolButton37Click},
        {"ToolButton38", &TForm1::ToolButton38Click}, {"btn1", &TForm1::btn1Click},
        {"btn2", &TForm1::btn2Click},                 {"ToolButton41", &TForm1::ToolButton41Click},
        {"ToolButton22", &TForm1::ToolButton22Click}, {"ToolButton23", &TForm1::ToolButton23Click},
        {"ToolButton24", &TForm1::ToolButton24Click}, {"ToolButton25", &TForm1::ToolButton25Click},
    };
    // Buttons are found by name anywhere under PageControl1; a name not found is skipped.
    for (const ButtonBinding &b : kButtons)
        if (auto *button = PageControl1->findChild<QAbstractButton *>(QString::fromLatin1(b.name)))
            connect(button, &QAbstractButton::clicked, this, b.handler);
    // The meditation page's Button2 starts its music and the byte-training page's Button10 starts
    // the flashing lines.
    if (QWidget *med = page(QStringLiteral("TabSheet11")))
        if (auto *b = med->findChild<QAbstractButton *>(QStringLiteral("Button2")))
            connect(b, &QAbstractButton::clicked, this, &TForm1::Button27Click);
    if (QWidget *byte = page(QStringLiteral("bskntbsht5")))
        if (auto *b = byte->findChild<QAbstractButton *>(QStringLiteral("Button10")))
            connect(b, &QAbstractButton::clicked, this, &TForm1::Button28Click);

    buildCentreLinks();
}

// ------------------------------------------------------------ item labels

void StartItem(int n)
{
    // Media stops before the lesson check, so a click without a lesson still silences the music.
    if (!Form1)
        return;
    StopMedia();
    if (noLessonClicked()) {
        noLessonChosen();
        return;
    }
    // A lesson is current whenever the check passes; should its records not
    // have been readable, nothing starts.
    if (!Form3 || Form1->runActive() || !Form1->chooseFirstLessonIfNone())
        return;
    // SingleMode is set and the window shown before StartExercise() runs item n.
    Form3->SingleMode = 1;
    Form3->show();
    Form3->StartExercise(n);
}

namespace {
// What every item label does: lesson 1 when none is current (not for item 1),
// the used lists of its item emptied, the item marks cleared, then the start.
void itemLabel(TForm1 *w, int item)
{
    // Nothing starts while a run is already active.
    if (w->runActive())
        return;
    // Item 1 skips this early lesson check; StartItem() still makes it later.
    if (item != 1 && !w->chooseFirstLessonIfNone())
        return;
    if (Form3) {
        // Item 13 forgets the mandalas already used and item 16 the picture sets already used, so
        // their choice starts afresh.
        if (item == 13)
            Form3->UsedMandalas.clear();
        if (item == 16)
            Form3->UsedPicSets.clear();
    }
    w->ResetItemButtons();
    StartItem(item);
}
} // namespace

// Each label starts one item by number; note that lbl1 is item 4 and Label14 item 5, so the names
// do not follow item order.
void TForm1::Label11Click() { itemLabel(this, 1); }
void TForm1::Label12Click() { itemLabel(this, 2); }
void TForm1::Label13Click() { itemLabel(this, 3); }
void TForm1::lbl1Click() { itemLabel(this, 4); }
void TForm1::Label14Click() { itemLabel(this, 5); }
void TForm1::Label15Click() { itemLabel(this, 6); }
void TForm1::Label20Click() { itemLabel(this, 7); }
void TForm1::Label19Click() { itemLabel(this, 8); }
void TForm1::Label18Click() { itemLabel(this, 9); }
void TForm1::Label17Click() { itemLabel(this, 10); }
void TForm1::Label16Click() { itemLabel(this, 11); }
void TForm1::Label30Click() { itemLabel(this, 12); }
void TForm1::Label29Click() { itemLabel(this, 13); }
void TForm1::Label28Click() { itemLabel(this, 14); }
void TForm1::Label27Click() { itemLabel(this, 15); }
void TForm1::Label26Click() { itemLabel(this, 16); }
void TForm1::Label21Click() { itemLabel(this, 17); }
void TForm1::Label34Click() { itemLabel(this, 18); }

// ---------------------------------------------------------- reading labels

void TForm1::startReadingKind(int kind)
{
    if (runActive())
        return;
    // Kinds 3 and 4 make a lesson current before the lesson-click check, kinds 1 and 2 only after
    // it.
    if (kind >= 3 && !chooseFirstLessonIfNone())
        return;
    StopMedia();
    if (noLessonClicked()) {
        noLessonChosen();
        return;
    }
    if (!Form5 || !chooseFirstLessonIfNone())
        return;
    ResetItemButtons();
    Form5->StopFlag = false;
    // The reading window turns itself opaque once its first card is ready.
    platform::setAlphaBlend(Form5, 0);
    Form5->show();
    // Kind 4 is made opaque at once instead of waiting for the reading window.
    if (kind == 4)
        platform::setAlphaBlend(Form5, 255);
    Form5->StartReading(kind);
}

// Each label starts one reading kind, from 1 to 4.
void TForm1::Label32Click() { startReadingKind(1); }
void TForm1::Label33Click() { startReadingKind(2); }
void TForm1::Label31Click() { startReadingKind(3); }
void TForm1::Label39Click() { startReadingKind(4); }

// ------------------------------------------------------------ Schulte page

void TForm1::schulte(int cells)
{
    // The Schulte page is reached only through its page button, which makes a
    // lesson current; the check keeps the exercise window's lesson in range.
    if (runActive() || !Form3 || !chooseFirstLessonIfNone())
        return;
    // Unlike the mandala button, the Schulte tables stop any music first.
    StopMedia();
    Form3->SingleMode = 1;
    Form3->show();
    // The table size is set after showing and before StartExercise(11), the Schulte item, so the
    // exercise starts with the chosen size.
    Form3->SchulteSize = cells;
    Form3->StartExercise(11);
}

// Each button picks a number of cells, from 12 up to 64.
void TForm1::ToolButton33Click() { schulte(12); }
void TForm1::ToolButton39Click() { schulte(16); }
void TForm1::ToolButton34Click() { schulte(25); }
void TForm1::ToolButton35Click() { schulte(30); }
void TForm1::ToolButton36Click() { schulte(36); }
void TForm1::ToolButton37Click() { schulte(49); }
void TForm1::ToolButton38Click() { schulte(64); }

// ------------------------------------------------------------ mandala page

void TForm1::btn1Click()
{
    // The music, if any, plays on while the learner colours.
    if (runActive() || !Form3 || !chooseFirstLessonIfNone())
        return;
    // The used mandalas are forgotten first, so this start draws from all of them again.
    Form3->UsedMandalas.clear();
    Form3->SingleMode = 1;
    Form3->show();
    Form3->StartExercise(13);
}

void TForm1::btn2Click()
{
    // This starts picture step 30 directly, after resetting the picture window's stop flag and
    // button tag.
    if (runActive() || !Form8)
        return;
    StopMedia();
    Form8->StopFlag = false;
    Form8->Button1Tag = 0;
    ShowPictureStep(30);
}

// ---------------------------------------------------------- attention pages

void TForm1::ToolButton41Click()
{
    // Unlike the card buttons, this one leaves any music playing before showing picture 0 for 60.
    if (!runActive())
        ShowAfterImage(0, 60);
}

namespace {
void card(TForm1 *w, int picture)
{
    // Each card stops media, then shows its picture for 60.
    if (w->runActive())
        return;
    StopMedia();
    ShowAfterImage(picture, 60);
}
} // namespace

// The card buttons are not in picture order.
void TForm1::ToolButton22Click() { card(this, 2); }
void TForm1::ToolButton23Click() { card(this, 3); }
void TForm1::ToolButton24Click() { card(this, 1); }
void TForm1::ToolButton25Click() { card(this, 4); }

void TForm1::Button27Click()
{
    // Any playing media stops before the meditation music is opened.
    StopMedia();
    // Without its music file the meditation page simply stays quiet.
    if (platform::sound().openMedia(platform::programPath(QStringLiteral("sound/mx.mp3"))))
        platform::sound().playMedia();
}

// ------------------------------------------------------------ byte training

void TForm1::Button28Click()
{
    if (runActive())
        return;
    StopMedia();
    // With no choice made checkedId() is -1, which becomes text 0.
    const int text = std::max(0, RadioGroup1->checkedId());
    const QString interval = ComboBox1->currentText();
    // The number before "ms" is the delay: "200ms" gives 200; text without "ms" is read whole, and
    // anything not a number gives 0.
    const int delay = interval.left(interval.indexOf(QStringLiteral("ms"))).toInt();
    const bool sound = CheckBox1->isChecked();
    FlashTextLines(text, delay, sound);
}

// ---------------------------------------------------------- learner centre

void TForm1::buildCentreLinks()
{
    // Page 0 of the centre holds the link buttons and page 1 the contact line.
    QWidget *links = PageControl3->widget(0);
    QWidget *contact = PageControl3->widget(1);
    using Handler = void (TForm1::*)();
    struct Link {
        const char *name;
        QRect place;
        const char *title;
        Handler handler;
    };
    static const Link kLinks[] = {
        {"btn10", QRect(113, 37, 144, 36), "Lumvex首页", &TForm1::btn10Click},
        {"btn11", QRect(113, 83, 144, 43), "快速阅读课程", &TForm1::btn11Click},
        {"btn3", QRect(113, 134, 144, 41), "记忆力训练", &TForm1::btn3Click},
        {"btn12", QRect(113, 187, 145, 38), "注意力提升", &TForm1::btn12Click},
        {"btn13", QRect(113, 233, 144, 43), "学员心得", &TForm1::btn13Click},
        {"btn4", QRect(449, 37, 143, 36), "关于我们", &TForm1::btn4Click},
        {"btn5", QRect(449, 83, 143, 43), "思维导图", &TForm1::btn5Click},
        {"btn6", QRect(449, 134, 143, 41), "学习方法", &TForm1::btn6Click},
        {"btn7", QRect(449, 187, 143, 38), "亲子阅读", &TForm1::btn7Click},
        {"btn15", QRect(449, 233, 143, 43), "报名入学", &TForm1::btn15Click},
        {"btn14", QRect(449, 283, 143, 43), "联系我们", &TForm1::btn14Click},
        {"btn9", QRect(227, 345, 254, 22), "www.lumvex.example.com", &TForm1::btn9Click},
    };
    // Each link is an invisible picture button over its place in the page picture, with the link
    // title as its tooltip.
    for (const Link &l : kLinks) {
        auto *b = new platform::PictureButton(links);
        b->setObjectName(QString::fromLatin1(l.name));
        b->setGeometry(l.place);
        b->setTransparentFace(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setToolTip(QString::fromUtf8(l.title));
        connect(b, &QAbstractButton::clicked, this, l.handler);
    }

    Label62 = new QLabel(QStringLiteral("网址：www.lumvex.example.com"), contact);
    Label62->setObjectName(QStringLiteral("Label62"));
    Label62->setTextFormat(Qt::PlainText);
    Label62->setFont(platform::mapFont(QStringLiteral("微软雅黑"), 15));
    QPalette pal = Label62->palette();
    pal.setColor(QPalette::WindowText, QColor(0x1f, 0x5f, 0xa8));
    Label62->setPalette(pal);
    // The label is sized to its text before moving, so the whole text line is clickable.
    Label62->adjustSize();
    Label62->move(260, 339);
    Label62->setCursor(Qt::PointingHandCursor);
    onClick(this, Label62, [this] { Label62Click(); });
}

// Each link handler hands SiteBase, alone or with a page path, to platform::openUrl.
void TForm1::btn10Click() { platform::openUrl(SiteBase); }
void TForm1::btn11Click() { platform::openUrl(SiteBase + QStringLiteral("courses/speed-reading.html")); }
void TForm1::btn3Click() { platform::openUrl(SiteBase + QStringLiteral("courses/memory.html")); }
void TForm1::btn12Click() { platform::openUrl(SiteBase + QStringLiteral("courses/attention.html")); }
void TForm1::btn13Click() { platform::openUrl(SiteBase + QStringLiteral("learners/feedback.html")); }
void TForm1::btn4Click() { platform::openUrl(SiteBase + QStringLiteral("about.html")); }
void TForm1::btn5Click() { platform::openUrl(SiteBase + QStringLiteral("courses/mind-maps.html")); }
void TForm1::btn6Click() { platform::openUrl(SiteBase + QStringLiteral("courses/study-methods.html")); }
void TForm1::btn7Click() { platform::openUrl(SiteBase + QStringLiteral("courses/family-reading.html")); }
void TForm1::btn15Click() { platform::openUrl(SiteBase + QStringLiteral("enrol.html")); }
void TForm1::btn14Click() { platform::openUrl(SiteBase + QStringLiteral("contact.html")); }
void TForm1::btn9Click() { platform::openUrl(SiteBase); }
void TForm1::Label62Click() { platform::openUrl(SiteBase); }
