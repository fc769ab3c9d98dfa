/*
 * Turns one small word bank, held as plain rows, into what the reading tests run on. writeTo puts
 * it into a database file for tests with a store or the whole app, and lexiconOf builds the
 * lexicon from the same rows in memory for tests that only analyse text. Both obey withTables, so
 * an older bank looks alike on either path. analyse and describe then take a text through
 * tokenizer and analysis to a short string that a test can compare.
 */
#include "ReadFixture.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include "read/ReadTextTokenizer.h"

using namespace Qt::StringLiterals;

void ReadBank::writeTo(const QString& dataDir) const {
    const QString path = bank.writeTo(dataDir);
    if (!withTables) return;
    // Opened without the create flag, so the file written just above must exist; otherwise the
    // constructor throws.
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
    // The key over FORM and WORD lets one form belong to several headwords, as "better" does to
    // "good" and "well". A function word has one base, so there FORM alone is the key.
    db.exec(
        "CREATE TABLE WORD_FORM (FORM TEXT NOT NULL, WORD TEXT NOT NULL, POS TEXT NOT NULL, "
        "PRIMARY KEY (FORM, WORD));"
        "CREATE TABLE FUNCTION_WORD (FORM TEXT PRIMARY KEY NOT NULL, BASE TEXT NOT NULL);"
        "CREATE TABLE WORD_RANK (WORD TEXT PRIMARY KEY NOT NULL, RANK INTEGER NOT NULL);");
    // The rows of the three tables go in together. If an insert throws, the transaction rolls back
    // on leaving, and the tables stay empty.
    SQLite::Transaction tx(db);
    SQLite::Statement form(db, "INSERT INTO WORD_FORM VALUES (?, ?, ?)");
    for (const Form& f : forms) {
        form.bind(1, f.form.toStdString());
        form.bind(2, f.word.toStdString());
        form.bind(3, f.pos.toStdString());
        form.exec();
        // A statement that has run must be reset before it can be bound and run again.
        form.reset();
    }
    SQLite::Statement function(db, "INSERT INTO FUNCTION_WORD VALUES (?, ?)");
    for (const auto& [f, base] : functionWords) {
        function.bind(1, f.toStdString());
        function.bind(2, base.toStdString());
        function.exec();
        function.reset();
    }
    SQLite::Statement rank(db, "INSERT INTO WORD_RANK VALUES (?, ?)");
    for (const auto& [word, r] : ranks) {
        rank.bind(1, word.toStdString());
        rank.bind(2, r);
        rank.exec();
        rank.reset();
    }
    tx.commit();
}

ReadBank readingBank() {
    ReadBank b;
    for (const char* w :
         {"go", "mouse", "good", "well", "better", "stop", "hope", "find", "found", "read", "meet",
          "child", "email", "well-being", "something", "leaf", "leave"})
        b.bank.rows.push_back({QString::fromUtf8(w)});
    // The values behind the meaning are learnt, list, year, month and day, in that order: cat is
    // learnt, dog is in list 1, and apple below has the date 2026-12-30.
    b.bank.rows.push_back({u"cat"_s, 0, u"type>>noun\nmeaning>>n. a pet"_s, 1});
    b.bank.rows.push_back({u"dog"_s, 0, u"type>>noun\nmeaning>>n. a pet"_s, 0, 1});
    b.bank.rows.push_back(
        {u"apple"_s, 0, u"type>>noun\nmeaning>>n. a fruit"_s, 0, 0, 2026, 12, 30});
    // The first list gets id 1, the number that the row of dog refers to.
    b.bank.lists = {u"Pets"_s};
    // "ghosts" leads to a word that is no headword here, and "found" leads both to "find" and to
    // itself. Tests rely on such rows, so changing one can alter the mapping they expect.
    b.forms = {{u"went"_s, u"go"_s, u"verb"_s},        {u"goes"_s, u"go"_s, u"verb"_s},
               {u"mice"_s, u"mouse"_s, u"noun"_s},     {u"better"_s, u"good"_s, u"adj"_s},
               {u"better"_s, u"well"_s, u"adv"_s},     {u"stopped"_s, u"stop"_s, u"verb"_s},
               {u"hoping"_s, u"hope"_s, u"verb"_s},    {u"found"_s, u"find"_s, u"verb"_s},
               {u"found"_s, u"found"_s, u"verb"_s},    {u"met"_s, u"meet"_s, u"verb"_s},
               {u"children"_s, u"child"_s, u"noun"_s}, {u"cats"_s, u"cat"_s, u"noun"_s},
               {u"dogs"_s, u"dog"_s, u"noun"_s},       {u"ghosts"_s, u"ghost"_s, u"noun"_s},
               {u"leaves"_s, u"leaf"_s, u"noun"_s},    {u"leaves"_s, u"leave"_s, u"verb"_s}};
    const std::vector<std::pair<const char*, const char*>> functions = {
        {"the", "the"},     {"a", "a"},     {"of", "of"},    {"is", "be"},    {"was", "be"},
        {"be", "be"},       {"been", "be"}, {"being", "be"}, {"has", "have"}, {"have", "have"},
        {"does", "do"},     {"do", "do"},   {"did", "do"},   {"not", "not"},  {"will", "will"},
        {"would", "would"}, {"are", "be"},  {"am", "be"},    {"we", "we"},    {"I", "I"},
        {"us", "we"},       {"it", "it"},   {"he", "he"},    {"to", "to"},    {"and", "and"}};
    for (const auto& [f, base] : functions)
        b.functionWords.emplace_back(QString::fromUtf8(f), QString::fromUtf8(base));
    // A lower number is a more frequent word. Words left out, such as child or cat, have no rank.
    b.ranks = {{u"go"_s, 30},    {u"good"_s, 60},    {u"well"_s, 40},   {u"better"_s, 300},
               {u"find"_s, 100}, {u"found"_s, 2000}, {u"meet"_s, 200},  {u"read"_s, 150},
               {u"stop"_s, 250}, {u"hope"_s, 260},   {u"mouse"_s, 900}, {u"leaf"_s, 800},
               {u"leave"_s, 120}};
    return b;
}

ReadTextLexicon lexiconOf(const ReadBank& bank) {
    ReadingTables tables;
    for (const FixtureRow& r : bank.bank.rows) {
        // Copies the word with its level and learning state; the meaning is left behind.
        Word w;
        w.WORD = r.word;
        w.LEVEL = r.level;
        w.LEARNT = r.learnt;
        w.LIST = r.list;
        w.WYEAR = r.year;
        w.WMONTH = r.month;
        w.WDAY = r.day;
        tables.words.insert(w.WORD, w);
    }
    if (bank.withTables) {
        // The first row of a form creates its list and later ones add to it, so "better" ends up
        // with good, then well.
        for (const ReadBank::Form& f : bank.forms) tables.forms[f.form].append(f.word);
        for (const auto& [f, base] : bank.functionWords) tables.functionWords.insert(f, base);
        for (const auto& [w, r] : bank.ranks) tables.ranks.insert(w, r);
    }
    return ReadTextLexicon(std::move(tables));
}

// The bank must be on disk before the scene starts on that folder. A failed ASSERT leaves this
// method only; called from a test's body, it does not end the test.
void ReadStoreTest::openStore(const ReadBank& bank) {
    ASSERT_TRUE(dir.isValid());
    bank.writeTo(dir.path());
    scene = std::make_unique<Scene>(dir.path());
    store = scene->add<SingletonScript>();
    ASSERT_NE(store, nullptr);
}

// The word shown is that of the entry, not the shape in the text, so "went" comes out as "H:go".
QString describe(const ReadTextAnalysis& analysis) {
    QStringList out;
    for (const ReadTextAnalysis::Span& s : analysis.spans()) {
        const ReadTextAnalysis::Entry& e = analysis.entries()[static_cast<size_t>(s.entry)];
        const char* kind = e.kind == ReadTextAnalysis::Kind::Headword     ? "H"
                           : e.kind == ReadTextAnalysis::Kind::Function   ? "F"
                           : e.kind == ReadTextAnalysis::Kind::ProperNoun ? "P"
                                                                          : "N";
        out.append(QString::fromUtf8(kind) + u':' + e.word);
    }
    return out.join(u' ');
}

ReadTextAnalysis analyse(const QString& text, const ReadTextLexicon& lexicon) {
    const auto tokens = ReadTextTokenizer::tokenize(text);
    // Expects both the tokenizer and the analysis to have given a result, as it takes their
    // contents directly.
    return *ReadTextAnalysis::analyse(text, *tokens, lexicon);
}
