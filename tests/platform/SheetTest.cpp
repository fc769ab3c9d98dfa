/*
 * Drives a Sheet laid over one panel of a real window: opening it, closing it in three ways,
 * resizing the window under it and hiding the panel that holds it. SetUp builds and shows the
 * window with the sheet still closed, and openSheet then opens it and lets pending events run. The
 * closing test repeats its body for each Closer value and counts the closed signal with a spy.
 */
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/Sheet.h"

using namespace Qt::StringLiterals;

namespace {

// A window with one panel under a sheet, and a button of the panel's own.
class SheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(400, 700);
        auto* layout = new QVBoxLayout(&window);
        panel = new QWidget(&window);
        layout->addWidget(panel);
        outside = new QWidget(&window);
        outside->setFixedHeight(40);
        // The strip of fixed height shares the window but not the panel, so a sheet that covered
        // too much would overlap it.
        layout->addWidget(outside);
        sheet = new Sheet(u"chooser"_s, u"Pick one"_s, panel);
        item = new QPushButton(u"An item"_s, sheet);
        // Adding the button to the content layout moves it under the widget that layout belongs
        // to.
        sheet->contentLayout()->addWidget(item);
        window.show();
        // Simulated clicks and the geometry checks need a window that is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void openSheet() {
        sheet->open();
        QApplication::processEvents();
    }

    QWidget window;
    QWidget* panel = nullptr;
    QWidget* outside = nullptr;
    Sheet* sheet = nullptr;
    QPushButton* item = nullptr;
};

enum class Closer { CloseButton, Escape, BackdropTap };

struct CloseCase {
    const char* name;
    Closer closer;
};

class SheetCloseTest : public SheetTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(SheetCloseTest, ClosesAndSaysSoOnce) {
    QSignalSpy closed(sheet, &Sheet::closed);
    openSheet();
    ASSERT_TRUE(sheet->isOpen());
    ASSERT_TRUE(sheet->isVisible());
    switch (GetParam().closer) {
        case Closer::CloseButton:
            QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
            break;
        case Closer::Escape:
            // The key goes to the button inside the sheet, so Escape has to work from a child and
            // not just from the sheet itself.
            QTest::keyClick(item, Qt::Key_Escape);
            break;
        case Closer::BackdropTap:
            // The dimmed part lies above the sheet.
            QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(sheet->width() / 2, 10));
            break;
    }
    EXPECT_FALSE(sheet->isOpen());
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(closed.count(), 1);
    // Closing what is closed says nothing more.
    sheet->close();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(closed.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Closers, SheetCloseTest,
                         ::testing::Values(CloseCase{"CloseButton", Closer::CloseButton},
                                           CloseCase{"Escape", Closer::Escape},
                                           CloseCase{"BackdropTap", Closer::BackdropTap}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SheetTest, CoversItsPanelOnlyAndFollowsItsSize) {
    openSheet();
    // The sheet is a child of the panel, so its geometry is in panel coordinates and compares
    // directly with the panel's rect.
    EXPECT_EQ(sheet->geometry(), panel->rect());
    window.resize(360, 560);
    QApplication::processEvents();
    EXPECT_EQ(sheet->geometry(), panel->rect());
    // The strip's position is relative to the window and is mapped into panel coordinates before
    // the two are compared.
    EXPECT_FALSE(sheet->geometry().intersects(
        QRect(panel->mapFrom(&window, outside->pos()), outside->size())));
}

TEST_F(SheetTest, ATapInsideTheSheetKeepsItOpen) {
    QSignalSpy clicked(item, &QPushButton::clicked);
    openSheet();
    QTest::mouseClick(item, Qt::LeftButton);
    // This point lies 5 px from the left and bottom edges, away from the button, so the click
    // count stays at one.
    QTest::mouseClick(sheet->sheet(), Qt::LeftButton, {}, QPoint(5, sheet->sheet()->height() - 5));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_TRUE(sheet->isOpen());
}

TEST_F(SheetTest, StaysOpenWhileItsPanelIsHidden) {
    QSignalSpy closed(sheet, &Sheet::closed);
    openSheet();
    panel->hide();
    // Open is a state apart from visible: a hidden parent makes the sheet invisible without
    // closing it.
    EXPECT_TRUE(sheet->isOpen());
    panel->show();
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(closed.count(), 0);
}

}  // namespace
