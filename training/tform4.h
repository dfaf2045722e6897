#pragma once
// The right/wrong mark overlay.
#include "platform/clock.h"

#include <QWidget>

class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);
    platform::StopFlag StopFlag;
};

extern TForm4 *Form4;
