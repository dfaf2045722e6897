// The service dialog (TForm9): update query, courseware download and installation, a new program.
#pragma once
// The service dialog: asks the update server what it offers, downloads and
// installs courseware, and puts a new program in place.
#include "material/httpfetch.h"
#include "material/updateinfo.h"
#include "platform/clock.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QPointer>

class QLabel;
class QNetworkAccessManager;
class QProgressBar;
class QPushButton;
class QRadioButton;
namespace platform {
class PicturePanel;
class PictureButton;
} // namespace platform

class TForm9 : public QDialog {
    Q_OBJECT
public:
    explicit TForm9(QWidget *owner = nullptr);
    ~TForm9() override;

    // Frame
    platform::PicturePanel *Image6 = nullptr; // background over the whole dialog
    QWidget *Panel2 = nullptr;                // the centred 426 x 408 panel
    platform::PicturePanel *Image4 = nullptr; // face of Panel2
    QWidget *pl2 = nullptr;                   // "课件下载"
    QWidget *pl4 = nullptr;                   // "系统更新"
    platform::Timer *Timer1 = nullptr;        // makes the dialog opaque 500 ms after its creation
    QNetworkAccessManager *IdHTTP1 = nullptr;

    // Courseware panel
    platform::PicturePanel *img2 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label5 = nullptr;
    QWidget *Panel1 = nullptr;
    QRadioButton *rb1 = nullptr, *rb2 = nullptr, *rb3 = nullptr;
    QPushButton *btn4 = nullptr;
    QLabel *Label1 = nullptr;
    QProgressBar *pb1 = nullptr;
    platform::PictureButton *SpeedButton4 = nullptr;

    // Program panel
    platform::PicturePanel *Image2 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *lbl7 = nullptr;
    QPushButton *btn6 = nullptr;
    QProgressBar *pb2 = nullptr;
    platform::PictureButton *SpeedButton2 = nullptr;

    platform::StopFlag StopFlag; // set when the dialog closes: running transfers end
    // Set once a new program has been put in place: the program should end.
    bool ProgramReplaced = false;

    // Limits of the transfers (ms and bytes). Every request ends by its
    // deadline whatever the server does; a download also ends when no byte
    // has come for the stall limit, and is cut off past its size limit.
    qint64 QueryDeadlineMs = 15000;
    qint64 DownloadStallMs = 30000;
    qint64 DownloadDeadlineMs = 30 * 60 * 1000;
    qint64 CoursewareMaxBytes = 16LL * 1024 * 1024;

    // Why the last update query read no reply (None when it did).
    FetchFailure LastQueryFailure = FetchFailure::None;

    // Asks the server for the lesson count and newest version of an edition.
    // Never fails: a lost connection or an odd reply gives "0" and "0"; only a
    // refusal ("error") is reported to the learner here. The failure of the
    // request itself is left in LastQueryFailure.
    QCoro::Task<UpdateInfo> QueryUpdateInfo(int edition);
    // Checks the edition's radio button (-1: the first), unchecks the others.
    void SetEditionButtons(int edition);
    // The edition of the checked radio button, -1 when none is.
    int ChosenEdition() const;

    // Shows the dialog application-modal and returns when it has closed.
    QCoro::Task<> RunModal();

    // Download, check and installation of the courseware (btn4).
    QCoro::Task<> DownloadCourseware();
    // Download, check and installation of a new program (btn6).
    QCoro::Task<> UpdateProgram();

    void btn1Click();
    void btn4Click();
    void btn6Click();
    void IdHTTP1WorkBegin(qint64 expected);
    void IdHTTP1Work(qint64 done);
    void FormResize();
    void Timer1Timer();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void buildCoursewarePanel();
    void buildProgramPanel();
    void stopTransfers();
    FetchOptions downloadOptions(qint64 maxBytes, const QString &saveTo);
    void refuse(const QString &text, bool network = false);
    bool m_programRunning = false;
};

extern TForm9 *Form9;

// The message of a download that failed on the network.
QString DownloadFailedText();
// What the learner is told when a request failed on the network: the
// download's message (or the query's "网络连接失败，请检查!") and the cause.
QString NetworkFailureText(FetchFailure failure, bool query = false);
