/*
 * Drives the calendar through its buttons, cells and keys and compares what it shows: the cells of
 * the month, the title, the selected date, the highlighted day and the day's word list, which have
 * to change together. Each test must open the calendar on a word bank first, because the fixture's
 * pointer to it is null until then. Expected dates are counted from the fixture's fixed day, 30
 * December 2026. The later tests switch between the month and overdue views and resize the window
 * to see how grid and list are laid out.
 */
#include <QLocale>

#include "CalendarFixture.h"
#include "platform/Stage.h"

using namespace Qt::StringLiterals;

namespace {

struct MonthCase {
    const char* name;
    int steps;  // month steps from December 2026
    const char* title;
    // Also the number of blank cells before day 1: 0 when the month starts on a Sunday, 6 when it
    // starts on a Saturday.
    int offset;  // the cell of day 1
    int days;
};

// GoogleTest finds this by argument lookup, so it must stay in the type's namespace. Without it a
// failing case would be printed as raw bytes.
void PrintTo(const MonthCase& c, std::ostream* os) { *os << c.name; }

// The cases cover the extremes of the grid. February 2026 fills exactly four rows (0 + 28 = 28
// cells), while January 2028 needs 6 + 31 = 37 cells and so reaches a sixth row, as five hold only
// 35.
const MonthCase monthCases[] = {
    {"StartsOnSunday", -1, "November,2026", 0, 30},
    {"FourRowFebruaryFromSunday", -10, "February,2026", 0, 28},
    {"ThirtyOneDaysFromSaturday", -4, "August,2026", 6, 31},
    {"SixRowJanuary", 13, "January,2028", 6, 31},
    {"LeapFebruary", 14, "February,2028", 2, 29},
    {"TheMonthOfToday", 0, "December,2026", 2, 31},
};

class MonthGridTest : public CalendarTest, public ::testing::WithParamInterface<MonthCase> {};

TEST_P(MonthGridTest, NumbersTheDaysFromTheWeekdayOfTheFirst) {
    openCalendar(FixtureBank{});
    const MonthCase& c = GetParam();
    stepMonths(c.steps);
    EXPECT_EQ(cal->month->text(), QString::fromLatin1(c.title));
    // The grid keeps six weeks of seven cells whatever the month needs. Fatal, because the loop
    // below indexes all 42.
    ASSERT_EQ(cal->tiles().size(), 42);
    EXPECT_EQ(cal->dateTileContent->rows().size(), 42);
    for (int i = 0; i < 42; ++i) {
        const DateScript* t = cal->tiles().at(i);
        // For December 2026, with offset 2, cell 2 gives day 1 and cell 32 gives day 31. Cell 0
        // gives -1 and cell 33 gives 32, both outside the month and therefore blank.
        const int day = i - c.offset + 1;
        if (day >= 1 && day <= c.days) {
            EXPECT_EQ(t->day, day) << "cell " << i;
            EXPECT_EQ(t->t1->text(), QString::number(day)) << "cell " << i;
        } else {
            // A blank cell holds -1 as its day, which keeps it from matching when the fixture
            // looks up a cell by day number.
            EXPECT_EQ(t->day, -1) << "cell " << i;
            EXPECT_EQ(t->t1->text(), QString()) << "cell " << i;
            EXPECT_EQ(marker(t), QString()) << "cell " << i;
        }
    }
    // Cells lie seven to a row in creation order, Sunday first.
    const QWidget* first = cal->tiles().at(0)->host();
    const QWidget* eighth = cal->tiles().at(7)->host();
    // The seventh cell is still to the right of the first, and the eighth is back at the first
    // one's left edge, one row down.
    EXPECT_LT(first->x(), cal->tiles().at(6)->host()->x());
    EXPECT_EQ(first->x(), eighth->x());
    EXPECT_LT(first->y(), eighth->y());
}

INSTANTIATE_TEST_SUITE_P(Months, MonthGridTest, ::testing::ValuesIn(monthCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalendarTest, OpensOnTodayWithTheWeekdaysFromSunday) {
    openCalendar(FixtureBank{});
    EXPECT_EQ(cal->selectedDate().date(), QDate(2026, 12, 30));
    EXPECT_EQ(highlightedDays(), QList<int>{30});
    // Day 1 of December 2026 is in cell 2, so day 30 is in cell 2 + 30 - 1 = 31.
    EXPECT_EQ(tileIndex(30), 2 + 30 - 1);
    QStringList weekdays;
    // The labels come in the order of the child lists, so this compares their order there and not
    // their positions on screen.
    for (QLabel* label : cal->host()->findChildren<QLabel*>(u"weekday"_s))
        weekdays.append(label->text());
    EXPECT_EQ(weekdays,
              QStringList({u"Sun"_s, u"Mon"_s, u"Tue"_s, u"Wed"_s, u"Thu"_s, u"Fri"_s, u"Sat"_s}));
}

TEST_F(CalendarTest, ATappedDayIsHighlightedListedAndKeptByMonthSteps) {
    FixtureBank bank;
    // "pear" is stored before "apple" but must be listed after it, so the list can't simply follow
    // the bank. "apple" is learnt and still has to appear, and "lime" is there for the step into
    // January.
    bank.rows = {scheduled(u"pear"_s, 2026, 12, 20), scheduled(u"apple"_s, 2026, 12, 20, 1),
                 scheduled(u"fig"_s, 2026, 12, 30), scheduled(u"lime"_s, 2027, 1, 20)};
    openCalendar(bank);
    EXPECT_EQ(words(cal->dayRows()), QStringList{u"fig"_s});

    tapDay(20);
    // A tapped day is selected at midnight.
    EXPECT_EQ(cal->selectedDate(), QDateTime(QDate(2026, 12, 20), QTime(0, 0)));
    EXPECT_EQ(highlightedDays(), QList<int>{20});
    EXPECT_EQ(words(cal->dayRows()), QStringList({u"apple"_s, u"pear"_s}));
    for (const Cal_WordItemScript* row : cal->dayRows()) EXPECT_EQ(row->date->text(), u"Dec\n20"_s);

    // The step keeps day 20 and must load the words of the new date: 20 January has only "lime".
    stepMonths(1);
    EXPECT_EQ(cal->month->text(), u"January,2027"_s);
    EXPECT_EQ(highlightedDays(), QList<int>{20});
    EXPECT_EQ(words(cal->dayRows()), QStringList{u"lime"_s});

    click(cal->today_button);
    // The Today button restores the clock's full date and time, 10:00 included, unlike a tapped
    // day, which is set to midnight.
    EXPECT_EQ(cal->selectedDate(), fixedNow);
    EXPECT_EQ(cal->month->text(), u"December,2026"_s);
    EXPECT_EQ(highlightedDays(), QList<int>{30});
}

struct StepCase {
    const char* name;
    // Leads to the month in which the day is tapped; the step under test comes after that.
    int stepsBefore;  // from December 2026, before the tap
    int tap;
    int step;
    QDate selected;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

// A day the new month lacks becomes its last one: 31 January 2027 steps to 28 February, and 31
// March 2028, fifteen months on, steps back to 29 February because 2028 is a leap year. Day 15
// exists in each month and stays as it is across the turn of the year.
const StepCase stepCases[] = {
    {"January31ToFebruary", 1, 31, 1, QDate(2027, 2, 28)},
    {"March31BackToFebruary", 3, 31, -1, QDate(2027, 2, 28)},
    {"March31BackToLeapFebruary", 15, 31, -1, QDate(2028, 2, 29)},
    {"May31ToJune", 5, 31, 1, QDate(2027, 6, 30)},
    {"DecemberToJanuaryOfTheNextYear", 0, 15, 1, QDate(2027, 1, 15)},
    {"JanuaryBackToDecemberOfTheYearBefore", 1, 15, -1, QDate(2026, 12, 15)},
};

class MonthStepTest : public CalendarTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(MonthStepTest, KeepsTheDayOrTakesTheLastOneOfAShorterMonth) {
    openCalendar(FixtureBank{});
    const StepCase& c = GetParam();
    // These steps can shorten the day themselves: the 30th selected at opening becomes the 28th on
    // the way through February. The tap must come after them to set the day the case is about.
    stepMonths(c.stepsBefore);
    tapDay(c.tap);
    stepMonths(c.step);
    EXPECT_EQ(cal->selectedDate(), QDateTime(c.selected, QTime(0, 0)));
    EXPECT_EQ(highlightedDays(), QList<int>{c.selected.day()});
    EXPECT_EQ(cal->month->text(),
              CalScript::monthName(c.selected.month()) + u',' + QString::number(c.selected.year()));
}

INSTANTIATE_TEST_SUITE_P(Steps, MonthStepTest, ::testing::ValuesIn(stepCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalendarTest, ABlankCellTapChangesNothingButTheView) {
    FixtureBank bank;
    bank.rows = {scheduled(u"pear"_s, 2026, 12, 20)};
    openCalendar(bank);
    tapDay(20);
    // The pointers are kept, not the texts: equal lists afterwards show that the same cells and
    // rows are still there and that nothing was rebuilt.
    const QList<DateScript*> before = cal->tiles();
    const QList<Cal_WordItemScript*> rowsBefore = cal->dayRows();
    // December 2026 starts in cell 2, so cells 0 and 1 are blank.
    ASSERT_EQ(before.at(0)->day, -1);

    click(before.at(0)->button());
    EXPECT_EQ(cal->tiles(), before);
    EXPECT_EQ(cal->dayRows(), rowsBefore);
    EXPECT_EQ(cal->selectedDate(), QDateTime(QDate(2026, 12, 20), QTime(0, 0)));
    EXPECT_EQ(highlightedDays(), QList<int>{20});
    EXPECT_FALSE(cal->isOverdue);

    // From the overdue view it only brings the calendar view's elements back.
    cal->loadOverdue();
    // Cell 41, the last, is blank as well, since it would be day 40. The cell's own click is
    // called instead of pressing its button, because the overdue list lies over the grid in this
    // view.
    before.at(41)->click();
    EXPECT_FALSE(cal->isOverdue);
    EXPECT_FALSE(shown(cal->overdue_scroll));
    EXPECT_TRUE(shown(cal->month_next));
    EXPECT_EQ(cal->tiles(), before);
    EXPECT_EQ(cal->dayRows(), rowsBefore);
}

struct ViewCase {
    const char* name;
    bool overdue;
};

void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

class ViewModeTest : public CalendarTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ViewModeTest, SetsEveryElementOfTheView) {
    openCalendar(FixtureBank{});
    const bool overdue = GetParam().overdue;
    // From the other view, so that every element changes.
    cal->setOverdueMode(!overdue);
    // Read while the other view is set: the month's title when the case is Overdue, but the word
    // "Overdue" when the case is Calendar.
    const QString titleBefore = cal->month->text();
    cal->setOverdueMode(overdue);
    EXPECT_EQ(cal->isOverdue, overdue);
    EXPECT_EQ(shown(cal->overdue_clear_button), overdue);
    EXPECT_EQ(shown(cal->today_button), !overdue);
    EXPECT_EQ(shown(cal->month_next), !overdue);
    EXPECT_EQ(shown(cal->month_back), !overdue);
    EXPECT_EQ(shown(cal->tab_calendar_select), !overdue);
    EXPECT_EQ(shown(cal->tab_overdue_select), overdue);
    EXPECT_EQ(shown(cal->overdue_scroll), overdue);
    const QColor white(255, 255, 255, 255);
    const QColor grey(220, 220, 220, 255);
    EXPECT_EQ(cal->tab_calendar_image->color(), overdue ? grey : white);
    EXPECT_EQ(cal->tab_overdue_image->color(), overdue ? white : grey);
    // The grid and the day list stay; the overdue list lies over them.
    EXPECT_TRUE(shown(cal->dateTileContent));
    EXPECT_TRUE(shown(cal->cal_content));
    // Going back to the calendar with setOverdueMode alone leaves the title as it was, so in that
    // case "Overdue" is still expected. Writing the month's name is left to the rebuild that the
    // calendar tab starts.
    EXPECT_EQ(cal->month->text(), overdue ? u"Overdue"_s : titleBefore);
}

INSTANTIATE_TEST_SUITE_P(Views, ViewModeTest,
                         ::testing::Values(ViewCase{"Calendar", false}, ViewCase{"Overdue", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalendarTest, TheTabsSwitchTheViewsAndTheCalendarTabRebuildsTheMonth) {
    openCalendar(FixtureBank{});
    click(cal->tab_overdue);
    EXPECT_TRUE(cal->isOverdue);
    EXPECT_EQ(cal->month->text(), u"Overdue"_s);
    // Unlike a bare setOverdueMode(false), the tab also builds the month again, which brings its
    // title back.
    click(cal->tab_calendar);
    EXPECT_FALSE(cal->isOverdue);
    EXPECT_EQ(cal->month->text(), u"December,2026"_s);
    EXPECT_FALSE(shown(cal->overdue_scroll));
}

TEST_F(CalendarTest, NamesFollowTheLocale) {
    EXPECT_EQ(CalScript::monthName(12), u"December"_s);
    EXPECT_EQ(Cal_WordItemScript::monthAbbreviation(9), u"Sep"_s);
    // A default-constructed QLocale is the current default. It is put back before the German name
    // is compared, so later tests in the same process get their own language again. The two
    // English names above rely on that default.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString german = CalScript::monthName(3);
    QLocale::setDefault(before);
    EXPECT_EQ(german, u"März"_s);
}

TEST_F(CalendarTest, KeysMoveTheSelectedDayAndStepMonths) {
    openCalendar(FixtureBank{});
    QWidget* panel = cal->host();
    pressKey(panel, Qt::Key_Right);
    EXPECT_EQ(cal->selectedDate().date(), QDate(2026, 12, 31));
    // From 31 December one more day crosses into January, and the grid has to follow to the new
    // month.
    pressKey(panel, Qt::Key_Right);
    EXPECT_EQ(cal->selectedDate().date(), QDate(2027, 1, 1));
    EXPECT_EQ(cal->month->text(), u"January,2027"_s);
    // Up goes back one week, again across the turn of the year: 1 January less seven days is 25
    // December.
    pressKey(panel, Qt::Key_Up);
    EXPECT_EQ(cal->selectedDate().date(), QDate(2026, 12, 25));
    // Page Up steps one month back and keeps the day, from 25 December to 25 November.
    pressKey(panel, Qt::Key_PageUp);
    EXPECT_EQ(cal->selectedDate().date(), QDate(2026, 11, 25));
    // Home selects today from any month, so the grid returns to December with the 30th
    // highlighted.
    pressKey(panel, Qt::Key_Home);
    EXPECT_EQ(cal->selectedDate().date(), QDate(2026, 12, 30));
    EXPECT_EQ(highlightedDays(), QList<int>{30});
}

}  // namespace

namespace {

struct WidthCase {
    const char* name;
    int width, height;
    bool sideBySide;
};

void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.name; }

class WidthTest : public CalendarTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(WidthTest, SquareTouchSizedCellsStackedOrSideBySide) {
    FixtureBank bank;
    // The word is due today so that the day list has a row; its position is read below through
    // first(), which needs a list that isn't empty.
    bank.rows = {scheduled(u"apple"_s, 2026, 12, 30)};
    openCalendar(bank);
    const WidthCase& c = GetParam();
    window()->resize(c.width, c.height);
    settle();
    const QWidget* cell = tile(30)->host();
    EXPECT_EQ(cell->width(), cell->height());
    // Seven cells of 44 take 308 of the narrowest window's 360, leaving 52 for gaps and margins.
    EXPECT_GE(cell->width(), 44);
    // The grid fits the panel.
    const QRect grid(cal->dateTileContent->mapTo(cal->host(), QPoint(0, 0)),
                     cal->dateTileContent->size());
    EXPECT_TRUE(cal->host()->rect().contains(grid));
    const QWidget* list = cal->dayRows().first()->host();
    // Both the row and the grid are mapped to the panel, because positions relative to different
    // parents can't be compared.
    const QPoint listAt = list->mapTo(cal->host(), QPoint(0, 0));
    if (c.sideBySide) {
        // Beside the grid means past its right edge and starting above its bottom. The second part
        // tells this layout from a list that is merely pushed to the right below the grid.
        EXPECT_GT(listAt.x(), grid.right());
        EXPECT_LT(listAt.y(), grid.bottom());
    } else {
        EXPECT_GT(listAt.y(), grid.bottom());
    }
    // The screen is as wide as the window, up to the stage's wide width.
    EXPECT_EQ(cal->host()->width(), std::min(c.width, app->stage->wideWidth()));
}

// The two narrow windows must stack the list under the grid, and the wide one must put it beside
// the grid.
INSTANTIATE_TEST_SUITE_P(Widths, WidthTest,
                         ::testing::Values(WidthCase{"Narrow360", 360, 640, false},
                                           WidthCase{"Portrait420", 420, 860, false},
                                           WidthCase{"Wide1280", 1280, 860, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
