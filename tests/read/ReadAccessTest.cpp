// The Read tab for keyboard and screen reader users: every control named, Tab in reading order
// over what shows and nothing else, the word colours readable.
#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "ReadScreenFixture.h"
#include "platform/Look.h"
#include "shell/HomeScript.h"

using namespace Qt::StringLiterals;

namespace {

double luminance(const QColor& c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double x = luminance(a), y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

class ReadAccess : public ReadScreenFixture {
protected:
    // The controls of the tab that take the keyboard and show, without an accessible name.
    QStringList unnamed() const {
        QStringList out;
        for (QWidget* w : read->host()->findChildren<QWidget*>()) {
            if (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(window())) continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            if (!a || a->text(QAccessible::Name).trimmed().isEmpty())
                out.append(w->objectName() + u'/' +
                           QString::fromUtf8(w->metaObject()->className()));
        }
        return out;
    }
    // The widgets Tab reaches from `from`, in order, until it comes back or leaves the tab.
    QList<QWidget*> tabWalk(QWidget* from) {
        QList<QWidget*> walk;
        from->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 80; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            if (!now || now == from || !read->host()->isAncestorOf(now)) break;
            walk.append(now);
        }
        return walk;
    }
    static const QString story() {
        return u"The Dog Story\n\nThe dog went home. The cat stopped, hoping to meet the "
               u"children; zzyzx."_s;
    }
};

TEST_F(ReadAccess, EveryControlIsNamedBeforeAndAfterAText) {
    openReadTab();
    EXPECT_EQ(unnamed(), QStringList());
    readAndFinish(story());
    EXPECT_EQ(unnamed(), QStringList());
    EXPECT_FALSE(read->coverage_bar->accessibleDescription().isEmpty());
}

TEST_F(ReadAccess, TabGoesInReadingOrderOverWhatShows) {
    openReadTab();
    readAndFinish(story());
    QList<QWidget*> walk = tabWalk(read->paste_button);
    ASSERT_FALSE(walk.isEmpty());
    EXPECT_EQ(walk.first(), read->open_button);
    for (QWidget* w : walk) EXPECT_TRUE(w->isVisibleTo(window())) << w->objectName().toStdString();
    // Above the text in a narrow window: the answers first, the text last.
    EXPECT_EQ(walk.last(), read->text_view);
    ReadGoalPanel& goals = *read->goal_panel;
    EXPECT_LT(walk.indexOf(read->proper_nouns), walk.indexOf(goals.goal_options[0]));
    EXPECT_LT(walk.indexOf(goals.goal_options[0]), walk.indexOf(goals.chips()[0]));
    // The two goals are one choice: Tab reaches the chosen one, the arrow keys the other.
    EXPECT_EQ(walk.indexOf(goals.goal_options[1]), -1);
    goals.goal_options[0]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(goals.goal_options[0], Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), goals.goal_options[1]);
    QTest::keyClick(goals.goal_options[1], Qt::Key_Space);
    EXPECT_EQ(goals.chosenPercent(), 98);
    EXPECT_LT(walk.indexOf(read->goal_panel->chips()[0]),
              walk.indexOf(read->goal_panel->file_button));

    window()->resize(1280, 860);
    settle();
    walk = tabWalk(read->paste_button);
    ASSERT_GE(walk.size(), 2);
    // Beside it in a wide one: the text first.
    EXPECT_EQ(walk[1], read->text_view);
    EXPECT_EQ(walk.last(), read->goal_panel->file_button);
}

TEST_F(ReadAccess, TheWordColoursReadOnTheTextsBackground) {
    openReadTab();
    readAndFinish(story());
    const QColor base = read->text_view->palette().color(QPalette::Base);
    for (const QColor& c :
         {Look::readKnown, Look::readLearning, Look::readNew, Look::readNotInBank})
        EXPECT_GE(contrast(c, base), 4.5)
            << c.name().toStdString() << " on " << base.name().toStdString();
    // Not by colour alone: learning and new words are underlined, each its own way, and words
    // the bank lacks slanted.
    using State = ReadTextCoverage::State;
    const ReadTextView& view = *read->text_view;
    EXPECT_EQ(view.formatOf(State::Learning).underlineStyle(), QTextCharFormat::DotLine);
    EXPECT_EQ(view.formatOf(State::New).underlineStyle(), QTextCharFormat::SingleUnderline);
    EXPECT_TRUE(view.formatOf(State::NotInBank).fontItalic());
}

}  // namespace
