#pragma once
// The after-image and text-flash window.
#include "platform/clock.h"

#include <QWidget>

class TForm8 : public QWidget {
    Q_OBJECT
public:
    explicit TForm8(QWidget *parent = nullptr);
    platform::StopFlag StopFlag;
};

extern TForm8 *Form8;
