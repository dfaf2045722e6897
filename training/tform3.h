#pragma once
// The exercise window: runs the eye-training items 1-18.
#include "platform/clock.h"

#include <QString>
#include <QWidget>

class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);

    // Lesson parameters (the main window sets them for each lesson).
    int Speed = 250;        // step interval of the path items, ms
    int AnswerSeconds = 10; // answer time per question
    // Launch members.
    int SingleMode = 0;     // 1: an item on its own, 0: the course run
    QString UsedMandalas;
    platform::StopFlag StopFlag;

    // Runs item n (1-18).
    void StartExercise(int n);
    // Clears the pictures of the item bar.
    void ResetItemBar();
};

extern TForm3 *Form3;
