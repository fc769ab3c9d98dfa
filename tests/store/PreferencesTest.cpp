// Stored preferences are read through one place that keeps each in its valid range and logs what
// it corrected; a preference that cannot be written says so, and what is read afterwards is what
// the file holds.
#include <cmath>

#include <QDir>
#include <QFile>
#include <QSettings>

#include "StoreFixture.h"
#include "platform/Prefs.h"
#include "store/StoredPreferences.h"
#include "support/LogCapture.h"
#include "support/ReadOnlyFile.h"

using namespace Qt::StringLiterals;

namespace {

// The tests write and read this path directly, so it has to be the file that the store itself uses
// for the folder `dir`.
QString prefsPath(const QTemporaryDir& dir) { return dir.filePath(u"prefs.ini"_s); }

// A prefs.ini holding `key` as the text `stored`, exactly as someone might have left it.
void writeRaw(const QTemporaryDir& dir, const QString& key, const QString& stored) {
    // ASSERT_TRUE needs a function that returns void, and a failure leaves this helper without
    // ending the test that called it.
    QFile file(prefsPath(dir));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // QSettings reads the [General] section as keys without a group, so SPEED=0.6 written here is
    // found under plain "SPEED". Truncating on open leaves this key as the file's single entry.
    file.write((u"[General]\n"_s + key + u"="_s + stored + u"\n"_s).toUtf8());
}

// One stored text and what reading it must give. The result is a double for each preference so
// that one comparison serves them: a count of 7 is 7.0 and a shown button is 1.
struct StoredValue {
    const char* name;
    QString key;
    QString stored;   // "" for absent
    double expected;  // the value read
    bool corrected;   // whether the read logs a correction
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failures, in place of the struct's raw bytes.
void PrintTo(const StoredValue& c, std::ostream* os) { *os << c.name; }

class StoredPreference : public StoreTest, public ::testing::WithParamInterface<StoredValue> {};

TEST_P(StoredPreference, IsReadInItsValidRangeAndACorrectionIsLogged) {
    const StoredValue& c = GetParam();
    // An empty text writes no file here, so the "Absent" cases read a key that does not exist
    // rather than a key with an empty value.
    if (!c.stored.isEmpty()) writeRaw(dir, c.key, c.stored);
    openStore(standardBank());
    LogCapture log;
    const StoredPreferences prefs(scene->prefs());
    double read = 0;
    // The key picks the getter. The last branch takes whatever key is left, so a case for a new
    // preference needs its own branch above it, or it would be read as the capture button.
    if (c.key == StoredPreferences::speedKey) {
        read = store->getSpeed();
        EXPECT_TRUE(std::isfinite(read));
        // With float literals as bounds, a speed held as 0.1f still equals the lower bound once
        // both are widened to double.
        EXPECT_GE(read, 0.1f);
        EXPECT_LE(read, 1.0f);
    } else if (c.key == StoredPreferences::dailyKey) {
        read = store->getDailyCount();
        // -1 stands for "not chosen" and lies outside the range 1 to 20 on purpose; 0 is not a
        // valid result.
        EXPECT_TRUE(read == -1 || (read >= 1 && read <= 20)) << read;
    } else if (c.key == StoredPreferences::budgetKey) {
        read = store->getDailyBudget();
    } else if (c.key == StoredPreferences::retentionKey) {
        read = store->getRetention();
        EXPECT_GE(read, 0.80);
        EXPECT_LE(read, 0.97);
    } else {
        read = prefs.captureButtonShown() ? 1 : 0;
    }
    // The tolerance absorbs float rounding: 0.4f widened to double is about 0.400000006, which is
    // not equal to 0.4.
    EXPECT_NEAR(read, c.expected, 1e-6);
    // The note quotes the text as stored, not the corrected value: 7.5 for the speed must appear
    // as holds "7.5", although 1.0 is what is read.
    const QString note = u"The preference %1 holds \"%2\""_s.arg(c.key, c.stored);
    EXPECT_EQ(log.contains(note), c.corrected) << log.lines().join(u'\n').toStdString();
    // Logged once, however often it is read.
    for (int i = 0; i < 3; ++i) {
        store->getSpeed();
        store->getDailyCount();
        store->getRetention();
        prefs.captureButtonShown();
    }
    EXPECT_EQ(log.count(note), c.corrected ? 1 : 0);
}

// Numbers out of range go to the nearest bound: speed 7.5 becomes 1.0 and -5 becomes 0.1. Text,
// NaN and the infinities have no nearest bound and give the default, 0.4 for the speed. The daily
// count differs below its range: 0 and -5 mean "not chosen", so they give -1, not 1. A count too
// large for an int must still end at 20 and not wrap round. The budget moves to a permitted step:
// 7 becomes 5 and 40 becomes 45.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredPreference,
    ::testing::Values(StoredValue{"SpeedAbsent", u"SPEED"_s, u""_s, 0.4, false},
                      StoredValue{"SpeedInRange", u"SPEED"_s, u"0.75"_s, 0.75, false},
                      StoredValue{"SpeedAtTheBounds", u"SPEED"_s, u"0.1"_s, 0.1, false},
                      StoredValue{"SpeedOne", u"SPEED"_s, u"1"_s, 1.0, false},
                      StoredValue{"SpeedNaN", u"SPEED"_s, u"nan"_s, 0.4, true},
                      StoredValue{"SpeedInfinite", u"SPEED"_s, u"inf"_s, 0.4, true},
                      StoredValue{"SpeedMinusInfinite", u"SPEED"_s, u"-inf"_s, 0.4, true},
                      StoredValue{"SpeedHuge", u"SPEED"_s, u"1e308"_s, 1.0, true},
                      StoredValue{"SpeedTooFast", u"SPEED"_s, u"7.5"_s, 1.0, true},
                      StoredValue{"SpeedTooSlow", u"SPEED"_s, u"0.01"_s, 0.1, true},
                      StoredValue{"SpeedNegative", u"SPEED"_s, u"-5"_s, 0.1, true},
                      StoredValue{"SpeedText", u"SPEED"_s, u"fast"_s, 0.4, true},
                      StoredValue{"DailyAbsent", u"DAILY"_s, u""_s, -1, false},
                      StoredValue{"DailyNotChosen", u"DAILY"_s, u"-1"_s, -1, false},
                      StoredValue{"DailyInRange", u"DAILY"_s, u"7"_s, 7, false},
                      StoredValue{"DailyMost", u"DAILY"_s, u"20"_s, 20, false},
                      StoredValue{"DailyTwentyThousand", u"DAILY"_s, u"20000"_s, 20, true},
                      StoredValue{"DailyBeyondAnInt", u"DAILY"_s, u"99999999999999"_s, 20, true},
                      StoredValue{"DailyMinusFive", u"DAILY"_s, u"-5"_s, -1, true},
                      StoredValue{"DailyZero", u"DAILY"_s, u"0"_s, -1, true},
                      StoredValue{"DailyFraction", u"DAILY"_s, u"3.5"_s, -1, true},
                      StoredValue{"DailyText", u"DAILY"_s, u"many"_s, -1, true},
                      StoredValue{"BudgetAbsent", u"BUDGET"_s, u""_s, 0, false},
                      StoredValue{"BudgetOff", u"BUDGET"_s, u"0"_s, 0, false},
                      StoredValue{"BudgetFifteen", u"BUDGET"_s, u"15"_s, 15, false},
                      StoredValue{"BudgetSevenIsFive", u"BUDGET"_s, u"7"_s, 5, true},
                      StoredValue{"BudgetFortyIsFortyFive", u"BUDGET"_s, u"40"_s, 45, true},
                      StoredValue{"BudgetHuge", u"BUDGET"_s, u"99999999999999"_s, 60, true},
                      StoredValue{"BudgetNegative", u"BUDGET"_s, u"-3"_s, 0, true},
                      StoredValue{"BudgetText", u"BUDGET"_s, u"lots"_s, 0, true},
                      StoredValue{"CaptureAbsent", u"CAPTURE_BUTTON"_s, u""_s, 1, false},
                      StoredValue{"CaptureOff", u"CAPTURE_BUTTON"_s, u"0"_s, 0, false},
                      StoredValue{"CaptureOn", u"CAPTURE_BUTTON"_s, u"1"_s, 1, false},
                      StoredValue{"CaptureText", u"CAPTURE_BUTTON"_s, u"maybe"_s, 1, true},
                      StoredValue{"RetentionAbsent", u"RETENTION"_s, u""_s, 0.90, false},
                      StoredValue{"RetentionInRange", u"RETENTION"_s, u"0.95"_s, 0.95, false},
                      StoredValue{"RetentionNaN", u"RETENTION"_s, u"nan"_s, 0.90, true},
                      StoredValue{"RetentionTooLow", u"RETENTION"_s, u"0.5"_s, 0.80, true},
                      StoredValue{"RetentionTooHigh", u"RETENTION"_s, u"1e308"_s, 0.97, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, WritesKeepToTheSameRules) {
    openStore(standardBank());
    EXPECT_TRUE(store->setSpeed(5.0f));
    EXPECT_FLOAT_EQ(store->getSpeed(), 1.0f);
    // The setter returns true although NaN is replaced by the default: the result tells whether
    // the write worked, not whether the value was kept.
    EXPECT_TRUE(store->setSpeed(std::nanf("")));
    EXPECT_FLOAT_EQ(store->getSpeed(), 0.4f);
    EXPECT_TRUE(store->setDailyCount(500));
    EXPECT_EQ(store->getDailyCount(), 20);
    EXPECT_TRUE(store->setDailyCount(0));
    EXPECT_EQ(store->getDailyCount(), -1);
    // The key is read here without the store's getter, which would turn a stored 0 into -1 as
    // well. Finding -1 shows that the corrected value is what was written.
    QSettings written(prefsPath(dir), QSettings::IniFormat);
    EXPECT_EQ(written.value(u"DAILY"_s).toInt(), -1);
}

// What takes the place of a writable prefs.ini.
enum class Unwritable { ReadOnlyFile, FolderInItsPlace };

class UnwritablePrefs : public StoreTest, public ::testing::WithParamInterface<Unwritable> {};

TEST_P(UnwritablePrefs, AWriteSaysItFailedAndTheStoredValueIsWhatIsRead) {
    // Declared outside the branch so that the file stays read-only through the reopening below; it
    // is destroyed before the fixture is torn down.
    std::unique_ptr<ReadOnlyFile> readOnly;
    if (GetParam() == Unwritable::ReadOnlyFile) {
        writeRaw(dir, u"SPEED"_s, u"0.6"_s);
        readOnly = std::make_unique<ReadOnlyFile>(prefsPath(dir));
        if (!readOnly->active()) GTEST_SKIP() << "cannot make a file read-only here";
    } else {
        // A folder at this path cannot be opened as a file, so there is no stored value and
        // writing has to fail.
        ASSERT_TRUE(QDir().mkpath(prefsPath(dir)));
    }
    openStore(standardBank());
    // This is 0.6 in the read-only case and the default 0.4 in the folder case, so the checks
    // below compare with it instead of a fixed number.
    const float before = store->getSpeed();
    LogCapture log;
    EXPECT_FALSE(store->setSpeed(0.9f));
    // The refused 0.9 must not linger in memory, or the getter would report a speed that the file
    // does not hold.
    EXPECT_FLOAT_EQ(store->getSpeed(), before);
    EXPECT_FALSE(store->setDailyCount(5));
    EXPECT_EQ(store->getDailyCount(), -1);
    EXPECT_TRUE(log.contains(u"Cannot write the preference SPEED"_s));
    // Nothing unwritten is read back later either.
    closeStore();
    openStoreOnFolder();
    EXPECT_FLOAT_EQ(store->getSpeed(), before);
    EXPECT_EQ(store->getDailyCount(), -1);
}

TEST_F(StoreTest, APrefsFileWritableAgainTakesWritesAgain) {
    writeRaw(dir, u"SPEED"_s, u"0.6"_s);
    openStore(standardBank());
    {
        // The inner scope matters: leaving it destroys `readOnly`, and the writes after it count
        // on the file being writable again.
        ReadOnlyFile readOnly(prefsPath(dir));
        if (!readOnly.active()) GTEST_SKIP() << "cannot make a file read-only here";
        EXPECT_FALSE(store->setSpeed(0.9f));
    }
    // An earlier failure must not stop later writes. Reopening the store then shows that 0.8 and 4
    // reached the file and did not just stay in memory.
    EXPECT_TRUE(store->setSpeed(0.8f));
    EXPECT_FLOAT_EQ(store->getSpeed(), 0.8f);
    EXPECT_TRUE(store->setDailyCount(4));
    closeStore();
    openStoreOnFolder();
    EXPECT_FLOAT_EQ(store->getSpeed(), 0.8f);
    EXPECT_EQ(store->getDailyCount(), 4);
}

INSTANTIATE_TEST_SUITE_P(Files, UnwritablePrefs,
                         ::testing::Values(Unwritable::ReadOnlyFile, Unwritable::FolderInItsPlace),
                         [](const auto& info) {
                             // A third Unwritable value would also be named FolderInItsPlace here,
                             // and GoogleTest rejects duplicate case names, so extend this choice
                             // together with the enum.
                             return info.param == Unwritable::ReadOnlyFile ? "ReadOnlyFile"
                                                                           : "FolderInItsPlace";
                         });

}  // namespace
