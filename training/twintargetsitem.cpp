// Item 6 of the exercise window: two targets.
#include "training/twintargetsitem.h"

#include "platform/random.h"
#include "training/exercisewindow.h"
#include "training/picturebutton.h"

namespace {

struct Place {
    int left, top;
};

// Button3 .. Button18: left column, top row, right column, bottom row.
const Place kSurround[16] = {
    {10, 13},   {10, 108},  {10, 203},  {10, 298},  {10, 393}, // Button3 - Button7
    {105, 13},  {200, 13},  {295, 13},  {390, 13},             // Button8 - Button11
    {390, 108}, {390, 203}, {390, 298}, {390, 393},            // Button12 - Button15
    {105, 393}, {200, 393}, {295, 393},                        // Button16 - Button18
};

} // namespace

TwinTargetsItem::TwinTargetsItem(TForm3 *form) : ExerciseItem(form)
{
    TextPanel *panel = Form->Panel4;
    panel->resize(487, 488);
    for (int i = 0; i < 16; ++i) {
        auto *b = new PictureSetButton(panel);
        b->setObjectName(QStringLiteral("Button%1").arg(i + 3));
        b->setGeometry(kSurround[i].left, kSurround[i].top, 89, 89);
        QObject::connect(b, &QAbstractButton::clicked, b, [this, b] { Button13Click(b); });
        Surround[i] = b;
    }
    auto centre = [panel](const char *name, int left) {
        auto *b = new PictureSetButton(panel);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(left, 203, 89, 89);
        b->setHighlighted(true);
        b->setCursor(Qt::ArrowCursor);
        // The centre pair only shows what to look for.
        b->setAttribute(Qt::WA_TransparentForMouseEvents);
        return b;
    };
    Button19 = centre("Button19", 149);
    Button20 = centre("Button20", 256);
}

void TwinTargetsItem::Setup()
{
    TextPanel *panel = Form->Panel4;
    Form->CentreAboveBottomBar(panel);
    panel->setEnabled(true);
    panel->show();
    panel->raise();

    const platform::ImageList *set = &PictureSet(4 + platform::random(3));
    for (PictureSetButton *b : Surround)
        b->setImages(set);
    Button19->setImages(set);
    Button20->setImages(set);

    const int a = platform::random(12);
    int b = platform::random(12);
    while (b == a)
        b = platform::random(12);
    Button19->setImageIndex(a);
    Button20->setImageIndex(b);
    for (PictureSetButton *button : Surround) {
        int v = platform::random(12);
        while (v == a || v == b)
            v = platform::random(12);
        button->setImageIndex(v);
    }
    const int p = platform::random(16);
    Surround[p]->setImageIndex(a);
    int q = platform::random(16);
    while (q == p)
        q = platform::random(16);
    Surround[q]->setImageIndex(b);

    Form->StepNo = 0;
    Button19->Tag = 0;
    Button20->Tag = 0;
    Form->AnswerSeconds = 3;
    Form->Panel7->Tag = 3;
    Form->ShowCounter(3);
    Form->Panel7->show();
    Form->Panel7->raise();
    Form->Timer2->start();
}

QPoint TwinTargetsItem::TimeoutMarkPoint() const { return Form->CentredMarkPoint(Form->Panel4); }

void TwinTargetsItem::Button13Click(QObject *sender)
{
    auto *button = qobject_cast<PictureSetButton *>(sender);
    if (!button || Form->QuestionNo >= 4)
        return;
    ++Form->StepNo;
    if (Form->StepNo == 1) {
        // The first pick is only noted; the time keeps running.
        Button19->Tag = button->ImageIndex();
        return;
    }
    if (Form->StepNo != 2 || Form->Panel7->Tag == 0)
        return; // a further pick, or the time is up
    if (!Form->BeginAnswer())
        return;
    Button20->Tag = button->ImageIndex();
    const int a = Button19->ImageIndex(), b = Button20->ImageIndex();
    const int pick1 = Button19->Tag, pick2 = Button20->Tag;
    const bool right = (a == pick1 || a == pick2) && (b == pick1 || b == pick2);
    Form->FinishAnswer(Form->CentredMarkPoint(Form->Panel4), right);
}
