#pragma once
// The countdown notice shown before an exercise item.
#include "platform/clock.h"

#include <QWidget>

class TForm7 : public QWidget {
    Q_OBJECT
public:
    explicit TForm7(QWidget *parent = nullptr);
    platform::StopFlag StopFlag;
};

extern TForm7 *Form7;
