/*
 * Rebuilds a bank inside a second file and swaps that file in. upgrade() first asks editionOf()
 * for the installed edition, which may hash the word list through fingerprint(), and returns
 * before writing anything when there is nothing to do. Otherwise the packaged bytes become the
 * main database of one connection, the installed bank is attached to it as "old", and Carry copies
 * from old to main with SQL built by the small helpers. Carry's methods share that connection and
 * one Result, and run in a fixed order inside one transaction. An exception from any of these
 * steps ends in the single catch of upgrade(), which reports Failed.
 */
#include "store/BankUpgrade.h"

#include <cstdio>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <SQLiteCpp/SQLiteCpp.h>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The tables an edition brings; everything else beside them is the learner's and is carried.
const QSet<QString> kEditionTables = {u"WORD"_s,          u"LIST"_s,      u"WORD_FORM"_s,
                                      u"FUNCTION_WORD"_s, u"WORD_RANK"_s, u"BANK_EDITION"_s};
// WORD's columns that come from the edition; all others are progress.
const QSet<QString> kEditionColumns = {u"WORD"_s, u"LEVEL"_s, u"MEANING"_s};

// Makes a name usable as an SQL identifier, which cannot be bound as a parameter. Quotes inside it
// are doubled: a"b becomes "a""b".
QString quoted(const QString& name) { return u'"' + QString(name).replace(u'"', u"\"\""_s) + u'"'; }

std::string sql(const QString& text) { return text.toStdString(); }

QString text(SQLite::Statement& s, int column) {
    return QString::fromStdString(s.getColumn(column).getString());
}

// The schema name is pasted into the SQL unquoted, so it must be a plain word; the callers pass
// "main" or "old". The table name is compared with its exact case.
bool hasTable(SQLite::Database& db, const QString& schema, const QString& table) {
    SQLite::Statement q(db, sql(u"SELECT count(*) FROM "_s + schema +
                                u".sqlite_master WHERE type='table' AND name=?"_s));
    q.bind(1, table.toStdString());
    return q.executeStep() && q.getColumn(0).getInt() > 0;
}

QStringList columnsOf(SQLite::Database& db, const QString& schema, const QString& table) {
    SQLite::Statement q(db, sql(u"PRAGMA "_s + schema + u".table_info("_s + quoted(table) + u')'));
    QStringList out;
    while (q.executeStep()) out.append(text(q, 1));
    return out;
}

// Keeps the order and spelling of `a`. Case is ignored because SQLite ignores it in column names,
// so LEARNT in one bank matches learnt in the other.
QStringList common(const QStringList& a, const QStringList& b) {
    QStringList out;
    for (const QString& c : a)
        if (b.contains(c, Qt::CaseInsensitive)) out.append(c);
    return out;
}

// The prefix stays outside the quotes: WORD and LEVEL with "o." give o."WORD", o."LEVEL". The same
// list must feed both sides of an INSERT or UPDATE so that the columns line up.
QString joined(const QStringList& columns, const QString& prefix = {}) {
    QStringList out;
    for (const QString& c : columns) out.append(prefix + quoted(c));
    return out.join(u", "_s);
}

// Syncing a file makes its contents durable; syncing a directory does the same for the names in
// it, which a rename needs.
bool syncPath(const QString& path, bool directory) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), directory ? O_RDONLY | O_DIRECTORY : O_RDONLY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Tries the plain name first and then counts from 2: with ENGLISH.edition-1 taken, the result is
// ENGLISH.edition-1-2.
QString freeName(const QDir& dir, const QString& base) {
    QString name = base;
    for (int n = 2; dir.exists(name); ++n) name = base + u'-' + QString::number(n);
    return name;
}

// Writes bytes to a file and syncs it; throws on failure.
void writeSynced(const QString& path, const QByteArray& bytes) {
    // The order of the conditions matters: flush() hands Qt's buffer to the system, and fsync()
    // can only sync what the system already has.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0)
        throw std::runtime_error(
            (u"cannot write "_s + path + u": "_s + file.errorString()).toStdString());
}

// Needs "old" attached and a transaction open. Each count is read from getChanges() right after
// its statement, because the next write replaces it.
struct Carry {
    BankUpgrade::Result& result;
    SQLite::Database& db;

    // The tables (and views) beside the edition's, with what belongs to them.
    QStringList learnerTables() {
        SQLite::Statement q(db,
                            "SELECT name FROM old.sqlite_master WHERE type='table' AND name NOT "
                            "LIKE 'sqlite_%' ORDER BY name");
        QStringList out;
        while (q.executeStep())
            if (!kEditionTables.contains(text(q, 0).toUpper())) out.append(text(q, 0));
        return out;
    }

    // Copies progress for words that both banks have. The WHERE clause limits the update to words
    // with a nonzero progress column; without it, a word new in this edition would find no old row
    // and have its columns set to NULL. A word with LEARNT 1 and zeros elsewhere is carried, while
    // one with all zeros keeps the packaged row.
    void progress(const QStringList& columns) {
        if (columns.isEmpty()) return;
        QStringList touched;
        for (const QString& c : columns) touched.append(quoted(c) + u"<>0"_s);
        db.exec(sql(u"UPDATE main.WORD SET ("_s + joined(columns) + u") = (SELECT "_s +
                    joined(columns, u"o."_s) +
                    u" FROM old.WORD o WHERE o.WORD = WORD.WORD) WHERE WORD IN (SELECT WORD "
                    u"FROM old.WORD WHERE "_s +
                    touched.join(u" OR "_s) + u')'));
        result.wordsCarried = db.getChanges();
    }

    // A word the new edition drops stays when the learner touched it: progress in WORD or a row
    // in a table of the learner's that names it.
    void droppedWords(const QStringList& progressColumns, const QStringList& wordColumns,
                      const QStringList& tables) {
        QStringList touched;
        for (const QString& c : progressColumns) touched.append(u"o."_s + quoted(c) + u"<>0"_s);
        // A word can have zeros in all its progress columns and still have, say, a row in REVIEW.
        // Any learner's table with a WORD column therefore counts as a reason to keep the word.
        for (const QString& t : tables)
            if (columnsOf(db, u"old"_s, t).contains(u"WORD"_s, Qt::CaseInsensitive))
                touched.append(u"o.WORD IN (SELECT WORD FROM old."_s + quoted(t) + u')');
        // With no conditions the SQL would end in an empty pair of parentheses, which does not
        // parse.
        if (touched.isEmpty()) return;
        db.exec(sql(u"INSERT INTO main.WORD ("_s + joined(wordColumns) + u") SELECT "_s +
                    joined(wordColumns, u"o."_s) +
                    u" FROM old.WORD o WHERE o.WORD NOT IN (SELECT WORD FROM main.WORD) AND ("_s +
                    touched.join(u" OR "_s) + u')'));
        result.droppedKept = db.getChanges();
    }

    // A table the packaged bank lacks is created from its old declaration, so its keys and
    // defaults stay the same. An unqualified CREATE TABLE goes to main. Where both banks have the
    // table, only the shared columns are copied, and a key conflict throws and fails the whole
    // upgrade.
    void table(const QString& name) {
        if (!hasTable(db, u"main"_s, name)) {
            SQLite::Statement create(
                db, "SELECT sql FROM old.sqlite_master WHERE type='table' AND name=?");
            create.bind(1, name.toStdString());
            if (create.executeStep()) db.exec(create.getColumn(0).getString());
        }
        const QStringList columns =
            common(columnsOf(db, u"old"_s, name), columnsOf(db, u"main"_s, name));
        db.exec(sql(u"INSERT INTO main."_s + quoted(name) + u" ("_s + joined(columns) +
                    u") SELECT "_s + joined(columns) + u" FROM old."_s + quoted(name)));
        result.otherRows += db.getChanges();
        result.tables.append(name);
    }

    // Indexes, triggers and views of the learner's tables, once the tables are there.
    void schemaObjects(const QStringList& tables) {
        SQLite::Statement q(db,
                            "SELECT name, tbl_name, sql FROM old.sqlite_master WHERE type IN "
                            "('index', 'trigger', 'view') AND sql IS NOT NULL ORDER BY rowid");
        std::vector<std::string> statements;
        while (q.executeStep()) {
            // For an index or trigger, tbl_name is the table it belongs to. A view has its own
            // name there, so equal names let views through.
            const bool ours = tables.contains(text(q, 1)) || text(q, 0) == text(q, 1);
            SQLite::Statement exists(db, "SELECT count(*) FROM main.sqlite_master WHERE name=?");
            exists.bind(1, q.getColumn(0).getString());
            if (ours && exists.executeStep() && exists.getColumn(0).getInt() == 0 &&
                !kEditionTables.contains(text(q, 1).toUpper()))
                statements.push_back(q.getColumn(2).getString());
        }
        // Run after the reading loop, so the schema does not change under the open query. The rows
        // are already copied by then, so no trigger created here fires for them.
        for (const std::string& s : statements) db.exec(s);
    }

    // The packaged lists are replaced, not merged: WORD.LIST holds list ids, and these must keep
    // pointing at the same lists.
    void lists() {
        const QStringList columns =
            common(columnsOf(db, u"old"_s, u"LIST"_s), columnsOf(db, u"main"_s, u"LIST"_s));
        db.exec("DELETE FROM main.LIST");
        db.exec(sql(u"INSERT INTO main.LIST ("_s + joined(columns) + u") SELECT "_s +
                    joined(columns) + u" FROM old.LIST"_s));
        result.lists = db.getChanges();
        // Copying the rows alone would forget deleted ids. If lists 1 and 2 remain and list 5 was
        // deleted, the rows give 3 as the next id, while the old sequence value 5 gives 6. The
        // other AUTOINCREMENT tables keep their sequences the same way.
        if (hasTable(db, u"old"_s, u"sqlite_sequence"_s) &&
            hasTable(db, u"main"_s, u"sqlite_sequence"_s)) {
            // sqlite_sequence has no unique key, so the rows already there must go first or a
            // table would have two.
            db.exec(
                "DELETE FROM main.sqlite_sequence WHERE name IN (SELECT name FROM "
                "old.sqlite_sequence)");
            db.exec(
                "INSERT INTO main.sqlite_sequence (name, seq) SELECT name, seq FROM "
                "old.sqlite_sequence");
        }
        // The version is only ever raised. It tells which tables a bank has, so an old bank at 4
        // moved into a packaged one at 1 must end at 4.
        const int oldVersion = db.execAndGet("PRAGMA old.user_version").getInt();
        if (oldVersion > db.execAndGet("PRAGMA main.user_version").getInt())
            db.exec("PRAGMA main.user_version = " + std::to_string(oldVersion));
    }
};

}  // namespace

// Both entries have the same word count, so only the fingerprint tells them apart.
const std::vector<BankUpgrade::KnownEdition>& BankUpgrade::knownEditions() {
    static const std::vector<KnownEdition> editions = {
        {1, 12000, u"1f72e2d51b407a84027f1922a82648a0fedface0"_s},
        {2, 12000, u"46b8e0d7302e58c55583508c1a1e3478390e5c55"_s},
    };
    return editions;
}

QString BankUpgrade::fingerprint(SQLite::Database& db) {
    // BINARY collation orders by the bytes of the UTF-8 text.
    SQLite::Statement q(db, "SELECT WORD FROM WORD ORDER BY WORD COLLATE BINARY");
    QCryptographicHash hash(QCryptographicHash::Sha1);
    bool first = true;
    while (q.executeStep()) {
        // The separator goes between words and not after the last, so "ab", "c" and "a", "bc" hash
        // differently. A change here would stop the stored fingerprints from matching.
        if (!first) hash.addData("\n");
        first = false;
        const std::string word = q.getColumn(0).getString();
        hash.addData(QByteArrayView(word.data(), static_cast<qsizetype>(word.size())));
    }
    return QString::fromLatin1(hash.result().toHex());
}

int BankUpgrade::editionOf(SQLite::Database& db, const std::vector<KnownEdition>& known) {
    // An edition record settles the matter: when the table is empty, max() gives NULL and the
    // result is 0, without trying the word list.
    if (hasTable(db, u"main"_s, u"BANK_EDITION"_s)) {
        SQLite::Statement q(db, "SELECT max(EDITION) FROM BANK_EDITION");
        return q.executeStep() && !q.getColumn(0).isNull() ? q.getColumn(0).getInt() : 0;
    }
    const int words = db.execAndGet("SELECT count(*) FROM WORD").getInt();
    QString print;
    // The count is a cheap filter. The hash is computed only for a matching count, and once at
    // most, however many editions share it.
    for (const KnownEdition& e : known) {
        if (e.words != words) continue;
        if (print.isEmpty()) print = fingerprint(db);
        if (print == e.fingerprint) return e.edition;
    }
    return 0;
}

BankUpgrade::Result BankUpgrade::upgrade(const QString& path, int shippedEdition,
                                         const std::function<QByteArray()>& seed,
                                         const std::function<void(int)>& step,
                                         const std::vector<KnownEdition>& known) {
    Result result;
    const auto at = [&](int n) {
        if (step) step(n);
    };
    const QDir dir = QFileInfo(path).dir();
    const QString part = path + u".upgrade.part"_s;
    try {
        {
            // The inner scope closes this connection before any file is written or copied.
            SQLite::Database installed(path.toStdString(), SQLite::OPEN_READWRITE);
            result.from = editionOf(installed, known);
        }
        result.to = shippedEdition;
        if (result.from == 0) {
            result.outcome = Result::Outcome::NotAnEdition;
            return result;
        }
        // The outcome is still the default UpToDate here, and seed() has not been called.
        if (result.from >= shippedEdition) return result;

        writeSynced(part, seed());
        at(1);
        // The copy aside: the old bank as it was, under a name of its own.
        const QString aside = freeName(
            dir, QFileInfo(path).fileName() + u".edition-"_s + QString::number(result.from));
        // QFile::copy does not overwrite, so a partial copy from an interrupted run would make it
        // fail.
        QFile::remove(dir.filePath(aside + u".part"_s));
        if (!QFile::copy(path, dir.filePath(aside + u".part"_s)) ||
            !syncPath(dir.filePath(aside + u".part"_s), false) ||
            !QFile::rename(dir.filePath(aside + u".part"_s), dir.filePath(aside)))
            throw std::runtime_error("cannot copy the bank aside as " + aside.toStdString());
        syncPath(dir.path(), true);
        // From here on the copy stays on disk even if a later step fails, and the result names it.
        result.copyAside = aside;
        at(2);
        {
            SQLite::Database db(part.toStdString(), SQLite::OPEN_READWRITE);
            SQLite::Statement attach(db, "ATTACH DATABASE ? AS old");
            attach.bind(1, path.toStdString());
            attach.exec();
            {
                SQLite::Transaction tx(db);
                Carry carry{result, db};
                const QStringList oldWord = columnsOf(db, u"old"_s, u"WORD"_s);
                // Only columns both banks have can be copied; a column new in the packaged WORD
                // keeps its own value or default.
                const QStringList wordColumns =
                    common(oldWord, columnsOf(db, u"main"_s, u"WORD"_s));
                QStringList progressColumns;
                for (const QString& c : wordColumns)
                    if (!kEditionColumns.contains(c.toUpper())) progressColumns.append(c);
                const QStringList tables = carry.learnerTables();
                // Progress goes before dropped words. The other way round, the words just added
                // would be updated again and counted in wordsCarried too.
                carry.progress(progressColumns);
                carry.droppedWords(progressColumns, wordColumns, tables);
                at(3);
                for (const QString& t : tables) carry.table(t);
                carry.schemaObjects(tables);
                at(4);
                carry.lists();
                at(5);
                tx.commit();
            }
            // Comes after the transaction's block, since SQLite will not detach a database that a
            // transaction is still using.
            db.exec("DETACH DATABASE old");
        }
        at(6);
        // The contents must be on disk before the rename; otherwise a power loss could leave the
        // bank's name on an incomplete file.
        if (!syncPath(part, false)) throw std::runtime_error("cannot sync the upgraded bank");
        at(7);
        // The installed bank's journal would be taken for the new file's.
        if (QFile::exists(path + u"-journal"_s))
            throw std::runtime_error("the installed bank has an unfinished write");
        // std::rename replaces the existing bank in one step, where QFile::rename would refuse
        // because the target exists.
        if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) !=
            0)
            throw std::runtime_error("cannot move the upgraded bank into place");
        syncPath(dir.path(), true);
        at(8);
        result.outcome = Result::Outcome::Upgraded;
    } catch (const std::exception& e) {
        // Unwinding has already rolled back an open transaction and closed the databases. The
        // installed bank still has its name if the failure came before the rename.
        QFile::remove(part);
        result.outcome = Result::Outcome::Failed;
        result.error = QString::fromUtf8(e.what());
    }
    return result;
}
