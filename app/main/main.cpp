// The program's entry point: the application object and the run of the program.
#include "app/startup.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    RunProgram();
    return 0;
}
