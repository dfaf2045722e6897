// The picture sets and picture buttons of the exercise window's picture items.
#pragma once
// What the picture items of the exercise window are built from: the 72 x 72
// picture sets, a push button that shows one picture of a set, a coloured
// panel that takes clicks (rows and colour cards), and the window's client
// area between the top and the bottom bar.
#include "platform/window.h"

#include <QAbstractButton>
#include <QColor>
#include <QRect>
#include <QWidget>

class TForm3;

// The 72 x 72 picture sets by list number: 4, 5, 6, 8, 9 and 10
// (fruit, animals, vehicles, toys, sky and plants, instruments).
const platform::ImageList &PictureSet(int list);

// The area that a panel aligned to the window's client area takes: below the
// top bar while it shows, above the bottom bar.
QRect ClientArea(const TForm3 *form);
// Puts a panel over the client area.
void AlignToClientArea(const TForm3 *form, QWidget *panel);
// Size of the mark overlay (its picture is 128 x 128).
QSize MarkSize();

// A push button without caption showing picture ImageIndex of its set Images
// (none when ImageIndex is -1).
class PictureSetButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Look { Card, Flat };
    explicit PictureSetButton(QWidget *parent = nullptr, Look look = Look::Card);

    const platform::ImageList *Images = nullptr;
    int Tag = 0;

    void setImages(const platform::ImageList *images);
    void setImageIndex(int index);
    int ImageIndex() const { return m_index; }
    // A frame in the accent colour (a chosen candidate, the targets to find).
    void setHighlighted(bool on);
    bool highlighted() const { return m_highlight; }
    // Without a picture, show the back of a card instead of an empty face.
    void setBackFace(bool on);

signals:
    void mouseEntered(QWidget *self);
    void mouseLeft(QWidget *self);

protected:
    void paintEvent(QPaintEvent *) override;
    void enterEvent(QEnterEvent *) override;
    void leaveEvent(QEvent *) override;

private:
    Look m_look;
    int m_index = -1;
    bool m_hover = false;
    bool m_highlight = false;
    bool m_backFace = false;
};

// A panel of one colour that takes clicks: the picture rows of item 16 and the
// colour cards of item 17. A card can carry a bevelled frame.
class ColourPanel : public QWidget {
    Q_OBJECT
public:
    explicit ColourPanel(QWidget *parent = nullptr);
    int Tag = 0;
    void setColour(const QColor &c);
    QColor colour() const { return m_colour; }
    // The bevelled frame of a clicked card (raised outside, lowered inside).
    void setFramed(bool on);
    bool framed() const { return m_framed; }
    void setRounded(bool on);

signals:
    void clicked(QWidget *self);
    void mouseEntered(QWidget *self);
    void mouseLeft(QWidget *self);

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void enterEvent(QEnterEvent *) override;
    void leaveEvent(QEvent *) override;

private:
    QColor m_colour{Qt::white};
    bool m_framed = false;
    bool m_rounded = false;
};
