// The settings store (ReadRegString, WriteRegString) over QSettings.
#include "platform/settings.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

namespace platform {

namespace {

// The format is registered on the first call only, through a function-local static, so every
// QSettings built below uses the same reader and writer.
QSettings::Format settingsFormat()
{
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("ini"), readSettingsFile, writeSettingsFile);
    return format;
}

// Upper-case digits, so escapeKey writes %XX and %UXXXX codes in capitals.
const char kHexDigits[] = "0123456789ABCDEF";

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// ---------------------------------------------------------------- reading

// The next line of the file from `at`: its start, its length and where its
// first '=' outside quotes stands (-1: none). A quoted part and a backslash
// before a line end carry the line on; ';' at its start makes the rest of the
// line a comment, elsewhere outside quotes it ends the line.
bool nextLine(QByteArrayView data, qsizetype &at, qsizetype &start, qsizetype &length, qsizetype &equals)
{
    const qsizetype size = data.size();
    bool quoted = false;
    equals = -1;
    start = at;
    // Spaces, tabs and line ends before a line are skipped, so blank lines never reach the caller.
    while (start < size && isSpace(data[start]))
        ++start;
    qsizetype i = start;
    while (i < size) {
        const char c = data[i++];
        if (c == '=') {
            if (!quoted && equals < 0)
                equals = i - 1;
        } else if (c == '\n' || c == '\r') {
            if (i == start + 1) {
                ++start;
            } else if (!quoted) {
                // Outside quotes the line end is stepped back over and left for the next call;
                // inside quotes it becomes part of the line.
                --i;
                break;
            }
        } else if (c == '\\') {
            // The character after a backslash is taken along whatever it is, so an escaped quote
            // does not toggle quoting and an escaped '=' is no separator; before "\n\r" or "\r\n"
            // both characters are taken, carrying the line on.
            if (i < size) {
                const char next = data[i++];
                if (i < size && ((next == '\n' && data[i] == '\r') || (next == '\r' && data[i] == '\n')))
                    ++i;
            }
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ';') {
            // A ';' first on the line skips to the line end and the spaces after it, then parsing
            // goes on from there, so a comment line never ends the call.
            if (i == start + 1) {
                while (i < size && data[i] != '\n' && data[i] != '\r')
                    ++i;
                while (i < size && isSpace(data[i]))
                    ++i;
                start = i;
            } else if (!quoted) {
                // The ';' is left unread, so the next call finds it first and skips the rest as a
                // comment: "a=1 ;note" gives the line "a=1 " and then nothing more.
                --i;
                break;
            }
        }
    }
    at = i;
    length = i - start;
    // False only when nothing but spaces or comments is left, which ends the reader's loop.
    return length > 0;
}

// A key or section name: '\' stands for '/', %XX and %UXXXX for characters.
QString unescapeKey(QByteArrayView key)
{
    const QString text = QString::fromUtf8(key);
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        // For example "a\b%41" reads as "a/bA".
        if (c == u'\\') {
            out += u'/';
            ++i;
            continue;
        }
        // A '%' as the last character stays as it is.
        if (c != u'%' || i == text.size() - 1) {
            out += c;
            ++i;
            continue;
        }
        qsizetype first = i + 1;
        int digits = 2;
        if (text[first] == u'U') {
            ++first;
            digits = 4;
        }
        bool ok = false;
        // With too few characters left or no valid hex number, the '%' is kept and what follows it
        // is read as plain text, so "%G1" stays "%G1".
        const ushort code = first + digits <= text.size() ? QStringView(text).sliced(first, digits).toUShort(&ok, 16) : 0;
        if (!ok) {
            out += u'%';
            ++i;
            continue;
        }
        // The code is one UTF-16 unit: two digits after '%', four after "%U".
        out += QChar(code);
        i = first + digits;
    }
    return out;
}

void chopTrailingSpaces(QString &s, qsizetype limit)
{
    // Trailing spaces and tabs go, but never below limit, so spaces that came from a quote or an
    // escape before limit are kept.
    while (s.size() > limit && (s.back() == u' ' || s.back() == u'\t'))
        s.chop(1);
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
// Valid only for characters isHexDigit accepts; "| 0x20" turns an upper-case letter into lower
// case.
int hexValue(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

// A value: quotes, backslash escapes, and commas outside quotes between the
// texts of a list. True when it is a list (then in *list, else in *text).
bool unescapeValue(QByteArrayView value, QString *text, QStringList *list)
{
    static const char kEscapes[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'}, {'r', '\r'}, {'t', '\t'},
                                       {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    QStringDecoder fromUtf8(QStringDecoder::Utf8);
    bool isList = false, inQuotes = false, currentQuoted = false;
    const qsizetype size = value.size();
    qsizetype i = 0;
    // out builds the current text or list element; chopLimit is how far back trailing spaces may
    // be cut, moved up after each escape and closing quote.
    QString &out = *text;
    auto skipSpaces = [&] {
        while (i < size && (value[i] == ' ' || value[i] == '\t'))
            ++i;
    };
    skipSpaces();
    qsizetype chopLimit = out.size();
    while (i < size) {
        const char c = value[i];
        if (c == '\\') {
            ++i;
            if (i >= size)
                break;
            const char e = value[i++];
            bool simple = false;
            for (const auto &code : kEscapes)
                if (e == code[0]) {
                    out += QLatin1Char(code[1]);
                    simple = true;
                    break;
                }
            if (simple)
                continue;
            if (e == 'x' || (e >= '0' && e <= '7')) {
                // A number of any length, kept to 16 bits as it goes.
                char16_t code = 0;
                if (e == 'x') {
                    // A "\x" with no hex digit after it produces nothing.
                    if (i >= size || !isHexDigit(value[i]))
                        goto skipped;
                    while (i < size && isHexDigit(value[i]))
                        code = char16_t((code << 4) + hexValue(value[i++]));
                } else {
                    code = char16_t(e - '0');
                    while (i < size && value[i] >= '0' && value[i] <= '7')
                        code = char16_t((code << 3) + (value[i++] - '0'));
                }
                out += QChar(code);
                continue;
            }
            // A backslash before a line end drops the line end, and its other half when the pair
            // is "\r\n" or "\n\r".
            if ((e == '\n' || e == '\r') && i < size && (value[i] == '\n' || value[i] == '\r') && value[i] != e)
                ++i; // a line carried on
        // Any escape not handled above, such as "\q", writes nothing at all.
        skipped:
            chopLimit = out.size();
            continue;
        }
        if (c == '"') {
            ++i;
            currentQuoted = true;
            inQuotes = !inQuotes;
            // Quote marks are not kept; after a closing quote the spaces that follow are skipped,
            // and chopLimit keeps the quoted spaces, so a quoted element is never trimmed.
            if (!inQuotes) {
                skipSpaces();
                chopLimit = out.size();
            }
            continue;
        }
        // The first comma outside quotes makes the value a list: "a , b" gives ["a", "b"], while
        // "\"a \", b" gives ["a ", "b"].
        if (c == ',' && !inQuotes) {
            if (!currentQuoted)
                chopTrailingSpaces(out, chopLimit);
            if (!isList) {
                isList = true;
                list->clear();
            }
            list->append(out);
            out.clear();
            currentQuoted = false;
            ++i;
            skipSpaces();
            chopLimit = 0;
            continue;
        }
        qsizetype j = i + 1;
        // A plain run goes up to the next backslash, quote or comma and is decoded as UTF-8 in one
        // piece; those stops are ASCII bytes, so no multi-byte character is ever split.
        while (j < size && value[j] != '\\' && value[j] != '"' && value[j] != ',')
            ++j;
        out += fromUtf8(value.sliced(i, j - i));
        i = j;
    }
    if (!currentQuoted)
        chopTrailingSpaces(out, chopLimit);
    // The last element joins the list here; a value without any comma outside quotes comes back as
    // text.
    if (isList)
        list->append(out);
    return isList;
}

// A text read: "@@..." stands for a text that begins with '@', "@String(...)"
// for one that holds U+0000; any other form beginning with '@' is typed and
// is no value here.
std::optional<QString> textOf(const QString &s)
{
    if (!s.startsWith(u'@'))
        return s;
    if (s.startsWith(QLatin1String("@@")))
        return s.sliced(1);
    if (s.startsWith(QLatin1String("@String(")) && s.endsWith(u')'))
        return s.sliced(8).chopped(1);
    return std::nullopt;
}

// ---------------------------------------------------------------- writing

void escapeKey(const QString &key, QByteArray &out)
{
    for (QChar qc : key) {
        const char16_t c = qc.unicode();
        if (c == u'/') {
            out += '\\';
        } else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
                   c == u'-' || c == u'.') {
            // Letters, digits, '_', '-' and '.' stay as they are; a space becomes "%20" and U+4E2D
            // becomes "%U4E2D", the forms unescapeKey reads back.
            out += char(c);
        } else if (c <= 0xFF) {
            out += '%';
            out += kHexDigits[c / 16];
            out += kHexDigits[c % 16];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += kHexDigits[(c >> shift) & 0xF];
        }
    }
}

void escapeText(const QString &text, QByteArray &out)
{
    bool quotes = false, escapeNextIfDigit = false;
    const qsizetype start = out.size();
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == u';' || c == u',' || c == u'=')
            quotes = true;
        // The reader takes a number of any length after "\x" or "\0", so a hex digit right after
        // such an escape is written as an escape too: U+0001 then 'A' becomes "\x1\x41".
        if (escapeNextIfDigit && c < 0x80 && isHexDigit(char(c))) {
            out += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        escapeNextIfDigit = false;
        switch (c) {
        case u'\0': out += "\\0"; escapeNextIfDigit = true; break;
        case u'\a': out += "\\a"; break;
        case u'\b': out += "\\b"; break;
        case u'\f': out += "\\f"; break;
        case u'\n': out += "\\n"; break;
        case u'\r': out += "\\r"; break;
        case u'\t': out += "\\t"; break;
        case u'\v': out += "\\v"; break;
        case u'"':
        case u'\\':
            out += '\\';
            out += char(c);
            break;
        default:
            if (c <= 0x1F) {
                out += "\\x" + QByteArray::number(c, 16);
                escapeNextIfDigit = true;
            } else {
                out += toUtf8(QStringView(&qc, 1));
            }
        }
    }
    // Quotes also keep a space at the start or end of what was written, which the reader would
    // otherwise trim; the size check skips this for an empty text.
    if (quotes || (start < out.size() && (out.at(start) == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

// A text as it is written: one that begins with '@' gets another.
QString writtenForm(const QString &text)
{
    // textOf reverses both forms: a text holding U+0000 becomes "@String(...)", and "@x" is
    // written as "@@x".
    if (text.contains(QChar(0)))
        return QStringLiteral("@String(") + text + u')';
    return text.startsWith(u'@') ? u'@' + text : text;
}

} // namespace

bool readSettingsFile(QIODevice &device, QSettings::SettingsMap &map)
{
    const QByteArray all = device.readAll();
    QByteArrayView data(all);
    // A UTF-8 byte order mark at the start is skipped.
    if (data.startsWith("\xEF\xBB\xBF"))
        data = data.sliced(3);
    QString section; // "" or "name/"
    qsizetype at = 0, start = 0, length = 0, equals = -1;
    while (nextLine(data, at, start, length, equals)) {
        const QByteArrayView line = data.sliced(start, length);
        if (line.startsWith('[')) {
            const qsizetype close = line.indexOf(']');
            const QByteArrayView name = (close < 0 ? line.sliced(1) : line.sliced(1, close - 1)).trimmed();
            // "General" in any case names the top level; "[%General]" is a group literally called
            // "General", as writeSettingsFile writes it.
            if (name.compare(QByteArrayView("general"), Qt::CaseInsensitive) == 0)
                section.clear();
            else if (name.compare(QByteArrayView("%general"), Qt::CaseInsensitive) == 0)
                section = QString::fromLatin1(name.sliced(1)) + u'/';
            else
                section = unescapeKey(name) + u'/';
            continue;
        }
        // A line with no '=' outside quotes holds no value and is passed over.
        if (equals < 0)
            continue;
        // equals is an index into the whole data, so start is subtracted to get the offset within
        // the line; with section "a/" and key "b" the key is "a/b".
        const QString key = section + unescapeKey(line.first(equals - start).trimmed());
        QString text;
        QStringList list;
        if (unescapeValue(line.sliced(equals - start + 1), &text, &list)) {
            QStringList texts;
            for (const QString &s : std::as_const(list))
                texts << textOf(s).value_or(QString());
            map.insert(key, texts);
        } else if (const std::optional<QString> value = textOf(text)) {
            map.insert(key, *value);
        } else {
            map.remove(key);
        }
    }
    // Always true: a damaged file yields fewer values, never a failed read.
    return true;
}

bool writeSettingsFile(QIODevice &device, const QSettings::SettingsMap &map)
{
    // Sections in the order of their names, the top level ([General]) first.
    QMap<QString, QList<std::pair<QString, QVariant>>> sections;
    for (auto it = map.begin(); it != map.end(); ++it) {
        // A key is split at its last '/': "a/b/c" goes to section "a/b" as key "c", and keys
        // without a slash go to the unnamed section, which QMap orders first.
        const qsizetype slash = it.key().lastIndexOf(u'/');
        sections[slash < 0 ? QString() : it.key().first(slash)].append(
            {slash < 0 ? it.key() : it.key().sliced(slash + 1), it.value()});
    }
    QByteArray out;
    bool first = true;
    for (auto it = sections.begin(); it != sections.end(); ++it) {
        if (!first)
            out += '\n';
        first = false;
        QByteArray name;
        escapeKey(it.key(), name);
        if (name.isEmpty())
            out += "[General]\n";
        else if (name.compare("general", Qt::CaseInsensitive) == 0)
            out += "[%" + name + "]\n";
        else
            out += '[' + name + "]\n";
        for (const auto &[key, value] : it.value()) {
            escapeKey(key, out);
            out += '=';
            if (value.typeId() == QMetaType::QStringList) {
                const QStringList texts = value.toStringList();
                // An empty list is written as "@Invalid()", which readSettingsFile turns into no
                // value at all.
                if (texts.isEmpty())
                    out += "@Invalid()";
                for (qsizetype i = 0; i < texts.size(); ++i) {
                    if (i)
                        out += ", ";
                    escapeText(writtenForm(texts[i]), out);
                }
            } else {
                escapeText(writtenForm(value.toString()), out);
            }
            out += '\n';
        }
    }
    // Succeeds only when every byte was written.
    return device.write(out) == out.size();
}

} // namespace platform

QString ReadRegString(const QString &name)
{
    // Each call builds a new QSettings over the file with the custom format; a missing value
    // converts to an empty string.
    QSettings s(platform::settingsFormat(), QSettings::UserScope, QStringLiteral("lumvex"));
    return s.value(name).toString();
}

void WriteRegString(const QString &name, const QString &value)
{
    QSettings s(platform::settingsFormat(), QSettings::UserScope, QStringLiteral("lumvex"));
    // A value already stored as it is leaves the file alone (the start restores settings
    // through the handlers that store them).
    if (s.contains(name) && s.value(name).toString() == value)
        return;
    s.setValue(name, value);
    // sync writes the file now rather than leaving it to QSettings.
    s.sync();
}

namespace platform {

int readRegInt(const QString &name, int def, int min, int max)
{
    bool ok = false;
    // The text is trimmed first, so " 5 " reads as 5, while "12" against a range 0 to 10 gives
    // def.
    const int v = ReadRegString(name).trimmed().toInt(&ok);
    return ok && v >= min && v <= max ? v : def;
}

bool hasRegValue(const QString &name)
{
    QSettings s(settingsFormat(), QSettings::UserScope, QStringLiteral("lumvex"));
    return s.contains(name);
}

} // namespace platform
