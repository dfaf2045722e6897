// The viewer's colour lists: a swatch beside each colour's name.
#pragma once
// A drop-down list of colours with a swatch beside each name, as the viewer's
// colour settings use it. Setting the colour from code sends no signal; only a
// choice of the learner does (colorChanged).
#include <QColor>
#include <QComboBox>

class ViewerColorBox : public QComboBox {
    Q_OBJECT
public:
    explicit ViewerColorBox(QWidget *parent = nullptr);

    QColor selected() const;
    // Selects the colour, adding it to the list when it is not there; no signal.
    void setSelected(const QColor &c);

    // The colours of the platform the program's schemes name.
    static QColor btnFace() { return QColor(240, 240, 240); }
    static QColor light3D() { return QColor(227, 227, 227); }
    static QColor medGray() { return QColor(160, 160, 164); }

signals:
    void colorChanged();

private:
    void addColor(const QString &name, const QColor &c);
    void onActivated(int index);
    QColor m_last;
};
