// Item 13 of the exercise window: the mandala card.
#include "training/mandalaitem.h"

#include "course/model.h"
#include "platform/messagebox.h"
#include "platform/programfolder.h"
#include "platform/random.h"
#include "platform/window.h"
#include "training/exercisewindow.h"
#include "training/picturebutton.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <iterator>
#include <vector>

namespace {

// The pen's cursor: the arrow with a stack of three sheets at its lower right,
// the multi-drag cursor that cursor themes on Linux do not have. The tip of
// the arrow is the hot spot.
QCursor multiDragCursor()
{
    // The pixmap starts transparent so only the drawn arrow and sheets show. Antialiasing is off
    // so every outline stays one crisp pixel wide, with no half-covered edge pixels.
    QPixmap pic(32, 32);
    pic.fill(Qt::transparent);
    QPainter p(&pic);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    // The seven vertices run from the tip at (0,0) down the left edge, out along the tail and back
    // to the barb. drawPolygon closes the outline back to the tip.
    const QPoint arrow[] = {{0, 0},  {0, 16}, {4, 12}, {7, 19},
                            {9, 18}, {6, 11}, {11, 11}};
    p.drawPolygon(arrow, int(std::size(arrow)));
    // The sheets are drawn from the back (k = 2, top-left at 19,20) to the front (k = 0, at
    // 13,14). Each nearer sheet's white fill therefore covers the outline of the one behind it.
    for (int k = 2; k >= 0; --k)
        p.drawRect(QRect(13 + 3 * k, 14 + 3 * k, 9, 11));
    p.end();
    return QCursor(pic, 0, 0);
}


// Colour values in this file are 0x00BBGGRR (see ColourValue), and pure white reads the same in
// either byte order. A PenColour of this value means no pen is chosen, and Image6MouseDown ignores
// clicks then.
constexpr quint32 kWhite = 0xFFFFFF;
// Side of both the sample label and the copy widget. The sample label stretches its pixmap to this
// size; the copy is drawn unscaled.
constexpr int kImageSize = 273;

// Check points of pictures 1-10 in the pictures' own pixels.
const char *const kCheckPoints[10] = {
    // picture 1
    "[84,76]\n[135,66]\n[190,77]\n[210,133]\n[193,197]\n[137,209]\n[84,192]\n[66,133]\n[137,136]\n"
    "[27,26]\n[246,29]\n[247,248]\n[30,250]",
    // picture 2
    "[136,35]\n[232,137]\n[136,239]\n[34,136]\n[92,126]\n[132,133]\n[52,37]\n[221,45]\n[214,219]\n"
    "[54,217]",
    // picture 3
    "[64,56]\n[135,25]\n[207,61]\n[242,134]\n[211,208]\n[137,239]\n[61,211]\n[32,134]\n[87,141]\n"
    "[127,138]\n[27,25]",
    // picture 4
    "[71,63]\n[134,38]\n[210,66]\n[239,125]\n[209,204]\n[136,235]\n[63,202]\n[41,127]\n[90,117]\n"
    "[139,137]\n[32,23]\n[239,24]\n[242,247]\n[29,246]",
    // picture 5
    "[79,33]\n[136,18]\n[192,34]\n[235,78]\n[249,136]\n[234,192]\n[193,235]\n[135,251]\n[77,233]\n"
    "[38,196]\n[19,134]\n[35,78]\n[23,107]\n[90,135]\n[134,134]\n[25,27]",
    // picture 6
    "[56,58]\n[136,26]\n[210,55]\n[246,138]\n[219,207]\n[136,244]\n[67,216]\n[32,136]\n[79,102]\n"
    "[131,136]\n[26,29]",
    // picture 7
    "[55,59]\n[134,42]\n[209,60]\n[228,135]\n[207,211]\n[137,229]\n[61,209]\n[46,137]\n[134,132]\n"
    "[26,22]\n[237,25]\n[244,248]\n[30,246]",
    // picture 8
    "[45,132]\n[52,84]\n[78,56]\n[136,46]\n[188,49]\n[226,77]\n[226,130]\n[220,192]\n[186,223]\n"
    "[132,228]\n[82,225]\n[56,188]\n[97,172]\n[129,137]\n[25,29]",
    // picture 9
    "[82,37]\n[192,38]\n[238,127]\n[196,228]\n[84,232]\n[23,138]\n[55,85]\n[137,49]\n[209,92]\n"
    "[213,170]\n[134,223]\n[56,180]\n[135,132]\n[24,23]",
    // picture 10
    "[26,95]\n[46,50]\n[103,30]\n[171,27]\n[230,46]\n[238,107]\n[229,160]\n[219,221]\n[167,233]\n"
    "[92,238]\n[41,216]\n[31,168]\n[84,146]\n[132,130]",
};

// Clicks after which an incomplete copy is judged wrong.
const int kFillLimits[10] = {9, 6, 10, 10, 15, 10, 9, 14, 13, 14};

// The pens: aqua, red, yellow, blue (0x00BBGGRR) and their places in the pen bar.
const int kPenColours[4] = {0xFFFF00, 0x3939FF, 0x00F4F4, 0xFF3939};
// Tops within the pen bar. Each pen is 25 high, so neighbouring pens are 23 or 24 pixels apart (91
// - 43 - 25 = 23).
const int kPenTops[4] = {43, 91, 140, 188};
// These are in the same order as kPenColours, so Pens[i] always carries colour kPenColours[i].
const char *const kPenNames[4] = {"Label3", "Label4", "Label5", "Label18"};

// Judges one check point, with s the sample's colour value and p the copy's. A white sample point
// must still be white in the copy. Otherwise the copy must hold one of the four exact pen colours,
// and the sample needs only the named channel(s) at 251 or more. Example: a sample 0x1020FC has
// red 0xFC = 252, so the aqua pen 0xFFFF00 matches it.
bool pointMatches(quint32 s, quint32 p)
{
    if (s == kWhite)
        return p == kWhite;
    switch (p) {
    case kWhite:
        return false;
    case 0xFFFF00: // aqua pen on red
        return (s & 0xFF) >= 251;
    case 0x3939FF: // red pen on aqua
        return ((s >> 8) & 0xFF) >= 251;
    case 0x00F4F4: // yellow pen on blue
        return ((s >> 16) & 0xFF) >= 251;
    case 0xFF3939: // blue pen on yellow: red and green both full
        return (s & 0xFF) >= 251 && ((s >> 8) & 0xFF) >= 251;
    default:
        return false;
    }
}

// On failure it sets error and returns a null image; error is written only then, so callers start
// it empty and test it. On success the picture is converted to 32-bit RGB, so each scan line can
// be read as a QRgb array.
QImage loadPicture(const QString &path, QString &error)
{
    QImage image(path);
    if (image.isNull()) {
        error = QStringLiteral("无法读取图片文件：%1").arg(path);
        return {};
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

// The picture as shown on this screen: its @2x variant on dense screens, else null (the
// judged picture is shown). A variant that does not fit its picture is not shown.
QImage viewOf(const QString &path, const QImage &picture)
{
    // When pictureFile resolves to the path unchanged, no denser variant is in use and the view
    // stays null.
    if (platform::pictureFile(path) == path)
        return {};
    QImage view = platform::loadImage(path);
    // deviceIndependentSize is the pixel size divided by the image's device pixel ratio. A 100 x
    // 100 picture therefore needs a 200 x 200 variant at ratio 2; otherwise the shown pixels would
    // not line up with the judged ones.
    if (view.isNull() || view.deviceIndependentSize() != QSizeF(picture.size()))
        return {};
    return view.convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Red goes in the low byte and blue in the high byte, the reverse of QRgb's 0xAARRGGBB; alpha is
// dropped. Example: qRgb(0xFF,0x39,0x39) gives 0x3939FF, the red pen.
quint32 ColourValue(QRgb pixel)
{
    return quint32(qRed(pixel)) | quint32(qGreen(pixel)) << 8 | quint32(qBlue(pixel)) << 16;
}

// Inverse of ColourValue with opaque alpha: 0x3939FF gives back qRgb(0xFF,0x39,0x39).
QRgb RgbOf(quint32 v) { return qRgb(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

// Only the red channel is tested. A pixel with red 240-254 becomes pure white whatever its green
// and blue are, and red 255 is left as it stands. Regions of the copy thus become the exact
// 0xFFFFFF that FloodFillWhite and pointMatches look for.
void WhitenCopy(QImage &image)
{
    if (image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int red = qRed(row[x]);
            if (red >= 240 && red <= 254)
                row[x] = qRgb(255, 255, 255);
        }
    }
}

// A scanline fill with an explicit stack, so large regions need no recursion. A white colourValue
// is refused: every filled pixel would still be white, so the same spans would be pushed again and
// again.
void FloodFillWhite(QImage &image, QPoint at, quint32 colourValue)
{
    if (!image.rect().contains(at) || (colourValue & kWhite) == kWhite)
        return;
    if (image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    const QRgb fill = RgbOf(colourValue);
    // Compares the 24-bit colour value only, so alpha bits never stop a pixel counting as white.
    auto white = [&image](int x, int y) {
        return ColourValue(reinterpret_cast<const QRgb *>(image.constScanLine(y))[x]) == kWhite;
    };
    if (!white(at.x(), at.y()))
        return;
    const int w = image.width(), h = image.height();
    std::vector<QPoint> stack{at};
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        const int y = p.y();
        // A pixel can be pushed by both the row above and the row below. A seed already coloured
        // by an earlier span is skipped here.
        if (!white(p.x(), y))
            continue;
        // The seed is widened left and right over this row's white run, and the whole span is then
        // filled at once.
        int left = p.x(), right = p.x();
        while (left > 0 && white(left - 1, y))
            --left;
        while (right < w - 1 && white(right + 1, y))
            ++right;
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = left; x <= right; ++x)
            row[x] = fill;
        // One seed per white run in the rows above and below the span.
        for (int ny : {y - 1, y + 1}) {
            if (ny < 0 || ny >= h)
                continue;
            // inRun says whether the previous pixel of the neighbour row was white, so only the
            // first pixel of each white stretch is pushed. Example: a neighbour row reading white,
            // white, black, white under the span yields two seeds, at its first and fourth pixels.
            bool inRun = false;
            for (int x = left; x <= right; ++x) {
                const bool wx = white(x, ny);
                if (wx && !inRun)
                    stack.emplace_back(x, ny);
                inRun = wx;
            }
        }
    }
}

// The line must begin with '[' and have a ']' after its first comma; spaces around either number
// are trimmed. Example: "[84, 76]" gives 84 and 76, while "[84]" fails for lack of a comma. x and
// y may be written even when false is returned.
bool ParsePoint(const QString &line, int &x, int &y)
{
    const int comma = int(line.indexOf(QLatin1Char(',')));
    const int end = int(line.indexOf(QLatin1Char(']')));
    if (!line.startsWith(QLatin1Char('[')) || comma < 0 || end < comma)
        return false;
    bool okX = false, okY = false;
    x = line.mid(1, comma - 1).trimmed().toInt(&okX);
    y = line.mid(comma + 1, end - comma - 1).trimmed().toInt(&okY);
    return okX && okY;
}

// Numbers outside 1-10 give an empty string, which makes CheckMandala return false.
QString MandalaCheckPoints(int n)
{
    return n >= 1 && n <= 10 ? QString::fromLatin1(kCheckPoints[n - 1]) : QString();
}

// Outside 1-10 the limit is 0, so in Image6MouseDown the first click that does not complete the
// copy already ends the question.
int MandalaFillLimit(int n) { return n >= 1 && n <= 10 ? kFillLimits[n - 1] : 0; }

// A line that fails to parse, or falls outside either image, is skipped without counting. Because
// the count must still equal lines.size(), such a line makes the whole check fail. Example:
// picture 2 has ten points, and nine matches give false.
bool CheckMandala(int n, const QImage &sample, const QImage &copy)
{
    const QStringList lines = MandalaCheckPoints(n).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return false;
    int matches = 0;
    for (const QString &line : lines) {
        int x = 0, y = 0;
        if (!ParsePoint(line, x, y) || !sample.valid(x, y) || !copy.valid(x, y))
            continue;
        if (pointMatches(ColourValue(sample.pixel(x, y)), ColourValue(copy.pixel(x, y))))
            ++matches;
    }
    return matches == int(lines.size());
}

// The static_cast relies on item 13 being the MandalaItem. The result is false when there is no
// window or no such item.
bool CheckMandala(int n)
{
    auto *item = Form3 ? static_cast<MandalaItem *>(Form3->Item(13)) : nullptr;
    return item && CheckMandala(n, item->Sample, item->Image6->image());
}

QString MandalaSamplePath(int n)
{
    // Zero-padded to two digits: picture 3 gives "pic/03s.jpg", the coloured sample, and
    // MandalaCopyPath gives "pic/03n.jpg", the copy to colour.
    return platform::programPath(QStringLiteral("pic/%1s.jpg").arg(n, 2, 10, QLatin1Char('0')));
}

QString MandalaCopyPath(int n)
{
    return platform::programPath(QStringLiteral("pic/%1n.jpg").arg(n, 2, 10, QLatin1Char('0')));
}

// ---------------------------------------------------------------- MandalaCopy

MandalaCopy::MandalaCopy(QWidget *parent) : QWidget(parent) {}

// When the view is not null, paintEvent draws it instead of the judged image. fill keeps the two
// in step.
void MandalaCopy::setImage(const QImage &image, const QImage &view)
{
    m_image = image;
    m_view = view;
    update();
}

// fills is read before the flood fill because the fill colours the clicked pixel. The view is
// filled only when the judged copy really changed. Each judged pixel covers r x r shown pixels
// (four at ratio 2). They are tried row by row, so a click whose first shown pixel falls on a thin
// outline still finds a white one.
void MandalaCopy::fill(QPoint at, quint32 colourValue)
{
    const bool fills = m_image.valid(at) && ColourValue(m_image.pixel(at)) == kWhite;
    FloodFillWhite(m_image, at, colourValue);
    if (fills && !m_view.isNull()) {
        // The shown pixels of that one judged pixel: the first white one seeds the same region.
        const int r = qRound(m_view.devicePixelRatio());
        for (int i = 0; i < r * r; ++i) {
            const QPoint seed(at.x() * r + i % r, at.y() * r + i / r);
            if (m_view.valid(seed) && ColourValue(m_view.pixel(seed)) == kWhite) {
                FloodFillWhite(m_view, seed, colourValue);
                break;
            }
        }
    }
    update();
}

// Drawn at the origin without scaling, so widget coordinates equal judged pixels. A view with a
// device pixel ratio is drawn at its device-independent size.
void MandalaCopy::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, m_view.isNull() ? m_image : m_view);
}

// The point is in widget coordinates, which are also the judged copy's pixel coordinates because
// paintEvent draws unscaled at (0,0).
void MandalaCopy::mousePressEvent(QMouseEvent *e)
{
    QWidget::mousePressEvent(e);
    emit pressed(e->position().toPoint());
}

// ------------------------------------------------------------------- PenLabel

PenLabel::PenLabel(QWidget *parent, int colour) : QLabel(parent), Colour(colour)
{
    setCursor(Qt::PointingHandCursor);
}

void PenLabel::setChosen(bool on)
{
    m_chosen = on;
    update();
}

// The rectangle is inset by 1 so the border is not clipped at the label's edge. The chosen pen
// gets a thicker blue border plus an inner white ring; the others get a thin grey border.
void PenLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(m_chosen ? QColor(0x1F, 0x5F, 0xA8) : QColor(0x88, 0x99, 0xAA), m_chosen ? 2.5 : 1));
    p.setBrush(QColor(RgbOf(quint32(Colour))));
    p.drawRoundedRect(r, 4, 4);
    if (m_chosen) {
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(2.5, 2.5, -2.5, -2.5), 2, 2);
    }
}

// A choice is made only when the left button is released inside the label, so pressing and then
// dragging off cancels it.
void PenLabel::mouseReleaseEvent(QMouseEvent *e)
{
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked(this);
}

// ---------------------------------------------------------------- MandalaItem

MandalaItem::MandalaItem(TForm3 *form) : ExerciseItem(form)
{
    // Panel10 holds both images, and Panel11 is the 77-wide pen bar inside it. setupQuestion
    // places the bar at Panel10's right edge.
    TextPanel *panel = Form->Panel10;
    TextPanel *bar = Form->Panel11;
    bar->setFill(QColor(0xEA, 0xF5, 0xFF));
    bar->resize(77, 260);
    for (int i = 0; i < 4; ++i) {
        auto *pen = new PenLabel(bar, kPenColours[i]);
        pen->setObjectName(QString::fromLatin1(kPenNames[i]));
        pen->setGeometry(16, kPenTops[i], 49, 25);
        // The pen is the connection's context object, so the connection ends when the pen is
        // destroyed.
        QObject::connect(pen, &PenLabel::clicked, pen, [this](PenLabel *p) { Label3Click(p); });
        Pens[i] = pen;
    }
    Image5 = new QLabel(panel);
    Image5->setObjectName(QStringLiteral("Image5"));
    Image5->resize(kImageSize, kImageSize);
    Image5->setScaledContents(true);
    Image5->hide();
    // Unlike the sample, the copy is not resized to its contents: it is drawn unscaled from its
    // top-left corner.
    Image6 = new MandalaCopy(panel);
    Image6->setObjectName(QStringLiteral("Image6"));
    Image6->resize(kImageSize, kImageSize);
    Image6->hide();
    QObject::connect(Image6, &MandalaCopy::pressed, Image6, [this](QPoint at) { Image6MouseDown(at); });
}

// Draws until the number differs from the first entry of UsedMandalas, the previous question's
// picture, so two questions in a row never show the same picture. In single mode any of 1-10 can
// come; otherwise lessons up to 14 use 1-4 and later lessons 5-10. Example: with UsedMandalas "3,"
// a draw of 3 is drawn again.
int MandalaItem::DrawPicture() const
{
    const int used = Form->UsedMandalas.section(QLatin1Char(','), 0, 0).toInt();
    auto draw = [this] {
        if (Form->SingleMode != 0)
            return platform::random(10) + 1;
        return CurLesson <= 14 ? platform::random(4) + 1 : platform::random(6) + 5;
    };
    int n = draw();
    while (n == used)
        n = draw();
    return n;
}

// Centres the image in the part of Panel10 left of the pen bar. Example: panel width 600, bar 77
// and image 273 give x = (600 - 77 - 273) / 2 = 125.
void MandalaItem::placeImage(QWidget *image) const
{
    const TextPanel *panel = Form->Panel10;
    image->move((panel->width() - Form->Panel11->width() - image->width()) / 2, (panel->height() - image->height()) / 2);
}

void MandalaItem::Setup() { setupQuestion(); }

// The window pointer and run number are kept so that, after each wait, the question goes on only
// if the window still exists and the same run is still current.
QCoro::Task<> MandalaItem::setupQuestion()
{
    QPointer<TForm3> form = Form;
    const quint64 run = Form->Run();

    const int n = DrawPicture();
    Form->MandalaPic = n;
    // Replaced by this picture alone followed by a comma; DrawPicture reads it to avoid a repeat
    // next time.
    Form->UsedMandalas = QString::number(n) + QLatin1Char(',');

    QString error;
    Sample = loadPicture(MandalaSamplePath(n), error);
    QImage copy;
    // The copy is loaded only when the sample loaded, so error holds at most one message.
    if (error.isEmpty())
        copy = loadPicture(MandalaCopyPath(n), error);
    if (!error.isEmpty()) {
        // Without its pictures the item cannot go on: the run ends with what it has.
        platform::showError(error);
        if (form && form->StillCurrent(run))
            form->ShowResult(form->ScoreText());
        co_return;
    }
    // Both the judged copy and its view are whitened, so they share the same pure-white regions
    // for fill to work on.
    WhitenCopy(copy);
    QImage copyView = viewOf(MandalaCopyPath(n), copy);
    if (!copyView.isNull())
        WhitenCopy(copyView);
    Image6->setImage(copy, copyView);
    Image6->Tag = 0;
    const QImage sampleView = viewOf(MandalaSamplePath(n), Sample);
    Image5->setPixmap(QPixmap::fromImage(sampleView.isNull() ? Sample : sampleView));

    // Memorising: the sample and the pen bar, 30 seconds counted down.
    TextPanel *panel = Form->Panel10;
    // Panel7's Tag is set to this phase's seconds. Image6MouseDown does not judge a correct copy
    // while this Tag is 0.
    Form->Panel7->Tag = 30;
    Form->Panel7->show();
    Form->Panel7->raise();
    Form->ShowCounter(30);
    panel->setEnabled(true);
    AlignToClientArea(Form, panel);
    // The pen bar runs along the panel's right edge at full height.
    Form->Panel11->setGeometry(panel->width() - 77, 0, 77, panel->height());
    panel->show();
    Image6->hide();
    placeImage(Image5);
    Image5->show();
    Form->MemoSeconds = 30;
    Form->Timer3->start();
    co_await platform::sleep(30000, &Form->StopFlag);
    // The window may have been closed, or a new run started, during the 30-second wait.
    if (!form || !form->StillCurrent(run))
        co_return;

    // Colouring: the copy takes the sample's place for 45 seconds.
    form->Panel7->Tag = 45;
    form->Panel7->show();
    form->ShowCounter(45);
    // Reset again so that only clicks of the colouring phase count towards the fill limit.
    Image6->Tag = 0;
    form->Timer2->start();
    Image5->hide();
    placeImage(Image6);
    Image6->show();
    // A pen picked while memorising does not colour.
    choosePen(nullptr);
}

// A null pen stores white in PenColour, meaning no pen, and unmarks every pen. The cursor is
// changed only when a pen is chosen.
void MandalaItem::choosePen(PenLabel *pen)
{
    Form->PenColour = pen ? pen->Colour : int(kWhite);
    for (PenLabel *p : Pens)
        p->setChosen(p == pen);
    if (pen)
        Image6->setCursor(multiDragCursor());
}

void MandalaItem::Label3Click(PenLabel *pen) { choosePen(pen); }

// x centres the mark in the image area left of the pen bar, and y is the panel's vertical middle.
// Both are in window coordinates taken from Panel10's geometry.
QPoint MandalaItem::markPoint() const
{
    const QRect g = Form->Panel10->geometry();
    return QPoint(g.left() + (g.width() - Form->Panel11->width() - MarkSize().width()) / 2, g.top() + g.height() / 2);
}

QPoint MandalaItem::TimeoutMarkPoint() const { return markPoint(); }

void MandalaItem::TimedOut() { Form->StepNo = 0; }

// Only the first question takes clicks, and only once a pen is chosen. Each click counts and
// fills; a full match is judged right, unless Panel7's Tag is 0. Otherwise, reaching the picture's
// fill limit judges the copy wrong. Example: picture 2 has limit 6, so a sixth click that still
// leaves a check point unmatched ends the question.
void MandalaItem::Image6MouseDown(QPoint at)
{
    if (Form->QuestionNo > 1 || Form->PenColour == int(kWhite))
        return;
    if (Form->Answered)
        return; // the question is judged; the mark is showing
    ++Image6->Tag;
    Image6->fill(at, quint32(Form->PenColour));
    if (CheckMandala(Form->MandalaPic, Sample, Image6->image())) {
        if (Form->Panel7->Tag == 0)
            return;
        // BeginAnswer fails when the question is already judged, so FinishAnswer runs at most once
        // per question.
        if (Form->BeginAnswer())
            Form->FinishAnswer(markPoint(), true);
    } else if (Image6->Tag >= MandalaFillLimit(Form->MandalaPic)) {
        if (Form->BeginAnswer())
            Form->FinishAnswer(markPoint(), false);
    }
}
