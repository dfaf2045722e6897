// Picture generator (artgen): draws every picture of the program.
// artgen: draws every picture of the program into <repo>/resources and writes the manifest:
// each picture once as it is and once at twice the size (<stem>@2x) for high-density screens.
#include "artkit.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: artgen <repo>/resources\n");
        return 2;
    }
    art::Output out(QString::fromLocal8Bit(argv[1]));
    for (int scale : {1, 2}) {
        art::setScale(scale);
        art::makeStartAndShell(out);
        art::makeToolbarsAndPages(out);
        art::makeExercise(out);
        art::makeReading(out);
        art::makeAfterImage(out);
        art::makeMandalas(out);
        art::makeLibraryAndService(out);
    }
    if (!out.writeManifest()) {
        std::fprintf(stderr, "artgen: cannot write the manifest\n");
        return 1;
    }
    std::printf("artgen: %d pictures\n", out.count());
    return 0;
}
