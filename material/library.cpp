// The article library in area.ck: categories and articles.
#include "material/library.h"

#include "platform/database.h"

namespace material {

using platform::exec;

namespace {
// Texts are stored as texts: an empty one never becomes NULL.
QVariant str(const QString &s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); }
} // namespace

namespace {

// Id of the first category of that name, or -1.
qlonglong categoryId(const QString &name)
{
    // When several categories share the name, the lowest id wins.
    QSqlQuery q = exec(QStringLiteral("select id from list where txt_idx=? order by id limit 1"), {str(name)});
    return q.next() ? q.value(0).toLongLong() : -1;
}

qlonglong articleId(const QString &category, const QString &title)
{
    // Matching is by category name (list_name), not by the list id. Of duplicate titles, the
    // lowest id wins.
    QSqlQuery q = exec(QStringLiteral("select id from list_txt where list_name=? and title=? order by id limit 1"),
                       {str(category), str(title)});
    return q.next() ? q.value(0).toLongLong() : -1;
}

} // namespace

QList<LibraryCategory> readLibrary()
{
    QList<LibraryCategory> result;
    QList<qlonglong> ids;
    {
        QSqlQuery q = exec(QStringLiteral("select id, txt_idx from list order by id"));
        while (q.next()) {
            ids << q.value(0).toLongLong();
            result.append({q.value(1).toString(), {}});
        }
    }
    for (int i = 0; i < result.size(); ++i) {
        // ids[i] stays in step with result[i] because both were appended in the same loop.
        QSqlQuery q = exec(QStringLiteral("select title from list_txt where list=? order by id asc"), {ids[i]});
        while (q.next())
            result[i].titles << q.value(0).toString();
    }
    return result;
}

void saveCategory(const QString &key, const QString &name)
{
    // If exec throws, commit is skipped and the transaction object goes out of scope uncommitted.
    platform::Transaction t;
    qlonglong id = categoryId(key);
    if (id >= 0) {
        exec(QStringLiteral("update list set txt_idx=? where id=?"), {str(name), id});
        // Articles are looked up by category name, so their list_name must follow the rename.
        exec(QStringLiteral("update list_txt set list_name=? where list=?"), {str(name), id});
    } else {
        exec(QStringLiteral("insert into list (txt_idx) values (?)"), {str(name)});
    }
    t.commit();
}

void removeCategory(const QString &name) { exec(QStringLiteral("delete from list where txt_idx=?"), {str(name)}); }

void saveArticleNode(const QString &category, const QString &key, const QString &title)
{
    platform::Transaction t;
    // The lookups go by name: the article by (category, key), and its list column is set from the
    // category's id.
    const qlonglong list = categoryId(category);
    const qlonglong id = articleId(category, key);
    if (id >= 0)
        exec(QStringLiteral("update list_txt set title=?, list=?, list_name=? where id=?"), {str(title), list, str(category), id});
    else
        exec(QStringLiteral("insert into list_txt (title, txt, list, list_name) values (?, '', ?, ?)"),
             {str(title), list, str(category)});
    t.commit();
}

void DeleteArticle(const QString &category, const QString &title)
{
    exec(QStringLiteral("delete from list_txt where list_name=? and title=?"), {str(category), str(title)});
}

// When no row matches, found is set to false and storedTitle is left as it was.
QString LoadArticle(const QString &category, const QString &title, QString *storedTitle, bool *found)
{
    QSqlQuery q = exec(QStringLiteral("select txt, title from list_txt where list_name=? and title=? order by id limit 1"),
                       {str(category), str(title)});
    const bool ok = q.next();
    if (found)
        *found = ok;
    if (!ok)
        return {};
    if (storedTitle)
        *storedTitle = q.value(1).toString();
    return q.value(0).toString();
}

bool articleExists(const QString &category, const QString &title) { return articleId(category, title) >= 0; }

// Only the lowest-id row of that category and stored title is written, in one update.
bool SaveArticleText(const QString &category, const QString &storedTitle, const QString &newTitle,
                     const QString &text)
{
    const qlonglong id = articleId(category, storedTitle);
    if (id < 0)
        return false;
    exec(QStringLiteral("update list_txt set txt=?, title=? where id=?"), {str(text), str(newTitle), id});
    return true;
}

void ImportArticle(const QString &category, const QString &title, const QString &text)
{
    qlonglong list = categoryId(category);
    // A missing category is created, and its id is taken from the insert itself.
    if (list < 0) {
        QSqlQuery q = exec(QStringLiteral("insert into list (txt_idx) values (?)"), {str(category)});
        list = q.lastInsertId().toLongLong();
    }
    // An existing title is kept with its text. A second record of the same title writes nothing.
    if (articleId(category, title) >= 0)
        return;
    exec(QStringLiteral("insert into list_txt (title, txt, list, list_name) values (?, ?, ?, ?)"),
         {str(title), str(text), list, str(category)});
}

} // namespace material
