#pragma once

#include <vector>

#include <QString>
#include <SQLiteCpp/SQLiteCpp.h>

#include "store/BankTables.h"

// Gives a fixture bank the tables a bank of the third edition holds beside WORD and LIST: its
// forms, the headwords' ranks (in the order given, 1 first) and the edition record.
struct FormFixture {
    QString form;
    QString word;
    QString pos;
};

inline void addFormTables(const QString& dbPath, const std::vector<FormFixture>& forms,
                          const std::vector<QString>& ranked, int edition = BankTables::kEdition) {
    SQLite::Database db(dbPath.toStdString(), SQLite::OPEN_READWRITE);
    SQLite::Transaction tx(db);
    db.exec(BankTables::kStatements);
    for (const FormFixture& f : forms) {
        SQLite::Statement q(db, "INSERT INTO WORD_FORM (FORM, WORD, POS) VALUES (?, ?, ?)");
        q.bind(1, f.form.toStdString());
        q.bind(2, f.word.toStdString());
        q.bind(3, f.pos.toStdString());
        q.exec();
    }
    for (size_t i = 0; i < ranked.size(); ++i) {
        SQLite::Statement q(db, "INSERT INTO WORD_RANK (WORD, RANK) VALUES (?, ?)");
        q.bind(1, ranked[i].toStdString());
        q.bind(2, static_cast<int>(i) + 1);
        q.exec();
    }
    SQLite::Statement q(db, "INSERT INTO BANK_EDITION (EDITION) VALUES (?)");
    q.bind(1, edition);
    q.exec();
    tx.commit();
}
