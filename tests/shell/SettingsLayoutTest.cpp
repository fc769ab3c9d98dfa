/*
 * Checks that the settings page fits its window and scrolls as expected. The layout test resizes
 * the window to a narrow width, brings the page into one of two states that add widgets to it, and
 * then compares the page and its widgets with the scroll area's viewport. The wheel test uses a
 * wide, low window instead and sends wheel events to the margins beside the centre column. Both
 * let the layout settle before they measure anything.
 */
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include "promo/Ad_Manager.h"
#include "shell/ShellFixture.h"

using namespace Qt::StringLiterals;

namespace {

enum class SettingsState { AfterReset, CarouselRunning };

struct LayoutCase {
    const char* name;
    int width;
    SettingsState state;
};

class SettingsLayoutTest : public ShellTest, public ::testing::WithParamInterface<LayoutCase> {
protected:
    // Null when the page has no scroll area of that name, so callers assert on it before use.
    QScrollArea* scrollArea() const {
        return panel(u"SETTING"_s)->findChild<QScrollArea*>(u"settings_scroll"_s);
    }
};

// Every shown widget of the page, by its right edge in the scroll area's viewport.
QStringList widgetsPastTheRight(const QScrollArea* scroll) {
    const QWidget* viewport = scroll->viewport();
    QStringList past;
    for (const QWidget* w : scroll->widget()->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(viewport)) continue;
        // The carousel's layers slide in from the right inside their page, which clips them.
        bool inPage = false;
        // Starts at the parent, so the carousel's page itself is still measured and only what lies
        // inside it is left out.
        for (const QWidget* p = w->parentWidget(); p && !inPage; p = p->parentWidget())
            inPage = p->property("role") == u"promo_page"_s;
        if (inPage) continue;
        const QRect box(w->mapTo(viewport, QPoint(0, 0)), w->size());
        // QRect::right() is left + width - 1. In a viewport 360 wide, a widget 60 wide at 300 ends
        // at 359 and fits; at 301 it ends at 360 and is listed.
        if (box.left() < 0 || box.right() >= viewport->width())
            past.append(w->objectName() + u"@"_s + QString::number(box.left()) + u".."_s +
                        QString::number(box.right()));
    }
    return past;
}

TEST_P(SettingsLayoutTest, ThePageNeverGetsWiderThanTheWindow) {
    window()->resize(GetParam().width, 860);
    click(home->settingsButton);
    if (GetParam().state == SettingsState::AfterReset) {
        click(app->settings->reset_button);
        // Makes sure the restore button really is on the page, since it is part of what this state
        // adds to the width.
        ASSERT_TRUE(shown(app->settings->restore_button));
    } else {
        auto* carousel = scene->find<Ad_Manager>();
        ASSERT_NE(carousel, nullptr);
        click(carousel->start_button);
        scene->advance(2.0, 0.05);
    }
    settle();
    saveShot(u"settings_layout_"_s + QString::fromLatin1(GetParam().name));
    const QScrollArea* scroll = scrollArea();
    ASSERT_NE(scroll, nullptr);
    // The width the content needs, checked apart from the width it got: content that needs more
    // than the viewport would be cut off or scroll sideways.
    EXPECT_LE(scroll->widget()->minimumSizeHint().width(), scroll->viewport()->width());
    EXPECT_EQ(scroll->widget()->width(), scroll->viewport()->width());
    EXPECT_EQ(scroll->horizontalScrollBar()->value(), 0);
    // Compared with an empty list so that a failure prints the names and edges of the widgets that
    // stick out.
    EXPECT_EQ(widgetsPastTheRight(scroll), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Widths, SettingsLayoutTest,
    ::testing::Values(LayoutCase{"reset_360", 360, SettingsState::AfterReset},
                      LayoutCase{"reset_420", 420, SettingsState::AfterReset},
                      LayoutCase{"carousel_360", 360, SettingsState::CarouselRunning},
                      LayoutCase{"carousel_420", 420, SettingsState::CarouselRunning}),
    [](const auto& info) { return std::string(info.param.name); });

class WheelMarginTest : public ShellTest {};

TEST_F(WheelMarginTest, TheWheelOverTheSideMarginScrollsTheScreen) {
    // Wide enough to leave margins beside the column, and low enough that the page has something
    // to scroll.
    window()->resize(1280, 400);
    click(home->settingsButton);
    settle();
    auto* scroll = panel(u"SETTING"_s)->findChild<QScrollArea*>(u"settings_scroll"_s);
    ASSERT_NE(scroll, nullptr);
    QScrollBar* bar = scroll->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    ASSERT_EQ(bar->value(), 0);
    Stage* stage = app->stage;
    const QRect column = stage->columnRect();
    // The column must begin right of 40, so that x = 20 is clearly in the left margin.
    ASSERT_GT(column.left(), 40);
    // Over the stage, left of the column, then right of it.
    for (const int x : {20, column.right() + 20}) {
        const QPointF at(x, 200);
        // Read anew in each round, because the wheel on the left has already moved the bar.
        const int before = bar->value();
        // An angle delta of -120 is one notch of a common mouse wheel, turned towards the user,
        // which scrolls down.
        QWheelEvent wheel(at, stage->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // childAt() gives null where no child lies; the stage itself is then what the wheel would
        // reach.
        QWidget* under = stage->childAt(at.toPoint());
        QApplication::sendEvent(under ? under : stage, &wheel);
        EXPECT_GT(bar->value(), before) << x;
    }
}

}  // namespace
