// Item 13 of the exercise window: the mandala card.
#pragma once
// Item 13: a coloured mandala shows for 30 seconds; then the learner has 45
// seconds to colour an uncoloured copy of it region by region with four pens.
// The copy is judged at the picture's check points.
#include "training/exerciseitem.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QLabel>
#include <QString>
#include <array>

class QMouseEvent;

// The copy to be coloured: the picture unscaled, its top-left pixel at the
// widget's top-left corner, so that mouse and pixel positions coincide.
// On dense screens it shows the picture's @2x variant instead, whose regions
// are filled along with those of the judged copy.
class MandalaCopy : public QWidget {
    Q_OBJECT
public:
    explicit MandalaCopy(QWidget *parent = nullptr);
    // The judged copy, and the copy shown in its place (null: the judged one is shown).
    void setImage(const QImage &image, const QImage &view = {});
    QImage &image() { return m_image; }
    const QImage &image() const { return m_image; }
    const QImage &view() const { return m_view; }
    // Fills the white region around `at` in the judged copy and the same region in the shown one.
    void fill(QPoint at, quint32 colourValue);
    int Tag = 0; // clicks of the current question

signals:
    void pressed(QPoint at);

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    QImage m_image;
    QImage m_view;
};

// A pen of the pen bar: a caption-less label filled with its colour.
class PenLabel : public QLabel {
    Q_OBJECT
public:
    PenLabel(QWidget *parent, int colour);
    const int Colour; // 0x00BBGGRR
    void setChosen(bool on);

signals:
    void clicked(PenLabel *self);

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    bool m_chosen = false;
};

// Colour values as the pens and the check are written: 0x00BBGGRR.
quint32 ColourValue(QRgb pixel);
QRgb RgbOf(quint32 colourValue);
// The copy file's near-white (red 240-254) made pure white.
void WhitenCopy(QImage &image);
// Fills the 4-connected area of pure white (0xFFFFFF) around `at` with
// `colourValue`; a pixel that is not pure white leaves the picture as it is.
void FloodFillWhite(QImage &image, QPoint at, quint32 colourValue);
// One check-point line "[x,y]"; false when the line is not of that form.
bool ParsePoint(const QString &line, int &x, int &y);
// The check points of picture n (1-10), one "[x,y]" per line, and its fill limit.
QString MandalaCheckPoints(int n);
int MandalaFillLimit(int n);
// Whether every check point of picture n matches between sample and copy.
bool CheckMandala(int n, const QImage &sample, const QImage &copy);
// The same on the exercise window's two images.
bool CheckMandala(int n);
// The two picture files of picture n: program folder + "pic/NNs.jpg" and "pic/NNn.jpg".
QString MandalaSamplePath(int n);
QString MandalaCopyPath(int n);

class MandalaItem : public ExerciseItem {
public:
    explicit MandalaItem(TForm3 *form);
    void Setup() override; // SetupMandalaCard
    QPoint TimeoutMarkPoint() const override;
    void TimedOut() override;

    void Label3Click(PenLabel *pen);
    void Image6MouseDown(QPoint at);
    // The picture number drawn for the next question.
    int DrawPicture() const;

    QLabel *Image5 = nullptr;    // the coloured sample, stretched to 273 x 273
    QImage Sample;               // the sample's bitmap as loaded
    MandalaCopy *Image6 = nullptr;
    std::array<PenLabel *, 4> Pens{}; // Label3, Label4, Label5, Label18

private:
    QCoro::Task<> setupQuestion();
    QPoint markPoint() const;
    void placeImage(QWidget *image) const;
    void choosePen(PenLabel *pen);
};
