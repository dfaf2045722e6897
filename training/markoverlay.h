// The right/wrong mark overlay (TForm4).
#pragma once
// The right/wrong mark overlay: a 128 x 128 borderless window showing only its
// picture (0 right, 1 wrong; 10 clears it), placed over an answer.
#include "platform/window.h"

#include <QWidget>

class QLabel;

class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);
    QLabel *Image1 = nullptr;
    const platform::ImageList ImageList1;

protected:
    void showEvent(QShowEvent *e) override;
};

extern TForm4 *Form4;
