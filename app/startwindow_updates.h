// The start window's update check and its "更新课件" button (TForm2), through the service dialog.
#pragma once
// The start window's part in updates: the check on its first activation and
// its "更新课件" button, both through the service dialog.
#include <QCoro/QCoroTask>

class TForm2;

// Installs the check and the button's action in the start window (before it is made).
void InstallStartWindowUpdates();

// Asks the server what it offers for the installation's edition: -1 no check
// possible (no edition, no server, an error), 0 nothing new, 1 a newer program,
// 2 more lesson texts than the database holds.
QCoro::Task<int> CheckUpdate(TForm2 *startWindow);

// The check on the first activation: on 1 or 2 offers the update and on yes
// runs the start window's "更新课件" button.
QCoro::Task<> StartUpdateCheck(TForm2 *startWindow);

// The "更新课件" button: queries the server and shows the service dialog with
// the panel that fits the answer, or says that the courseware is up to date.
QCoro::Task<> UpdateCourseware(TForm2 *startWindow);
