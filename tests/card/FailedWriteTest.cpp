// A card action whose write the store refuses (a read-only bank, or another process holding
// the bank past the action's budget) is not shown as done: the record gets back what it had,
// the card shows the old state and the user reads that the change was not saved.
#include <memory>

#include <QTest>

#include "CardFixture.h"
#include "card/Word_ListItemScript.h"
#include "shell/MessageScript.h"
#include "shell/WriteRule.h"
#include "support/BankLock.h"
#include "support/ReadOnlyFile.h"

using namespace Qt::StringLiterals;

namespace {

// What keeps the store from writing, set up once the card shows the word.
enum class Fault { ReadOnlyBank, LockedBank };

// One card action on "fruit" (filed in Kitchen, not scheduled, not learnt). `prepare` runs
// before the fault sets in (the chooser must be read first).
struct ActionCase {
    const char* name;
    std::function<void(WordScript&)> prepare;
    std::function<void(WordScript&)> act;
};

struct FailedWriteCase {
    ActionCase action;
    Fault fault;
};

void PrintTo(const FailedWriteCase& c, std::ostream* os) { *os << c.action.name; }

const ActionCase kActions[] = {
    {"MarkLearnt", {}, [](WordScript& c) { QTest::mouseClick(c.mark_learn, Qt::LeftButton); }},
    {"ScheduleToday", {}, [](WordScript& c) { QTest::mouseClick(c.add_cal, Qt::LeftButton); }},
    {"TakeOffList", {}, [](WordScript& c) { QTest::mouseClick(c.add_list, Qt::LeftButton); }},
    {"FileInAnotherList",
     [](WordScript& c) {
         QTest::mouseClick(c.add_list, Qt::LeftButton);  // takes it off Kitchen
         QTest::mouseClick(c.add_list, Qt::LeftButton);  // opens the chooser
     },
     [](WordScript& c) {
         QWidget* travel = c.list_content->rows().value(1);
         ASSERT_TRUE(travel);
         auto* row = travel->findChild<Word_ListItemScript*>();
         ASSERT_TRUE(row);
         QTest::mouseClick(row->button(), Qt::LeftButton);
     }},
};

class CardFailedWrite : public CardFixture,
                        public ::testing::WithParamInterface<FailedWriteCase> {};

TEST_P(CardFailedWrite, RestoresTheRecordRedrawsAndSaysSo) {
    build(fruitBank());
    open(u"fruit"_s);
    const ActionCase& action = GetParam().action;
    if (action.prepare) action.prepare(*card);
    const Word before = *card->currentWord();
    const StoredWord storedBefore = stored(u"fruit"_s);

    std::unique_ptr<ReadOnlyFile> readOnly;
    std::unique_ptr<BankLock> lock;
    if (GetParam().fault == Fault::ReadOnlyBank) {
        readOnly = std::make_unique<ReadOnlyFile>(dbPath());
        if (!readOnly->active()) GTEST_SKIP() << "cannot make the bank read-only here";
    } else {
        store->actionBudgetMs = 100;
        lock = std::make_unique<BankLock>(dbPath());
    }
    action.act(*card);
    lock.reset();
    readOnly.reset();

    const Word& after = *card->currentWord();
    EXPECT_EQ(std::tie(after.LEARNT, after.LIST, after.WYEAR, after.WMONTH, after.WDAY),
              std::tie(before.LEARNT, before.LIST, before.WYEAR, before.WMONTH, before.WDAY));
    EXPECT_EQ(card->history().value(card->currentIndex()), card->currentWord());
    const StoredWord row = stored(u"fruit"_s);
    EXPECT_EQ(std::tie(row.learnt, row.list, row.year),
              std::tie(storedBefore.learnt, storedBefore.list, storedBefore.year));
    EXPECT_TRUE(messageShown(WriteRule::failedText(), MessageScript::errorColor));
    // The card shows the record as it is.
    EXPECT_EQ(shown(card->status_tick), after.LEARNT == 1);
    EXPECT_EQ(shown(card->status_cal), after.WYEAR != 0);
    EXPECT_EQ(card->cal_image->picture(), after.WYEAR != 0 ? card->cal_minus : card->cal_add);
    EXPECT_EQ(card->list_image->picture(), after.LIST != 0 ? card->list_minus : card->list_add);
    EXPECT_EQ(card->tick_image->picture(), after.LEARNT == 1 ? card->tick_no : card->tick_yes);
    EXPECT_FALSE(shown(card->word_list));
}

std::vector<FailedWriteCase> cases() {
    std::vector<FailedWriteCase> all;
    for (Fault fault : {Fault::ReadOnlyBank, Fault::LockedBank})
        for (const ActionCase& action : kActions) all.push_back({action, fault});
    return all;
}

INSTANTIATE_TEST_SUITE_P(
    Actions, CardFailedWrite, ::testing::ValuesIn(cases()), [](const auto& info) {
        return std::string(info.param.fault == Fault::ReadOnlyBank ? "ReadOnly" : "Locked") +
               info.param.action.name;
    });

// Once the fault is gone the same tap saves.
TEST_F(CardFixture, AfterAFailedTapTheNextOneSaves) {
    build(fruitBank());
    open(u"apple"_s);
    store->actionBudgetMs = 100;
    {
        BankLock lock(dbPath());
        QTest::mouseClick(card->mark_learn, Qt::LeftButton);
    }
    EXPECT_EQ(card->currentWord()->LEARNT, 0);
    QCoreApplication::processEvents();  // the next user action
    QTest::mouseClick(card->mark_learn, Qt::LeftButton);
    EXPECT_EQ(card->currentWord()->LEARNT, 1);
    EXPECT_EQ(stored(u"apple"_s).learnt, 1);
    EXPECT_TRUE(shown(card->status_tick));
}

}  // namespace
