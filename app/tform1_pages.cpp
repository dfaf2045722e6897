// The main window's pages and its top tool bar.
#include "app/tform1.h"

#include "platform/text.h"
#include "platform/widgets.h"
#include "platform/window.h"

#include <QStackedWidget>

void TForm1::buildPages()
{
    struct PageDef {
        const char *name;
        const char *caption;
    };
    static const PageDef kPages[] = {
        {"bskntbsht1", "进入界面"},  {"bskntbsht2", "统计"},      {"bskntbsht9", "单项成绩"},
        {"bskntbsht3", "阅读"},      {"bskntbsht7", "导入界面"},  {"bsSkinTabSheet2", "眼商训练"},
        {"TabSheet12", "注意力界面"}, {"TabSheet10", "黑白卡"},    {"TabSheet11", "冥想"},
        {"bskntbsht5", "字节训练"},  {"bskntbsht6", "舒尔特表"},  {"bskntbsht10", "曼陀罗"},
        {"bskntbsht8", "学员中心"},  {"bskntbsht4", "注意力训练"},
    };
    for (const PageDef &d : kPages) {
        auto *p = new QWidget(PageControl1);
        p->setObjectName(QString::fromLatin1(d.name));
        p->setWindowTitle(QString::fromUtf8(d.caption));
        PageControl1->addWidget(p);
    }
    buildByteTrainingPage();
}

void TForm1::buildToolBar()
{
    static const char *kCaptions[10] = {"   训练体系  ", "成长记录", "眼商训练", "注意力训练", "无声阅读",
                                        "舒尔特表",     " 阅读训练  ", "曼陀罗卡", "学员中心", "退出"};
    static const char *kNames[10] = {"ToolButton1",  "ToolButton2", "ToolButton16", "ToolButton5",  "ToolButton17",
                                     "ToolButton4",  "ToolButton3", "ToolButton18", "ToolButton14", "ToolButton8"};
    static const platform::ImageList normal(QStringLiteral("tb_main"));
    static const platform::ImageList hover(QStringLiteral("tb_main_hover"));
    for (int i = 0; i < 10; ++i) {
        auto *b = new platform::PictureButton(ToolBar1);
        b->setObjectName(QString::fromLatin1(kNames[i]));
        b->setGeometry(i * 84, 0, 83, 95);
        b->setPictures(normal.picture(i), hover.picture(i));
        b->setCaption(QString::fromUtf8(kCaptions[i]));
        b->setFont(platform::mapFont(QStringLiteral("微软雅黑"), 14));
        b->setCaptionColor(QColor(0, 128, 128));
    }
    connect(ToolBar1->findChild<platform::PictureButton *>(QStringLiteral("ToolButton1")), &QAbstractButton::clicked,
            this, &TForm1::showCoursePanel);
    connect(ToolBar1->findChild<platform::PictureButton *>(QStringLiteral("ToolButton8")), &QAbstractButton::clicked,
            this, &TForm1::ToolButton8Click);
}
