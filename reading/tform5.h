#pragma once
// The reading window: runs the reading items 20-23 on the lesson texts.
#include "platform/clock.h"

#include <QWidget>

class TForm5 : public QWidget {
    Q_OBJECT
public:
    explicit TForm5(QWidget *parent = nullptr);

    float ReadSpeed = 2200; // characters per minute
    platform::StopFlag StopFlag;

    // Runs reading kind 1-4 (items 20-23).
    void StartReading(int kind);
    // Clears the pictures of the kind bar.
    void ResetItemBar();
};

extern TForm5 *Form5;
