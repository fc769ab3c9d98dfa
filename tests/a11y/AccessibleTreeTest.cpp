// What a screen reader hears: every control the user can reach is named, choices say which
// is chosen, calendar days say what they hold and the speech rate reads in its own unit.

#include <QAccessible>
#include <QSlider>

#include "A11yFixture.h"
#include "calendar/CalScript.h"
#include "quiz/Quiz_SettingScript.h"

using namespace Qt::StringLiterals;

namespace {

// A role listed here needs a name even when Tab can't reach it; collectUnnamed adds the widgets of
// other roles that Tab does reach.
bool isControl(QAccessible::Role role) {
    switch (role) {
        case QAccessible::Button:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::PageTab:
        case QAccessible::Slider:
        case QAccessible::SpinBox:
        case QAccessible::ComboBox:
        case QAccessible::EditableText:
        case QAccessible::Link:
        case QAccessible::ButtonMenu:
            return true;
        default:
            return false;
    }
}

// Builds a path such as "outer/inner/object" by walking up the parents and putting each name in
// front. Ancestors without an object name are skipped, while the object itself falls back to its
// class name so that the path is never empty. The object must not be null.
QString describe(const QObject* object) {
    QString path = object->objectName().isEmpty()
                       ? QString::fromLatin1(object->metaObject()->className())
                       : object->objectName();
    for (const QObject* p = object->parent(); p; p = p->parent())
        if (!p->objectName().isEmpty()) path = p->objectName() + u'/' + path;
    return path;
}

// The controls a user can see and reach whose interface has no name.
void collectUnnamed(QAccessibleInterface* node, const Stage* stage, QStringList* unnamed,
                    int depth = 0) {
    // The depth limit ends the walk even if an interface leads back to one of its ancestors; nodes
    // more than 60 levels down are not looked at.
    if (!node || depth > 60) return;
    // An interface whose object is no widget gives null here. It then skips the visibility and
    // cover tests and is judged by its role alone.
    auto* widget = qobject_cast<QWidget*>(node->object());
    // Returning here leaves out the whole subtree, so nothing inside a hidden or covered panel is
    // reported. Visibility is asked relative to the window, which holds even if the window itself
    // isn't on screen.
    if (widget && (!widget->isVisibleTo(widget->window()) || stage->isCovered(widget))) return;
    // Hidden, and disabled (the blank cells of the calendar grid): nothing to reach.
    if (node->state().invisible || node->state().disabled) return;
    // Focus policies are bit sets: StrongFocus and WheelFocus include the Tab bit and count as
    // reachable, ClickFocus doesn't.
    const bool reachable = widget && (widget->focusPolicy() & Qt::TabFocus) != 0;
    // The name is trimmed first, so one made only of spaces counts as missing.
    if ((isControl(node->role()) || reachable) && node->text(QAccessible::Name).trimmed().isEmpty())
        unnamed->append(describe(node->object()) + u" (role "_s +
                        QString::number(static_cast<int>(node->role())) + u')');
    for (int i = 0; i < node->childCount(); ++i)
        collectUnnamed(node->child(i), stage, unnamed, depth + 1);
}

using Screen = Place;

// Each entry pairs a name for the test with the steps that lead from the fixture's starting state
// to the screen. "Home" needs no step because the walk starts there.
const Screen kScreens[] = {
    {"Home", [](A11yTest&) {}},
    // Typed text brings the field's clear button and the suggestions.
    {"HomeWithText", [](A11yTest& a) { a.home->search_text->setText(u"ap"_s); }},
    {"Lists", [](A11yTest& a) { a.click(a.home->listButton); }},
    {"Quiz", [](A11yTest& a) { a.click(a.home->quizButton); }},
    {"Calendar", [](A11yTest& a) { a.click(a.home->calButton); }},
    {"Settings", [](A11yTest& a) { a.click(a.home->settingsButton); }},
    {"Card", [](A11yTest& a) { a.open(u"apple"_s); }},
    {"ListChooser",
     [](A11yTest& a) {
         a.open(u"bread"_s);
         a.click(a.home->wordScript->add_list);
     }},
    {"ListEditPopup",
     [](A11yTest& a) {
         a.click(a.home->listButton);
         a.click(a.home->listScript->add_button);
     }},
    {"QuizFilter",
     [](A11yTest& a) {
         a.click(a.home->quizButton);
         a.click(a.home->quizScript->settings);
     }},
};

class AccessibleTreeTest : public A11yTest, public ::testing::WithParamInterface<Screen> {};

// The walk starts at the window and not at the screen just opened, so controls that stay visible
// beside it are covered too. Unnamed controls are gathered first and reported together, not one
// per run.
TEST_P(AccessibleTreeTest, EveryReachableControlIsNamed) {
    GetParam().go(*this);
    QStringList unnamed;
    collectUnnamed(QAccessible::queryAccessibleInterface(window()), stage(), &unnamed);
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(u"\n"_s).toStdString();
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, AccessibleTreeTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

// The state is a copy taken at the time of the call, so it has to be asked again after each click.
// The object must have an interface, as the result is used without a null test.
QAccessible::State stateOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object)->state();
}

// Both sides of each switch are read: a tab that kept its mark after another was chosen would pass
// if only the new one were looked at.
TEST_F(A11yTest, TabsSayWhichIsChosen) {
    click(home->listButton);
    EXPECT_TRUE(stateOf(home->listButton).checkable);
    EXPECT_TRUE(stateOf(home->listButton).checked);
    EXPECT_FALSE(stateOf(home->homeButton).checked);
    click(home->homeButton);
    EXPECT_TRUE(stateOf(home->homeButton).checked);
    EXPECT_FALSE(stateOf(home->listButton).checked);
}

// The choices that should be off are read as well, since a filter that marked everything as chosen
// would satisfy the first expectation alone.
TEST_F(A11yTest, QuizFilterChoicesSayWhichIsChosen) {
    click(home->quizButton);
    click(home->quizScript->settings);
    Quiz_SettingScript* filter = home->quizScript->quiz_setting_script;
    click(filter->level_2);
    EXPECT_TRUE(stateOf(filter->level_2).checked);
    EXPECT_FALSE(stateOf(filter->level_all).checked);
    EXPECT_FALSE(stateOf(filter->list_button).checked);
    click(filter->list_button);
    EXPECT_TRUE(stateOf(filter->list_button).checked);
}

// contains() compares whole strings. The 31st therefore has to read as the bare date, with no
// count such as "0 due" after it.
TEST_F(A11yTest, CalendarDaysSayWhatTheyHold) {
    click(home->calButton);
    QStringList names;
    for (QWidget* tile : panel(u"CAL"_s)->findChildren<QWidget*>(u"cell_button"_s))
        names << QAccessible::queryAccessibleInterface(tile)->text(QAccessible::Name);
    EXPECT_TRUE(names.contains(u"Wednesday 30 December: 1 due"_s))
        << names.join(u" | "_s).toStdString();
    EXPECT_TRUE(names.contains(u"Thursday 31 December"_s));
}

TEST_F(A11yTest, SpeechRateReadsInItsOwnUnit) {
    open(u"apple"_s);
    QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(card->speed_slider);
    QAccessibleValueInterface* value = slider->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_DOUBLE_EQ(value->minimumValue().toDouble(), 0.10);
    EXPECT_DOUBLE_EQ(value->maximumValue().toDouble(), 1.00);
    // The text keeps two decimals, so "0.4" would fail.
    EXPECT_EQ(slider->text(QAccessible::Value), u"0.40"_s);
    // Writing goes through the interface in the spoken unit and must arrive in the slider's own
    // whole steps: 0.75 becomes 15, which is 0.05 a step.
    value->setCurrentValue(0.75);
    EXPECT_EQ(card->speed_slider->value(), 15);
    EXPECT_FALSE(slider->text(QAccessible::Name).isEmpty());
}

TEST_F(A11yTest, CardActionsAndMeaningAreText) {
    open(u"apple"_s);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(card->mark_learn)->text(QAccessible::Name),
              u"Mark not learnt"_s);
    // The static texts under the card's content are joined into one string, so the expectations
    // don't depend on which label holds the word class and which the meaning.
    QStringList texts;
    for (QWidget* w : card->content->findChildren<QWidget*>()) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(w);
        if (node && node->role() == QAccessible::StaticText) texts << node->text(QAccessible::Name);
    }
    const QString all = texts.join(u' ');
    EXPECT_TRUE(all.contains(u"noun"_s)) << all.toStdString();
    EXPECT_TRUE(all.contains(u"a round fruit"_s, Qt::CaseInsensitive)) << all.toStdString();
}

}  // namespace
