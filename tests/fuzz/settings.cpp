// Fuzz target: the settings file, read as the windows read it at start.
// The settings file (~/.config/lumvex.ini): the bytes are the file, and every
// setting is read as the program reads it at start: the viewer's and the byte
// training's choices by their windows (TForm6::FormCreate,
// TForm1::restoreByteTrainingSettings), the update server, the update key and
// the edition. Whatever the file holds, each choice is one its control offers,
// the server address ends in "/" or is empty, a key is 32 bytes or none, and
// the edition is 0-2.
#include "support.h"

#include "app/mainwindow.h"
#include "course/store.h"
#include "material/selfupdate.h"
#include "material/updateinfo.h"
#include "platform/programfolder.h"
#include "reading/viewer.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSlider>

namespace {

TForm6 *g_viewer = nullptr;
TForm1 *g_main = nullptr;
int g_run = 0;

void checkChoice(const QComboBox *box)
{
    FUZZ_CHECK(box->currentIndex() >= 0 && box->currentIndex() < box->count(),
               box->objectName() + u' ' + QString::number(box->currentIndex()));
}

void checkSlider(const QSlider *s)
{
    FUZZ_CHECK(s->value() >= s->minimum() && s->value() <= s->maximum(), s->objectName() + u' ' + QString::number(s->value()));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::startQt(true);
    platform::setProgramFolder(fuzz::workDir());
    QDir().mkpath(fuzz::workPath(QStringLiteral("config")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, fuzz::workPath(QStringLiteral("config")));
    g_viewer = new TForm6;
    g_main = new TForm1;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // QSettings keeps what it has read of a file until the file's size or time
    // changes: every input's file gets a time of its own.
    const QString file = fuzz::workPath(QStringLiteral("config/lumvex.ini"));
    fuzz::writeFile(file, QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    QFile f(file);
    if (!f.open(QIODevice::ReadWrite) ||
        !f.setFileTime(QDateTime::fromSecsSinceEpoch(946684800 + ++g_run), QFileDevice::FileModificationTime))
        fuzz::failed(__FILE__, __LINE__, "setFileTime", file);
    f.close();

    g_viewer->FormCreate();
    for (const QComboBox *box : {g_viewer->ComboBox2, g_viewer->ComboBox3, g_viewer->ComboBox4, g_viewer->ComboBox5,
                                 g_viewer->ComboBox6, g_viewer->ComboBox7})
        checkChoice(box);
    checkSlider(g_viewer->TrackBar1);
    checkSlider(g_viewer->TrackBar2);

    g_main->restoreByteTrainingSettings();
    checkChoice(g_main->ComboBox1);
    FUZZ_CHECK(g_main->RadioGroup1->checkedButton() != nullptr, QStringLiteral("no length chosen"));

    const QString server = ServerBaseSetting();
    FUZZ_CHECK(server.isEmpty() || (server.endsWith(u'/') && server == server.trimmed()), server);
    const QByteArray key = UpdatePublicKey();
    FUZZ_CHECK(key.isEmpty() || key.size() == 32, QString::number(key.size()));
    const int edition = LoadCurEdition();
    FUZZ_CHECK(edition >= 0 && edition <= 2, QString::number(edition));

    return 0;
}
