#include <QFile>

#include "platform/Log.h"
#include "store/BankTables.h"
#include "store/BankUpgrade.h"
#include "store/SingletonScript.h"

// The upgrade of an installed bank of an older shipped edition to the packaged one, at start and
// after a before-reset copy is restored; see BankUpgrade.

using namespace Qt::StringLiterals;

void SingletonScript::upgradeOlderEdition() {
    dbLock.lockForWrite();
    const BankUpgrade::Result result =
        BankUpgrade::upgrade(databasePath(), BankTables::kEdition, [] {
            QFile seed(u":/ENGLISH"_s);
            return seed.open(QIODevice::ReadOnly) ? seed.readAll() : QByteArray();
        });
    dbLock.unlockWrite();
    switch (result.outcome) {
        case BankUpgrade::Result::Outcome::UpToDate:
        case BankUpgrade::Result::Outcome::NotAnEdition:
            return;
        case BankUpgrade::Result::Outcome::Failed:
            // Failed before its edition was known (a lock held, an unreadable file).
            if (result.from == 0) {
                qCWarning(lcStore).noquote()
                    << u"Cannot check the edition of the word database %1: %2; it stays as it "
                       u"was"_s.arg(databasePath(), result.error);
                return;
            }
            qCWarning(lcStore).noquote()
                << u"Cannot upgrade the word database %1 from edition %2 to %3: %4; it stays as "
                   u"it was"_s.arg(databasePath())
                       .arg(result.from)
                       .arg(result.to)
                       .arg(result.error);
            return;
        case BankUpgrade::Result::Outcome::Upgraded: {
            upgradedFrom_ = result.from;
            // The new file gets the indexes every installed bank is given.
            QString why;
            checkInstalledBank(&why);
            qCInfo(lcStore).noquote()
                << u"Upgraded the word database from edition %1 to %2 (the old one copied to "
                   u"%3): progress of %4 words, %5 touched words the new edition drops, %6 "
                   u"lists and %7 rows of %8 other tables carried over"_s.arg(result.from)
                       .arg(result.to)
                       .arg(result.copyAside)
                       .arg(result.wordsCarried)
                       .arg(result.droppedKept)
                       .arg(result.lists)
                       .arg(result.otherRows)
                       .arg(result.tables.size());
            return;
        }
    }
}
