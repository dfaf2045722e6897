#pragma once
// The free-reading viewer.
#include "platform/clock.h"

#include <QWidget>

class TForm6 : public QWidget {
    Q_OBJECT
public:
    explicit TForm6(QWidget *parent = nullptr);
    platform::StopFlag StopFlag;
};

extern TForm6 *Form6;
