// The article library in area.ck: categories and articles.
#pragma once
// The learner's article library in area.ck: categories in `list`, articles in
// `list_txt`. Categories are found by name, articles by (category name, title);
// an article also keeps its category's id in `list`. Every value is bound and
// every change of more than one row runs in one transaction. Database errors
// are thrown as platform::DbError.
#include <QList>
#include <QString>
#include <QStringList>

namespace material {

struct LibraryCategory {
    QString name;
    QStringList titles; // by ascending id
};

// The library as the tree shows it: categories in table order, each with the
// titles of the articles whose `list` is its id.
QList<LibraryCategory> readLibrary();

// Adds the category `name` when no category is called `key`, else renames the
// first category called `key` to `name` together with the `list_name` of all
// its articles.
void saveCategory(const QString &key, const QString &name);
// Deletes the categories called `name` (their articles are left alone).
void removeCategory(const QString &name);
// Adds the article `title` to `category` when it has none called `key`, else
// gives that article the title `title`. A new article has an empty text.
void saveArticleNode(const QString &category, const QString &key, const QString &title);

// Deletes the articles of that category name and title.
void DeleteArticle(const QString &category, const QString &title);

// The text of the article of that category name and title; empty when there is
// none. `storedTitle` (optional) receives the row's stored title when a row is found.
QString LoadArticle(const QString &category, const QString &title, QString *storedTitle = nullptr, bool *found = nullptr);

// True when the category holds an article of that title.
bool articleExists(const QString &category, const QString &title);

// Writes text and title of the article found by category name and stored
// title. False when no row matched (nothing is written).
bool SaveArticleText(const QString &category, const QString &storedTitle, const QString &newTitle,
                     const QString &text);

// Stores one package record: the category when no category has that name, the
// article when the category has no article of that title (a stored text is
// never replaced). Runs inside the caller's transaction, if any.
void ImportArticle(const QString &category, const QString &title, const QString &text);

} // namespace material
