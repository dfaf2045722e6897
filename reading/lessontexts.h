// The lesson texts and their comprehension questions, read from area.ck.
#pragma once
// The lesson texts and their comprehension questions, read from the tables
// lession and answer of area.ck. Every function throws platform::DbError when
// the database fails.
#include <QList>
#include <QString>

// One lesson text, or one of its questions.
struct LessionRec {
    QString title; // empty: no text was found
    QString txt;
    QString words; // reference character count, as stored
    QString zuoze;
    int id = 0;
    int types = 0;
    QString question;
    QString answer; // the options joined by ","
    QString isok;   // text of the right option
};

// Ids of the texts read since the lesson was selected, in picking order.
extern QList<int> ReadIds;

// Forgets the texts read (the main window calls it when a lesson is selected).
void ResetReadIds();

// A random unread text of the current lesson (types 1, edition CurEdition);
// when the lesson has none left, one of any lesson of the edition; a record
// with an empty title when none is left at all. The id goes into ReadIds.
LessionRec PickLessionText();

// Question n (from 0, in stored order) of text `id`; beyond the last question
// the last one again; empty fields when the text has none.
LessionRec LoadQuestion(int id, int n);
