/*
 * Builds the app on a bank of words and lists, drives its Lists screen, and reads back what the
 * screen shows and what the database holds. click, pressKey, open and settle each do the base
 * class's work and then run frames until the screen has finished refreshing, so a test sees
 * complete rows. build has to come first, because it finds the screen that the row readers use.
 * storedLists and failWrites go past the app, with their own connection to the database file.
 */
#include "ListsFixture.h"

#include <QTest>
#include <SQLiteCpp/SQLiteCpp.h>

using namespace Qt::StringLiterals;

namespace {

// Fields not set here keep the defaults of FixtureRow.
FixtureRow row(const QString& word, int learnt, int list) {
    FixtureRow r;
    r.word = word;
    r.learnt = learnt;
    r.list = list;
    return r;
}

}  // namespace

// The number in each row is a list's id, counted from 1 in the order of bank.lists; 0 files the
// word nowhere.
FixtureBank listsBank() {
    FixtureBank bank;
    bank.lists = {u"Exam week"_s, u"Verbs"_s, u"Colours"_s};
    bank.rows = {row(u"apple"_s, 0, 1), row(u"banana"_s, 1, 1), row(u"cherry"_s, 2, 1),
                 row(u"run"_s, 0, 2),   row(u"walk"_s, 1, 2),   row(u"red"_s, 0, 3),
                 row(u"zebra"_s, 0, 0)};
    return bank;
}

FixtureRow listedWord(const QString& word, int learnt, int list) { return row(word, learnt, list); }

void ListsFixture::build(const FixtureBank& bank) {
    AppFixture::build(bank);
    // Without a scene there is nothing to search, so lists becomes null and the assertion below
    // reports it.
    lists = scene ? scene->find<ListScript>() : nullptr;
    ASSERT_NE(lists, nullptr);
}

void ListsFixture::openListsTab() { click(home->listButton); }

void ListsFixture::click(QAbstractButton* button) {
    AppFixture::click(button);
    finishRows();
}

void ListsFixture::pressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers) {
    AppFixture::pressKey(widget, key, modifiers);
    finishRows();
}

void ListsFixture::open(const QString& word) {
    AppFixture::open(word);
    finishRows();
}

void ListsFixture::settle() {
    AppFixture::settle();
    finishRows();
}

void ListsFixture::finishRows() {
    // Lets the wrappers above be called before build has found the screen.
    if (!lists) return;
    // Each frame builds one row and deletes one replaced row at least.
    for (qsizetype frames = lists->pendingRows() + lists->retiredRows();
         frames > 0 && lists->refreshing(); --frames) {
        scene->tick(1.0 / 60.0);
        AppFixture::settle();
    }
    ASSERT_FALSE(lists->refreshing());
}

// The panel hands out plain widgets; the script of each row is looked up among the widget's
// children.
QList<List_ListItemScript*> ListsFixture::listRows() const {
    QList<List_ListItemScript*> rows;
    for (QWidget* row : lists->list_content->rows())
        rows.append(row->findChild<List_ListItemScript*>());
    return rows;
}

QList<List_WordItemScript*> ListsFixture::wordRows() const {
    QList<List_WordItemScript*> rows;
    for (QWidget* row : lists->word_content->rows())
        rows.append(row->findChild<List_WordItemScript*>());
    return rows;
}

QStringList ListsFixture::listNames() const {
    QStringList names;
    // fullText is the whole name, even where the label draws a shortened one.
    for (List_ListItemScript* row : listRows()) names.append(row->normal_text->fullText());
    return names;
}

QStringList ListsFixture::wordNames() const {
    QStringList names;
    for (List_WordItemScript* row : wordRows()) names.append(row->normal_text->text());
    return names;
}

// Compares the name in the record, not the label. The first match wins, and null means that no row
// has this name.
List_ListItemScript* ListsFixture::listRow(const QString& name) const {
    for (List_ListItemScript* row : listRows())
        if (row->shownList()->LDESC == name) return row;
    return nullptr;
}

List_WordItemScript* ListsFixture::wordRow(const QString& word) const {
    for (List_WordItemScript* row : wordRows())
        if (row->shownWord()->WORD == word) return row;
    return nullptr;
}

void ListsFixture::tapList(const QString& name) {
    List_ListItemScript* row = listRow(name);
    ASSERT_NE(row, nullptr) << name.toStdString();
    click(row->button());
}

void ListsFixture::typeName(const QString& text) {
    // The old text is removed and the new one typed with key events, so the field reacts as it
    // does to a user.
    lists->edit->edit_text->selectAll();
    QTest::keyClick(lists->edit->edit_text, Qt::Key_Backspace);
    QTest::keyClicks(lists->edit->edit_text, text);
}

QStringList ListsFixture::storedLists() const {
    // A separate read-only connection shows what has really been written to the file, not what the
    // app holds in memory.
    SQLite::Database db(dbPath().toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement query(db, "SELECT LIST_ID, LDESC FROM LIST ORDER BY LIST_ID");
    QStringList rows;
    while (query.executeStep())
        rows.append(QString::number(query.getColumn(0).getInt()) + u':' +
                    QString::fromStdString(query.getColumn(1).getString()));
    return rows;
}

void ListsFixture::failWrites(const QString& kind, const QString& table) {
    SQLite::Database db(dbPath().toStdString(), SQLite::OPEN_READWRITE);
    // The trigger is stored in the database itself, so it also stops the app's connection.
    // "UPDATE" and "LIST" give refuse_UPDATE_LIST, which aborts an update before it changes a row.
    // Both words go into the SQL unquoted and so must be plain names, and each pair can be used
    // once per database.
    db.exec(
        u"CREATE TRIGGER refuse_%1_%2 BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'refused'); END"_s
            .arg(kind, table)
            .toStdString());
}
