// Builds the word lists of byte training from our own small banks of words:
// hand-written words, idioms and sayings, plus phrases and short sentences
// put together from people, times, places and what one does there. The
// result is the same on every run (fixed seed), so the lists can be committed.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <QTextCodec>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>

namespace {

QStringList split(const char *s) { return QString::fromUtf8(s).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// People, times, pronouns, ways of doing something.
const QStringList kPeople = split("老师 同学 朋友 爸爸 妈妈 爷爷 奶奶 外公 外婆 哥哥 姐姐 弟弟 妹妹 叔叔 阿姨 "
                                  "邻居 孩子 学生 医生 农民");
const QStringList kTimes = split("早上 中午 下午 晚上 清晨 傍晚 今天 明天 昨天 周末 假期 春天 夏天 秋天 冬天 每天");
const QStringList kPronouns = split("我 你 他 她");
const QStringList kOften = split("每天 常常 经常 总是 喜欢");
const QStringList kManner = split("认真 仔细 努力 专心 耐心 安静 轻松 愉快 开心");

// Places, each with what one does there (two characters each).
struct Place {
    const char *name;
    const char *doings;
    bool outing; // a place one goes to for fun
};
const Place kPlaces[] = {
    {"学校", "学习 读书 上课 唱歌 画画", false},
    {"教室", "读书 写字 上课 画画 复习 学习 看书", false},
    {"公园", "散步 跑步 下棋 聊天 锻炼 跳舞 赏花 划船", true},
    {"广场", "跳舞 散步 唱歌 聊天 锻炼", true},
    {"操场", "跑步 做操 踢球 锻炼 跳绳", true},
    {"海边", "游泳 散步 钓鱼 画画 看海", true},
    {"湖边", "钓鱼 散步 读书 画画 划船", true},
    {"河边", "钓鱼 散步 洗衣 玩水", true},
    {"山顶", "休息 远望 拍照 唱歌", true},
    {"田野", "种地 干活 散步 放牛", true},
    {"家里", "读书 做饭 休息 看书 写字 弹琴 打扫", false},
    {"花园", "浇花 散步 种花 赏花 拍照", true},
    {"厨房", "做饭 洗碗 煮面 包饺子", false},
    {"书房", "读书 写字 练字 看书 画画 思考", false},
    {"商店", "购物 买书 买菜", false},
    {"市场", "买菜 购物 买水果", false},
    {"院子", "种花 下棋 乘凉 聊天 晒太阳", true},
    {"森林", "散步 探险 采蘑菇", true},
    {"草原", "骑马 放羊 唱歌 跳舞", true},
    {"车站", "等车 接人 送人", false},
    {"医院", "看病 工作 值班", false},
    {"农场", "喂鸡 干活 种菜 挤奶", true},
};

// Things one does, to go with 爱, 会, 去, 在, 想.
const QStringList kDoings = split("读书 写字 画画 唱歌 跳舞 散步 跑步 游泳 钓鱼 爬山 种树 下棋 聊天 做饭 旅行 学习 "
                                  "休息 锻炼 思考 复习 练字 弹琴 踢球 滑冰 划船 骑车 购物 看书 拍照");

// Counted things: measure word and thing.
const char *const kCounted = "本书 只鸟 朵花 棵树 条河 座山 张纸 支笔 片叶 块糖 首歌 杯水 匹马 头牛 条鱼 间房 辆车 "
                             "盏灯 把伞 双鞋 颗星 封信 件事 碗饭 个梨 只猫 只狗";
const QStringList kNumbers = split("一 两 三 四 五 六 七 八 九 十 几");

// Hand-written entries of each length.
const char *const kWords3 =
    "图书馆 运动会 科学家 向日葵 自行车 电视机 博物馆 动物园 幼儿园 太阳能 红绿灯 长颈鹿 萤火虫 蒲公英 "
    "小学生 大熊猫 葡萄干 西红柿 玉米棒 火车站 飞机场 游泳池 展览馆 体育馆 音乐会 故事书 笔记本 作业本 "
    "文具盒 铅笔盒 橡皮擦 望远镜 显微镜 指南针 温度计 地球仪 天文台 气象站 消防车 救护车 出租车 公交车 "
    "地铁站 停车场 电影院 少年宫 科技馆 植物园 海洋馆 水族馆 小溪边 大树下 山坡上 小河边 窗台上 "
    "好朋友 好习惯 好心情 好天气 好成绩 好办法 新学期 新年好 全家福 百花园 春风里 夏夜里 秋风吹 "
    "雪花飘 月光下 阳光下 星空下 大海边 小山村 老街道 新城市 大草原 小木屋 红灯笼 绿草地 蓝天空 "
    "读书会 朗诵会 联欢会 茶话会 春游记 秋游记 植树节 劳动节 儿童节 教师节 国庆节 中秋节 "
    "端午节 元宵节 重阳节 冬至日 开学日 毕业照 纪念册 留言板 宣传栏 黑板报 升旗台 领奖台 主持人 志愿者 "
    "小白兔 小花猫 小黄狗 小金鱼 小燕子 小蜜蜂 大公鸡 老黄牛 丹顶鹤 啄木鸟 小松鼠 猫头鹰 企业家 "
    "梧桐树 白杨树 松柏林 桃花源 杏花村 芦苇荡 油菜花 牵牛花 迎春花 茉莉花 桂花树 苹果园 葡萄架 "
    "大白菜 胡萝卜 土豆丝 西瓜皮 甘蔗林 豆腐干 小笼包 八宝粥 棉花糖 冰淇淋 巧克力 面包店 "
    "风筝线 跳皮筋 捉迷藏 拔河赛 接力棒 篮球场 足球队 乒乓球 羽毛球 排球网 运动鞋 "
    "设计师 工程师 飞行员 宇航员 运动员 播音员 售货员 邮递员 驾驶员 营业员 服务员 研究员 管理员 讲解员";
const char *const kIdioms =
    "一心一意 三心二意 专心致志 全神贯注 聚精会神 一目十行 过目不忘 举一反三 温故知新 学以致用 "
    "勤学好问 不耻下问 持之以恒 坚持不懈 锲而不舍 水滴石穿 积少成多 聚沙成塔 循序渐进 脚踏实地 "
    "一丝不苟 精益求精 井井有条 有条不紊 从容不迫 胸有成竹 心平气和 心旷神怡 神采奕奕 精神抖擞 "
    "兴高采烈 欢天喜地 喜出望外 笑逐颜开 眉开眼笑 春暖花开 鸟语花香 万紫千红 百花齐放 风和日丽 "
    "秋高气爽 天高云淡 冰天雪地 银装素裹 山清水秀 山明水秀 青山绿水 五颜六色 五彩缤纷 琳琅满目 "
    "一望无际 无边无际 千变万化 千姿百态 各种各样 形形色色 大同小异 与众不同 独一无二 名副其实 "
    "实事求是 一清二楚 明明白白 清清楚楚 高高兴兴 快快乐乐 认认真真 仔仔细细 干干净净 整整齐齐 "
    "安安静静 平平安安 热热闹闹 欢欢喜喜 开开心心 轻轻松松 大大方方 老老实实 勤勤恳恳 踏踏实实 "
    "一帆风顺 万事如意 心想事成 马到成功 步步高升 年年有余 岁岁平安 国泰民安 风调雨顺 五谷丰登 "
    "安居乐业 丰衣足食 自力更生 艰苦奋斗 奋发图强 发愤图强 力争上游 争先恐后 后来居上 勇往直前 "
    "一往无前 乘风破浪 披荆斩棘 迎难而上 知难而进 百折不挠 不屈不挠 顽强拼搏 同心协力 齐心协力 "
    "团结互助 互相帮助 助人为乐 与人为善 舍己为人 见义勇为 尊老爱幼 彬彬有礼 文质彬彬 落落大方 "
    "诚实守信 言而有信 一诺千金 表里如一 光明磊落 大公无私 公而忘私 废寝忘食 夜以继日 争分夺秒 "
    "只争朝夕 分秒必争 一日千里 突飞猛进 日新月异 蒸蒸日上 欣欣向荣 生机勃勃 朝气蓬勃 生气勃勃 "
    "如饥似渴 手不释卷 博览群书 学富五车 才高八斗 出口成章 妙笔生花 下笔成章 滔滔不绝 娓娓动听 "
    "绘声绘色 栩栩如生 活灵活现 惟妙惟肖 引人入胜 津津有味 回味无穷 耳目一新 大开眼界 豁然开朗 "
    "恍然大悟 茅塞顿开 一鸣惊人 一举两得 一箭双雕 事半功倍 画龙点睛 锦上添花 雪中送炭 对症下药 "
    "亡羊补牢 守株待兔 画蛇添足 掩耳盗铃 拔苗助长 刻舟求剑 自相矛盾 井底之蛙 狐假虎威 叶公好龙 "
    "杯弓蛇影 望梅止渴 卧薪尝胆 闻鸡起舞 凿壁偷光 囊萤映雪 悬梁刺股 程门立雪 铁杵磨针 愚公移山 "
    "精卫填海 夸父追日 女娲补天 开天辟地 九牛一毛 十全十美 百发百中 千军万马 万无一失 一马当先 "
    "一鼓作气 一气呵成 一路顺风 一见如故 一言为定 一本正经 一模一样 一尘不染 一干二净 一五一十 "
    "三番五次 四面八方 五湖四海 六神无主 七上八下 八仙过海 九死一生 十拿九稳 百里挑一 千方百计 "
    "成千上万 千山万水 万里无云 风平浪静 波涛汹涌 惊涛骇浪 排山倒海 翻江倒海 雷雨交加 狂风暴雨 "
    "和风细雨 细水长流 源远流长 博大精深 大显身手 各显神通 得心应手 熟能生巧 心灵手巧 能工巧匠 "
    "出类拔萃 出人头地 名列前茅 首屈一指 数一数二 独占鳌头 脱颖而出 崭露头角 青出于蓝 后起之秀 "
    "深思熟虑 三思而行 当机立断 随机应变 足智多谋 神机妙算 料事如神 胸怀大志 志存高远 鹏程万里 "
    "前程似锦 光彩夺目 金碧辉煌 富丽堂皇 古色古香 美不胜收 赏心悦目 流连忘返 依依不舍 恋恋不舍";
const char *const kSayings5 = "读书破万卷 下笔如有神 少壮不努力 老大徒伤悲 知之为知之 三人行必有 温故而知新 "
                              "学而时习之 敏而好学 熟读唐诗 好好学习 天天向上 春眠不觉晓 处处闻啼鸟";
const char *const kSayings6 = "学而不思则罔 思而不学则殆 百闻不如一见 学如逆水行舟 活到老学到老 有志者事竟成 "
                              "一分耕耘收获 熟能生巧多练 知识就是力量 时间就是生命";
const char *const kSayings7 = "一寸光阴一寸金 书山有路勤为径 学海无涯苦作舟 三人行必有我师 业精于勤荒于嬉 "
                              "行成于思毁于随 黑发不知勤学早 失败是成功之母 好记性不如烂笔头 "
                              "白首方悔读书迟 宝剑锋从磨砺出 梅花香自苦寒来 少年易老学难成";
const char *const kSayings8 = "千里之行始于足下 一年之计在于春天 一日之计在于早晨 学如逆水行舟不进 "
                              "读书百遍其义自见 天下无难事只怕有";

// A generator of candidate lines for one length.
using Maker = std::function<void(QStringList &)>;

QStringList doingsOf(const Place &p) { return split(p.doings); }

void addWords(QStringList &out, const char *words) { out += split(words); }

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: wordlists <resources folder>\n");
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/words");
    QDir().mkpath(outDir);
    QTextCodec *gbk = QTextCodec::codecForName("GBK");
    if (!gbk) {
        std::fprintf(stderr, "no GBK codec\n");
        return 1;
    }

    static const int kCounts[10] = {792, 792, 578, 574, 455, 377, 226, 219, 207, 175};
    std::mt19937 rng(20130917u);

    // The place-and-doing pairs, the ones for an outing, and all place names.
    QStringList placeDoings, outings, places, placesNotOuting;
    for (const Place &p : kPlaces) {
        places << QString::fromUtf8(p.name);
        for (const QString &d : doingsOf(p))
            if (d.size() == 2)
                placeDoings << QString::fromUtf8(p.name) + QLatin1Char('|') + d;
        if (p.outing)
            outings << QString::fromUtf8(p.name);
    }
    auto place = [](const QString &pair) { return pair.section(QLatin1Char('|'), 0, 0); };
    auto doing = [](const QString &pair) { return pair.section(QLatin1Char('|'), 1, 1); };

    // Candidate lines by length, hand-written entries first.
    std::map<int, QStringList> hand, made;
    addWords(hand[3], kWords3);
    addWords(hand[4], kIdioms);
    addWords(hand[5], kSayings5);
    addWords(hand[6], kSayings6);
    addWords(hand[7], kSayings7);
    addWords(hand[8], kSayings8);

    // 3: counted things, going somewhere, liking or being able to do something.
    for (const QString &cw : split(kCounted))
        for (const QString &n : kNumbers)
            made[3] << n + cw;
    for (const QString &p : places)
        for (const char *v : {"在", "去", "到", "从"})
            made[3] << QString::fromUtf8(v) + p;
    for (const QString &d : kDoings)
        for (const char *v : {"爱", "会", "去", "在", "想"})
            made[3] << QString::fromUtf8(v) + d;
    for (const QString &t : split("春天 夏天 秋天 冬天 假期 周末"))
        made[3] << t + QStringLiteral("里");
    for (const QString &o : split("电影 报纸 风景 日出 比赛 图画 星星 月亮 花灯 大海 演出 展览"))
        made[3] << QStringLiteral("看") + o;
    for (const QString &o : split("音乐 故事 广播 雨声 鸟叫 讲座 歌曲 课文"))
        made[3] << QStringLiteral("听") + o;
    for (const QString &p : split("学校 教室 公园 广场 操场 花园 厨房 书房 商店 市场 院子 车站 医院 农场"))
        for (const char *a : {"大", "小", "新"})
            made[3] << QString::fromUtf8(a) + p;
    for (const QString &r : kPeople) {
        made[3] << QStringLiteral("好") + r;
        made[3] << r + QStringLiteral("们");
    }
    // 4: a time and a doing; a person and a doing.
    for (const QString &t : kTimes)
        for (const QString &d : kDoings)
            made[4] << t + d;
    for (const QString &r : kPeople)
        for (const QString &d : kDoings)
            made[4] << r + d;
    // 5: a person at a place; at a place doing something; a time and a place to go.
    for (const QString &pd : placeDoings)
        made[5] << QStringLiteral("在") + place(pd) + doing(pd);
    for (const QString &r : kPeople)
        for (const QString &d : kDoings)
            made[5] << r + QStringLiteral("爱") + d;
    for (const QString &t : kTimes)
        for (const QString &p : outings)
            made[5] << t + QStringLiteral("去") + p;
    // 6: someone at a place doing something; a time and an outing.
    for (const QString &pr : kPronouns)
        for (const QString &pd : placeDoings)
            made[6] << pr + QStringLiteral("在") + place(pd) + doing(pd);
    for (const QString &t : kTimes)
        for (const QString &p : outings)
            made[6] << t + QStringLiteral("去") + p + QStringLiteral("玩");
    for (const QString &r : kPeople)
        for (const QString &m : kManner)
            for (const QString &d : {QStringLiteral("学习"), QStringLiteral("读书"), QStringLiteral("锻炼"),
                                     QStringLiteral("思考")})
                made[6] << r + m + d;
    // 7: a person at a place doing something.
    for (const QString &r : kPeople)
        for (const QString &pd : placeDoings)
            made[7] << r + QStringLiteral("在") + place(pd) + doing(pd);
    // 8: a time, someone, a place and a doing; a person busy at a place.
    for (const QString &t : kTimes)
        for (const QString &pd : placeDoings)
            made[8] << t + QStringLiteral("我在") + place(pd) + doing(pd);
    for (const QString &r : kPeople)
        for (const QString &pd : placeDoings)
            made[8] << r + QStringLiteral("在") + place(pd) + doing(pd) + QStringLiteral("呢");
    // 9: a person who often does something at a place.
    for (const QString &r : kPeople)
        for (const QString &o : kOften)
            for (const QString &pd : placeDoings)
                made[9] << r + o + QStringLiteral("在") + place(pd) + doing(pd);
    // 10: a time, a companion and an outing; two people at a place.
    for (const QString &t : kTimes)
        for (const QString &r : kPeople)
            for (const QString &p : outings)
                made[10] << t + QStringLiteral("我和") + r + QStringLiteral("去") + p + QStringLiteral("玩");
    // 11: doing something together with someone.
    for (const QString &r : kPeople)
        for (const QString &pd : placeDoings)
            made[11] << QStringLiteral("我和") + r + QStringLiteral("一起在") + place(pd) + doing(pd);
    // 12: two people together at a place.
    for (const QString &a : kPeople)
        for (const QString &b : kPeople)
            if (a != b)
                for (const QString &pd : placeDoings)
                    made[12] << a + QStringLiteral("和") + b + QStringLiteral("一起在") + place(pd) + doing(pd);

    // More of the same kinds, so that no list keeps to one pattern.
    for (const QString &p : outings) {
        made[5] << QStringLiteral("我们去") + p;
        made[6] << QStringLiteral("我们去") + p + QStringLiteral("玩");
        for (const QString &t : kTimes) {
            made[8] << t + QStringLiteral("我们去") + p + QStringLiteral("玩");
            for (const QString &r : kPeople) {
                made[9] << t + QStringLiteral("我和") + r + QStringLiteral("去") + p;
                made[12] << t + QStringLiteral("我和") + r + QStringLiteral("一起去") + p + QStringLiteral("玩");
            }
        }
    }
    for (const QString &pd : placeDoings) {
        made[7] << QStringLiteral("我们在") + place(pd) + doing(pd);
        for (const QString &a : kPeople) {
            for (const QString &b : kPeople)
                if (a != b)
                    made[10] << a + QStringLiteral("和") + b + QStringLiteral("在") + place(pd) + doing(pd);
            for (const QString &t : kTimes)
                if (!QStringList({"每天", "今天", "明天", "昨天"}).contains(t))
                    made[11] << t + a + QStringLiteral("喜欢在") + place(pd) + doing(pd);
        }
    }

    int failures = 0;
    for (int n = 3; n <= 12; ++n) {
        const int want = kCounts[n - 3];
        QStringList cands = made[n];
        std::shuffle(cands.begin(), cands.end(), rng);
        QStringList lines;
        QSet<QString> seen;
        auto take = [&](const QString &s) {
            if (lines.size() < want && s.size() == n && !seen.contains(s) && gbk->canEncode(s)) {
                seen.insert(s);
                lines << s;
            }
        };
        for (const QString &s : hand[n])
            take(s);
        for (const QString &s : cands)
            take(s);
        if (lines.size() < want) {
            std::fprintf(stderr, "txt%d: only %lld of %d lines\n", n, qint64(lines.size()), want);
            ++failures;
            continue;
        }
        std::shuffle(lines.begin(), lines.end(), rng);
        QFile f(QStringLiteral("%1/txt%2.txt").arg(outDir).arg(n));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
            ++failures;
            continue;
        }
        f.write(gbk->fromUnicode(lines.join(QStringLiteral("\r\n"))));
        std::printf("txt%d: %lld lines\n", n, qint64(lines.size()));
    }
    return failures ? 1 : 0;
}
