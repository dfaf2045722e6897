// Page and free reading come with the next version of the reading
// window. Until then a run of these kinds ends at once with a word to the
// learner: nothing is recorded and the window stays usable.
#include "course/model.h"
#include "platform/messagebox.h"
#include "platform/widgets.h"
#include "platform/window.h"
#include "reading/tform5.h"
#include "reading/tform5_run.h"

#include <QLabel>

QCoro::Task<> TForm5::RunPage(RunPtr run) { co_await NotYetBuilt(run, rkPage); }
QCoro::Task<> TForm5::RunFree(RunPtr run) { co_await NotYetBuilt(run, rkFree); }

QCoro::Task<> TForm5::NotYetBuilt(RunPtr run, int kind)
{
    platform::setAlphaBlend(this, 255);
    Panel10->show();
    Panel10->raise();
    Label6->setText(ItemName(kind + 19));
    Label4->setText(QString());
    Label2->setText(QString());
    co_await reading_detail::NextTurn{};
    if (!goingOn(run))
        co_return;
    platform::hint(ItemName(kind + 19) + QStringLiteral("训练即将开放，请先进行线式阅读训练。"));
}
