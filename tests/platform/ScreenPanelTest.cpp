/*
 * Checks that widgets in a hidden ScreenPanel stay unstyled until the panel first shows or
 * polishNow is called. Each test builds a StyledWindow, whose sheet gives labels named probe a 31
 * px font, so a label's pixel size tells whether the style has reached it. The last test nests a
 * Sheet in the panel and finds that the sheet has a hold of its own, which opening it ends.
 */
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/ScreenPanel.h"
#include "platform/Sheet.h"

using namespace Qt::StringLiterals;

namespace {

// A window styled by a stylesheet, with a hidden screen panel holding a label the sheet sizes.
struct StyledWindow {
    QWidget window;
    // The window owns the panel and the panel owns the label. The window is declared first because
    // both need it when they are constructed.
    ScreenPanel* panel = new ScreenPanel(&window);
    QLabel* label = new QLabel(u"probe"_s, panel);

    StyledWindow() {
        window.setStyleSheet(u"QLabel#probe { font-size: 31px; }"_s);
        label->setObjectName(u"probe"_s);
        (new QVBoxLayout(panel))->addWidget(label);
        // Hiding the panel explicitly before the window shows keeps window.show() from showing it
        // along with the other children.
        panel->hide();
        window.resize(200, 200);
        window.show();
    }
};

TEST(ScreenPanelTest, TheWindowsShowingLeavesAHiddenPanelUnpolished) {
    StyledWindow w;
    EXPECT_TRUE(w.panel->isPolishHeld());
    EXPECT_FALSE(w.label->testAttribute(Qt::WA_WState_Polished));
    EXPECT_NE(w.label->font().pixelSize(), 31);
}

TEST(ScreenPanelTest, ItsFirstShowingPolishesEverythingInItBeforeTheLayout) {
    StyledWindow w;
    w.panel->show();
    EXPECT_FALSE(w.panel->isPolishHeld());
    EXPECT_TRUE(w.panel->testAttribute(Qt::WA_WState_Polished));
    EXPECT_TRUE(w.label->testAttribute(Qt::WA_WState_Polished));
    EXPECT_EQ(w.label->font().pixelSize(), 31);
    // The layout ran with the styled size: the label is as tall as its 31 px text needs.
    EXPECT_GE(w.label->height(), QFontMetrics(w.label->font()).height());
}

TEST(ScreenPanelTest, PolishNowStylesAPanelThatStaysHidden) {
    StyledWindow w;
    w.panel->polishNow();
    EXPECT_FALSE(w.panel->isVisible());
    EXPECT_EQ(w.label->font().pixelSize(), 31);
}

TEST(ScreenPanelTest, WidgetsOutsideHeldPanelsArePolishedAsUsual) {
    StyledWindow w;
    auto* outside = new QLabel(u"outside"_s, &w.window);
    // Sharing the object name makes the same rule apply, so only the place outside the panel
    // differs.
    outside->setObjectName(u"probe"_s);
    outside->show();
    EXPECT_TRUE(outside->testAttribute(Qt::WA_WState_Polished));
    EXPECT_EQ(outside->font().pixelSize(), 31);
}

TEST(ScreenPanelTest, AClosedSheetInAShownPanelStaysHeldUntilItOpens) {
    StyledWindow w;
    auto* sheet = new Sheet(u"probe_popup"_s, u"Probe"_s, w.panel);
    auto* inside = new QLabel(u"inside"_s);
    inside->setObjectName(u"probe"_s);
    sheet->contentLayout()->addWidget(inside);
    w.panel->show();
    EXPECT_TRUE(PolishHold::isHeld(sheet));
    // Showing the panel polished its own contents but not those of the closed sheet.
    EXPECT_NE(inside->font().pixelSize(), 31);
    sheet->open();
    EXPECT_FALSE(PolishHold::isHeld(sheet));
    EXPECT_EQ(inside->font().pixelSize(), 31);
}

}  // namespace
