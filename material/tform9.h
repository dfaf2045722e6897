#pragma once
// The service dialog: courseware download and program update.
#include "platform/clock.h"

#include <QWidget>

class TForm9 : public QWidget {
    Q_OBJECT
public:
    explicit TForm9(QWidget *parent = nullptr);
    platform::StopFlag StopFlag;
};

extern TForm9 *Form9;
