// Word-list tool (wordlists): makes and checks the word lists of byte training.
// The word lists of byte training, txt3 .. txt12: one entry of N Chinese
// characters a line, GBK, CR LF between lines.
//
//   wordlists generate RESOURCES [--material FILE] [--dict FILE]
//       Writes RESOURCES/words/txt3.txt .. txt12.txt. The entries come from the
//       hand-written sayings and the word banks of material.txt, from sentences
//       put together from those banks, and from the commonest words of a
//       frequency dictionary (Debian's python3-jieba). The same input gives the
//       same lists (fixed seed), so the lists are committed. A hand-written
//       entry of the wrong length is refused, never passed over.
//   wordlists check RESOURCES
//       Checks the lists: GBK, CR LF, the line counts, every line N Chinese
//       characters, no line twice, and no character at one position in more
//       than a fifth of a list's lines. Prints each list's figures.
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTextCodec>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <map>
#include <random>

namespace {

QTextStream out(stdout);
QTextStream err(stderr);

constexpr int kFirst = 3;
constexpr int kLast = 12;
constexpr int kCounts[kLast - kFirst + 1] = {792, 792, 578, 574, 455, 377, 226, 219, 207, 175};
constexpr int kMaxSharePercent = 20; // of a list's lines with one character at one position
constexpr unsigned kSeed = 20130917u;
const char *const kDefaultDict = "/usr/lib/python3/dist-packages/jieba/dict.txt";

int wanted(int n) { return kCounts[n - kFirst]; }

QTextCodec *gbk()
{
    static QTextCodec *codec = QTextCodec::codecForName("GBK");
    return codec;
}

bool allHan(const QString &s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c.script() == QChar::Script_Han; });
}

bool inGbk(const QString &s)
{
    QTextCodec::ConverterState state;
    const QByteArray bytes = gbk()->fromUnicode(s.constData(), int(s.size()), &state);
    return state.invalidChars == 0 && gbk()->toUnicode(bytes) == s;
}

QString listName(int n) { return QStringLiteral("txt%1").arg(n); }

// --- material ---------------------------------------------------------------

struct Material {
    std::map<int, QStringList> hand;              // [txtN]: entries of list N
    QHash<QString, QStringList> words;            // sections of plain words
    QHash<QString, QList<QStringList>> keyed;     // "key: values": key first, then its values
    QStringList list(const QString &section) const { return words.value(section); }
};

bool readMaterial(const QString &path, Material &m)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        err << "wordlists: cannot read " << path << "\n";
        return false;
    }
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
    bool ok = true;
    auto fault = [&](int line, const QString &message) {
        err << path << ":" << line << ": " << message << "\n";
        ok = false;
    };
    QString section;
    int handList = 0;
    QHash<QString, int> handLine; // entry -> line where it first stands
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        const int at = i + 1;
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            section = line.mid(1, line.size() - 2);
            handList = 0;
            if (section.startsWith(QLatin1String("txt"))) {
                bool number = false;
                handList = section.mid(3).toInt(&number);
                if (!number || handList < kFirst || handList > kLast) {
                    fault(at, QStringLiteral("no list %1; the lists are txt3 .. txt12").arg(section));
                    handList = -1;
                }
            }
            continue;
        }
        if (section.isEmpty()) {
            fault(at, QStringLiteral("text before the first [section]"));
            continue;
        }
        if (handList != 0) {
            if (handList < 0)
                continue;
            for (const QString &entry : line.split(' ', Qt::SkipEmptyParts)) {
                const QString where = listName(handList);
                if (!allHan(entry))
                    fault(at, QStringLiteral("\"%1\" in %2 holds a character that is not Chinese").arg(entry, where));
                else if (entry.size() != handList)
                    fault(at, QStringLiteral("\"%1\" has %2 characters; %3 takes entries of exactly %4")
                                  .arg(entry).arg(entry.size()).arg(where).arg(handList));
                else if (!inGbk(entry))
                    fault(at, QStringLiteral("\"%1\" cannot be written in GBK").arg(entry));
                else if (handLine.contains(entry))
                    fault(at, QStringLiteral("\"%1\" stands already at line %2").arg(entry).arg(handLine.value(entry)));
                else {
                    handLine.insert(entry, at);
                    m.hand[handList] << entry;
                }
            }
            continue;
        }
        const int colon = int(line.indexOf(':'));
        if (colon > 0) {
            const QString rest = line.mid(colon + 1);
            QStringList entry = {line.left(colon).trimmed()};
            for (const QString &v : rest.contains('|') ? rest.split('|') : rest.split(' '))
                if (!v.trimmed().isEmpty())
                    entry << v.trimmed();
            m.keyed[section] << entry;
        } else {
            m.words[section] += line.split(' ', Qt::SkipEmptyParts);
        }
    }
    return ok;
}

// --- the frequency dictionary -----------------------------------------------

struct DictWord {
    QString word;
    qint64 frequency = 0;
    QString tag;
};

// The dictionary's words of 3 to 12 characters, commonest first: Chinese only,
// writable in GBK, none holding a character or word of the avoid list or
// ending in one of the avoided endings.
bool readDictionary(const QString &path, const QStringList &avoid, const QStringList &avoidEndings,
                    std::map<int, QList<DictWord>> &byLength)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        err << "wordlists: cannot read the frequency dictionary " << path
            << " (apt-get install python3-jieba, or give --dict FILE)\n";
        return false;
    }
    while (!f.atEnd()) {
        const QStringList parts = QString::fromUtf8(f.readLine()).split(' ', Qt::SkipEmptyParts);
        if (parts.size() < 3)
            continue;
        DictWord w{parts.at(0), parts.at(1).toLongLong(), parts.at(2).trimmed()};
        if (w.word.size() < kFirst || w.word.size() > kLast || !allHan(w.word) || !inGbk(w.word))
            continue;
        if (std::any_of(avoid.begin(), avoid.end(), [&](const QString &a) { return w.word.contains(a); })
            || std::any_of(avoidEndings.begin(), avoidEndings.end(), [&](const QString &a) { return w.word.endsWith(a); }))
            continue;
        byLength[int(w.word.size())] << w;
    }
    for (auto &[n, list] : byLength)
        std::stable_sort(list.begin(), list.end(),
                         [](const DictWord &a, const DictWord &b) { return a.frequency > b.frequency; });
    return true;
}

// Kinds of dictionary word a list takes: everyday words for three characters,
// idioms for four. Longer dictionary entries are no source: among them stand
// pieces of sayings cut short ("天下无难事" without "只怕有心人"), so the
// longer idioms and sayings are chosen by hand into material.txt instead.
bool takesWord(int n, const QString &tag)
{
    static const QSet<QString> words3 = {"n", "v", "a", "l", "i", "z", "vn", "an", "d", "ad"};
    return n == 3 ? words3.contains(tag) : n == 4 && tag == QLatin1String("i");
}

// --- made sentences ---------------------------------------------------------

struct Place {
    QString name, at; // 公园, 公园里
    bool home = false; // a room of one's home: nobody goes to it
    QStringList doings;
};

QList<Place> placesOf(const Material &m)
{
    QList<Place> places;
    for (const QStringList &e : m.keyed.value("places")) {
        const QStringList key = e.first().split(' ', Qt::SkipEmptyParts);
        const QString name = key.value(0), loc = key.value(1);
        places.append({name, loc == "-" || loc.isEmpty() ? name : name + loc, key.value(2) == "家", e.mid(1)});
    }
    return places;
}

// Sources of three-character entries besides the hand-written ones and the
// dictionary: things one does, counted things, going to a place.
QList<QStringList> makeShortWords(const Material &m)
{
    QList<QStringList> sources;
    QStringList doings = m.list("skills") + m.list("pastimes");
    for (const Place &p : placesOf(m))
        doings += p.doings;
    sources << doings;
    QStringList counted;
    for (const QString &n : m.list("short numbers"))
        for (const QString &c : m.list("counted"))
            counted << n + c;
    sources << counted;
    QStringList going;
    for (const Place &p : placesOf(m))
        for (const char *v : {"去", "到", "在"})
            if (!p.home || QLatin1String(v) != QLatin1String("去"))
                going << QString::fromUtf8(v) + p.name;
    sources << going;
    return sources;
}

// Each kind of sentence is one source, so that the lists draw evenly on them.
QList<QStringList> makeSentences(const Material &m)
{
    const QStringList people = m.list("people"), times = m.list("times"), past = m.list("past times"),
                      coming = m.list("coming times"), skills = m.list("skills"),
                      doings = m.list("skills") + m.list("pastimes"), wants = m.list("wants"), done = m.list("done"),
                      kin = m.list("kin"), jobs = m.list("jobs"), numbers = m.list("measure numbers"),
                      carryNumbers = m.list("carry numbers"), carry = m.list("carry"),
                      lmPlaces = m.list("landmark places"), lmSides = m.list("landmark sides"),
                      shops = m.list("shops"), spots = m.list("spots"), lmNews = m.list("landmark news"),
                      rides = m.list("rides"), rideEnds = m.list("ride ends"), weather = m.list("weather"),
                      weatherTimes = m.list("weather times"), moments = m.list("moments");
    // People one does something together with: one person each, no
    // schoolmate of a grown-up.
    QStringList single;
    for (const QString &p : people)
        if (!QStringList({"我们", "他们", "大家", "全家人", "孩子们", "老人们", "小朋友", "年轻人", "同桌", "班长"})
                 .contains(p))
            single << p;
    const QList<Place> places = placesOf(m);
    auto itemsWith = [&](const QStringList &nums) {
        QStringList items;
        for (const QStringList &e : m.keyed.value("items"))
            for (const QString &n : nums)
                for (const QString &thing : e.mid(1))
                    items << n + e.first() + thing;
        return items;
    };

    QList<QStringList> sources;
    auto source = [&](const std::function<void(QStringList &)> &make) {
        QStringList s;
        make(s);
        sources << s;
    };
    source([&](QStringList &s) { // 爷爷在公园里下象棋
        for (const QString &p : people)
            for (const Place &pl : places)
                for (const QString &d : pl.doings)
                    s << p + "在" + pl.at + d;
    });
    source([&](QStringList &s) { // 周末妈妈在厨房里包饺子
        for (const QString &t : times)
            for (const QString &p : people)
                for (const Place &pl : places)
                    for (const QString &d : pl.doings)
                        s << t + p + "在" + pl.at + d;
    });
    source([&](QStringList &s) { // 哥哥明天去书店买书
        for (const QString &p : people)
            for (const QString &t : past + coming)
                for (const Place &pl : places)
                    if (!pl.home)
                        for (const QString &d : pl.doings)
                            s << p + t + "去" + pl.name + d;
    });
    source([&](QStringList &s) { // 星期天我们打算去海边捡贝壳
        for (const QString &t : coming)
            for (const QString &p : people)
                for (const char *v : {"要去", "想去", "打算去", "准备去"})
                    for (const Place &pl : places)
                        if (!pl.home)
                            for (const QString &d : pl.doings)
                                s << t + p + QString::fromUtf8(v) + pl.name + d;
    });
    source([&](QStringList &s) { // 姐姐正在弹钢琴; 妈妈在看书呢
        for (const QString &p : people)
            for (const QString &d : doings) {
                s << p + "正在" + d;
                s << p + "在" + d + "呢";
            }
    });
    source([&](QStringList &s) { // 弟弟喜欢放风筝; 妹妹会弹钢琴
        for (const QString &p : people) {
            for (const QString &w : wants)
                for (const QString &d : doings)
                    s << p + w + d;
            for (const QString &d : skills)
                s << p + "会" + d;
        }
    });
    source([&](QStringList &s) { // 我和外婆一起包饺子
        for (const QString &a : single)
            for (const QString &b : single)
                if (!a.contains(b) && !b.contains(a) && a.size() + b.size() > 2) // not 奶奶 and 张奶奶
                    for (const QString &d : doings)
                        s << a + "和" + b + "一起" + d;
    });
    source([&](QStringList &s) { // 院子里种着两棵枣树
        for (const QStringList &e : m.keyed.value("scenes"))
            for (const QString &v : e.mid(1))
                s << e.first() + v;
    });
    source([&](QStringList &s) { // 燕子飞回来了
        for (const QStringList &e : m.keyed.value("nature"))
            for (const QString &v : e.mid(1))
                s << e.first() + v;
    });
    source([&](QStringList &s) { // 妈妈把衣服晾在阳台上
        for (const QString &p : people)
            for (const QStringList &e : m.keyed.value("objects"))
                for (const QString &v : e.mid(1))
                    s << p + "把" + e.first() + v;
    });
    source([&](QStringList &s) { // 昨天爸爸钓了三条鱼
        for (const QString &p : people)
            for (const QString &d : done) {
                s << p + d;
                for (const QString &t : past)
                    s << t + p + d;
            }
    });
    source([&](QStringList &s) { // 我的舅舅是一位木匠
        for (const QString &k : kin)
            for (const QString &j : jobs)
                for (const char *c : {"一位", "一名"})
                    s << k + "是" + QString::fromUtf8(c) + j;
    });
    source([&](QStringList &s) { s = itemsWith(numbers); }); // 两杯热牛奶
    source([&](QStringList &s) {                             // 妹妹拿着一本故事书
        for (const QString &p : people)
            for (const QString &c : carry)
                for (const QString &i : itemsWith(carryNumbers))
                    s << p + c + i;
    });
    source([&](QStringList &s) { // 学校对面的面包店
        for (const QString &a : lmPlaces)
            for (const QString &b : lmSides)
                for (const QString &l : shops + spots)
                    s << a + b + "的" + l;
    });
    source([&](QStringList &s) { // 车站旁边的面馆生意很好
        for (const QString &a : lmPlaces)
            for (const QString &b : lmSides)
                for (const QString &l : shops)
                    for (const QString &n : lmNews)
                        s << a + b + "的" + l + n;
    });
    source([&](QStringList &s) { // 奶奶坐公交车去公园
        for (const QString &p : people)
            for (const QString &r : rides)
                for (const QString &e : rideEnds) {
                    s << p + r + "去" + e;
                    for (const QString &t : past + coming)
                        s << t + p + r + "去" + e;
                }
    });
    source([&](QStringList &s) { // 傍晚下起了小雨
        for (const QString &t : weatherTimes)
            for (const QString &w : weather)
                s << t + w;
    });
    source([&](QStringList &s) { // 雨后的公园空气清新
        for (const QString &a : moments)
            for (const QStringList &e : m.keyed.value("moment places"))
                for (const QString &look : e.mid(1))
                    s << a + e.first() + look;
    });
    source([&](QStringList &s) { // 你明天去公园放风筝吗; 你昨天去书店买书了吗; 你会弹钢琴吗
        for (const Place &pl : places)
            if (!pl.home)
                for (const QString &d : pl.doings) {
                    for (const QString &t : coming)
                        s << "你" + t + "去" + pl.name + d + "吗";
                    for (const QString &t : past)
                        s << "你" + t + "去" + pl.name + d + "了吗";
                }
        for (const QString &d : skills)
            s << "你会" + d + "吗";
    });
    return sources;
}

// --- choosing the lines -------------------------------------------------------

// Takes the hand-written entries, then draws in turn on each source, passing
// over a line that is there already or that would put one character at one
// position into more than `capPercent` of the lines. Returns the lines, fewer
// than wanted when the sources run dry.
QStringList choose(int n, const QStringList &hand, const QList<QStringList> &sources, int capPercent)
{
    const int want = wanted(n);
    const int cap = want * capPercent / 100;
    QStringList lines;
    QSet<QString> seen;
    QList<QHash<QChar, int>> atPosition(n);
    auto add = [&](const QString &s) {
        seen.insert(s);
        lines << s;
        for (int p = 0; p < n; ++p)
            ++atPosition[p][s.at(p)];
    };
    auto fits = [&](const QString &s) {
        if (seen.contains(s))
            return false;
        for (int p = 0; p < n; ++p)
            if (atPosition[p].value(s.at(p)) >= cap)
                return false;
        return true;
    };
    for (const QString &s : hand)
        if (lines.size() < want)
            add(s);
    QList<int> next(sources.size(), 0);
    bool any = true;
    while (lines.size() < want && any) {
        any = false;
        for (int k = 0; k < sources.size() && lines.size() < want; ++k) {
            const QStringList &src = sources.at(k);
            int &i = next[k];
            while (i < src.size() && !fits(src.at(i)))
                ++i;
            if (i < src.size()) {
                add(src.at(i++));
                any = true;
            }
        }
    }
    return lines;
}

int generate(const QString &resources, const QString &materialPath, const QString &dictPath)
{
    if (!gbk()) {
        err << "wordlists: no GBK codec\n";
        return 1;
    }
    Material material;
    if (!readMaterial(materialPath, material)) {
        err << "wordlists: nothing written\n";
        return 1;
    }
    std::map<int, QList<DictWord>> dictionary;
    if (!readDictionary(dictPath, material.list("avoid"), material.list("avoid endings"), dictionary))
        return 1;

    std::mt19937 rng(kSeed);
    QList<QStringList> made = makeSentences(material), shortWords = makeShortWords(material);
    for (QList<QStringList> *kind : {&made, &shortWords})
        for (QStringList &s : *kind) {
            s.removeDuplicates();
            std::shuffle(s.begin(), s.end(), rng);
        }

    std::map<int, QStringList> lists;
    for (int n = kFirst; n <= kLast; ++n) {
        // The sources of this length: the made words (three characters) or
        // sentences (five and more; four takes idioms only), and the
        // dictionary's words.
        QList<QStringList> sources;
        if (n != 4)
            for (const QStringList &s : n == 3 ? shortWords : made) {
                QStringList fitting;
                for (const QString &line : s)
                    if (line.size() == n && allHan(line) && inGbk(line))
                        fitting << line;
                if (!fitting.isEmpty())
                    sources << fitting;
            }
        QStringList words;
        for (const DictWord &w : dictionary[n])
            if (takesWord(n, w.tag))
                words << w.word;
        if (!words.isEmpty())
            sources << words;

        // As little sharing of a character at one position as the sources allow.
        QStringList lines;
        int cap = 8;
        for (; cap <= kMaxSharePercent; ++cap) {
            lines = choose(n, material.hand[n], sources, cap);
            if (lines.size() == wanted(n))
                break;
        }
        if (lines.size() < wanted(n)) {
            err << "wordlists: " << listName(n) << ": only " << lines.size() << " of " << wanted(n) << " lines\n";
            return 1;
        }
        std::shuffle(lines.begin(), lines.end(), rng);
        lists[n] = lines;
        out << listName(n) << ": " << lines.size() << " lines, " << material.hand[n].size()
            << " hand-written, at most " << cap << "% with one character at one position\n";
    }
    for (const auto &[n, lines] : lists) {
        QFile f(QStringLiteral("%1/words/%2.txt").arg(resources, listName(n)));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || f.write(gbk()->fromUnicode(lines.join(QStringLiteral("\r\n")))) < 0) {
            err << "wordlists: cannot write " << f.fileName() << "\n";
            return 1;
        }
    }
    return 0;
}

// --- checking -----------------------------------------------------------------

int check(const QString &resources)
{
    if (!gbk()) {
        err << "wordlists: no GBK codec\n";
        return 1;
    }
    int faults = 0;
    for (int n = kFirst; n <= kLast; ++n) {
        const QString name = listName(n) + ".txt";
        auto fault = [&](const QString &message) {
            out << name << ": " << message << "\n";
            ++faults;
        };
        QFile f(QStringLiteral("%1/words/%2").arg(resources, name));
        if (!f.open(QIODevice::ReadOnly)) {
            fault(QStringLiteral("cannot read the file"));
            continue;
        }
        const QByteArray bytes = f.readAll();
        QTextCodec::ConverterState state;
        const QString text = gbk()->toUnicode(bytes.constData(), int(bytes.size()), &state);
        if (state.invalidChars > 0 || gbk()->fromUnicode(text) != bytes) {
            fault(QStringLiteral("not GBK text"));
            continue;
        }
        if (text.startsWith(QChar(0xFEFF)))
            fault(QStringLiteral("starts with a byte-order mark"));
        if (text.endsWith('\n') || text.endsWith('\r'))
            fault(QStringLiteral("line break after the last line"));
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        if (lines.size() != wanted(n))
            fault(QStringLiteral("%1 lines; the list has %2").arg(lines.size()).arg(wanted(n)));
        QHash<QString, int> seen;
        QList<QHash<QChar, int>> atPosition(n);
        for (int i = 0; i < lines.size(); ++i) {
            const QString &l = lines.at(i);
            if (l.contains('\r') || l.contains('\n')) {
                fault(QStringLiteral("line %1: lines are separated by CR LF").arg(i + 1));
                continue;
            }
            if (l.size() != n || !allHan(l)) {
                fault(QStringLiteral("line %1: \"%2\" is not %3 Chinese characters").arg(i + 1).arg(l).arg(n));
                continue;
            }
            if (seen.contains(l))
                fault(QStringLiteral("line %1: \"%2\" repeats line %3").arg(i + 1).arg(l).arg(seen.value(l)));
            seen.insert(l, i + 1);
            for (int p = 0; p < n; ++p)
                ++atPosition[p][l.at(p)];
        }
        // The character most often at one position.
        int most = 0, where = 0;
        QChar which;
        for (int p = 0; p < n; ++p)
            for (auto it = atPosition[p].begin(); it != atPosition[p].end(); ++it)
                if (it.value() > most) {
                    most = it.value();
                    where = p;
                    which = it.key();
                }
        const QString share = QString::number(100.0 * most / std::max<qsizetype>(1, lines.size()), 'f', 1);
        if (most * 100 > kMaxSharePercent * lines.size())
            fault(QStringLiteral("\"%1\" at position %2 in %3 of %4 lines (%5%); at most %6% may share one"
                                 " character at one position")
                      .arg(which).arg(where + 1).arg(most).arg(lines.size()).arg(share).arg(kMaxSharePercent));
        else
            out << name << ": " << lines.size() << " lines; the most shared: \"" << which << "\" at position "
                << where + 1 << " in " << most << " (" << share << "%)\n";
    }
    return faults ? 1 : 0;
}

const char *const kUsage = "usage: wordlists generate RESOURCES [--material FILE] [--dict FILE]\n"
                           "       wordlists check RESOURCES\n";

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    auto option = [&](const QString &name, const QString &fallback) {
        const int i = int(args.indexOf(name));
        return i > 0 && i + 1 < args.size() ? args.at(i + 1) : fallback;
    };
    const QString command = args.value(1);
    const QString resources = args.value(2);
    int result = 2;
    if (resources.isEmpty() || resources.startsWith(QLatin1String("--")))
        err << kUsage;
    else if (command == "generate")
        result = generate(resources, option("--material", QStringLiteral(WORDLISTS_MATERIAL)),
                          option("--dict", QString::fromLatin1(kDefaultDict)));
    else if (command == "check")
        result = check(resources);
    else
        err << kUsage;
    out.flush();
    err.flush();
    return result;
}
