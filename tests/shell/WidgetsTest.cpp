/*
 * Checks the platform widgets without the shell: Container's rows, TintImage's colouring and
 * change signal, and Stage's layer geometry. In the Container fixture each row gets a label and a
 * button, RowProbe writes the label, and rowTexts() reads back which rows the container still
 * counts. Removal there has two stages: a row leaves the container at once, but its widget dies
 * only when Qt's deferred deletions are delivered, which the tests trigger by hand.
 */
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/Container.h"
#include "platform/Scene.h"
#include "platform/Stage.h"
#include "platform/TintImage.h"

using namespace Qt::StringLiterals;

namespace {

// A row component that labels its row.
class RowProbe final : public Component {
public:
    // The row must already hold a QLabel, because the result of findChild() is used unchecked;
    // createRow() has run the template by the time this is constructed.
    RowProbe(Scene& scene, QWidget* row, const QString& text) : Component(scene, row) {
        row->findChild<QLabel*>()->setText(text);
    }
};

struct ContainerTest : ::testing::Test {
    // Declared before the scene, which takes its path: members are destroyed in reverse order, so
    // the scene is gone before the folder is removed.
    QTemporaryDir dir;
    Scene scene{dir.path()};
    Container* container = new Container(scene.window());

    void SetUp() override {
        container->setItemTemplate([](QWidget* row) {
            auto* layout = new QHBoxLayout(row);
            layout->addWidget(new QLabel(row));
            layout->addWidget(new QPushButton(u"x"_s, row));
        });
    }
    QStringList rowTexts() const {
        QStringList texts;
        for (QWidget* row : container->rows()) texts << row->findChild<QLabel*>()->text();
        return texts;
    }
};

TEST_F(ContainerTest, RowsComeFromTheTemplateInCreationOrder) {
    for (const QString& text : {u"one"_s, u"two"_s, u"three"_s})
        scene.add<RowProbe>(container->createRow(), text);
    EXPECT_EQ(rowTexts(), (QStringList{u"one"_s, u"two"_s, u"three"_s}));
    for (QWidget* row : container->rows()) {
        // isVisibleTo() tells whether the row would show if the window did, so the window need not
        // be shown.
        EXPECT_TRUE(row->isVisibleTo(scene.window()));
        EXPECT_NE(row->findChild<QPushButton*>(), nullptr);
    }
}

TEST_F(ContainerTest, DestroyAllChildrenTakesRowsAndTheirComponentsAway) {
    scene.add<RowProbe>(container->createRow(), u"old"_s);
    // A QPointer turns null when its widget is destroyed, which lets the test tell a row that is
    // merely hidden from one that is deleted.
    QPointer<QWidget> oldRow = container->rows().first();
    container->destroyAllChildren();
    EXPECT_TRUE(container->rows().isEmpty());
    EXPECT_EQ(scene.find<RowProbe>(), nullptr);
    // The old row is dereferenced here, so destroyAllChildren() must hide it without deleting it
    // yet.
    EXPECT_FALSE(oldRow->isVisibleTo(scene.window()));
    // Added while the old row still awaits deletion: the two must not mix in rows(), and the later
    // deletion must spare the new one.
    scene.add<RowProbe>(container->createRow(), u"new"_s);
    EXPECT_EQ(rowTexts(), QStringList{u"new"_s});
    scene.tick(0.1);
    // No event loop is running to carry out deleteLater(), so the pending deletions are delivered
    // explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(oldRow.isNull());
    EXPECT_EQ(rowTexts(), QStringList{u"new"_s});
}

TEST_F(ContainerTest, ARowButtonMayRebuildTheListItSitsIn) {
    for (int round = 0; round < 2; ++round) {
        scene.add<RowProbe>(container->createRow(), u"row"_s);
        QPushButton* button = container->rows().first()->findChild<QPushButton*>();
        QObject::connect(button, &QPushButton::clicked, container, [this] {
            // Destroys the row whose button is still emitting clicked; deleting it at once would
            // return into a dead object, hence the deferred deletion.
            container->destroyAllChildren();
            scene.add<RowProbe>(container->createRow(), u"rebuilt"_s);
        });
        button->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(rowTexts(), QStringList{u"rebuilt"_s});
        // Empties the list so that rows().first() in the second round is the newly created row.
        container->destroyAllChildren();
    }
}

TEST(ContainerGridTest, RowsFlowIntoTheColumns) {
    QWidget parent;
    auto* grid = new Container(&parent, 7);
    for (int i = 0; i < 10; ++i) grid->createRow();
    auto* layout = qobject_cast<QGridLayout*>(grid->layout());
    ASSERT_NE(layout, nullptr);
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    // Indexes count from zero: in 7 columns, item 9 lands in row 9 / 7 = 1 and column 9 % 7 = 2.
    layout->getItemPosition(layout->indexOf(grid->rows().at(9)), &row, &column, &rowSpan,
                            &columnSpan);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 2);
}

TEST(TintImageTest, RecoloursEveryOpaquePixelOfTheIcon) {
    TintImage image(u":/icons/go-home-symbolic.svg"_s, nullptr);
    const QColor tint(11, 116, 196);
    image.setColor(tint);
    // ARGB32 is not premultiplied, so a pixel's colour can be compared with the tint directly.
    const QImage pixels = image.render(QSize(48, 48)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(pixels.isNull());
    int opaque = 0, transparent = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) {
            const QColor c = pixels.pixelColor(x, y);
            // Partly transparent edge pixels fall into neither group and their colour is not
            // checked.
            if (c.alpha() == 255) {
                ++opaque;
                EXPECT_EQ(c.rgb(), tint.rgb());
            } else if (c.alpha() == 0) {
                ++transparent;
            }
        }
    // Of the 48 × 48 = 2304 pixels, each group must have more than 200, so neither an empty
    // picture nor a filled square passes.
    EXPECT_GT(opaque, 200);
    EXPECT_GT(transparent, 200);
}

TEST(TintImageTest, ColourChangesAreSignalledOnce) {
    TintImage image;
    QList<QColor> signalled;
    QObject::connect(&image, &TintImage::colorChanged, &image,
                     [&](const QColor& c) { signalled.append(c); });
    image.setColor(Qt::red);
    // Setting the colour it already has must emit nothing, so three calls leave two entries.
    image.setColor(Qt::red);
    image.setColor(Qt::blue);
    EXPECT_EQ(signalled, (QList<QColor>{Qt::red, Qt::blue}));
}

TEST(TintImageTest, WithoutAPictureItIsAPlainColouredShape) {
    TintImage image;
    image.setColor(QColor(95, 147, 66));
    image.resize(40, 20);
    const QImage shot = image.grab().toImage();
    EXPECT_EQ(shot.pixelColor(20, 10), QColor(95, 147, 66));
    // render() has no picture to recolour and returns a null image, although painting the widget
    // still fills it with the colour.
    EXPECT_TRUE(image.render(QSize(8, 8)).isNull());
}

TEST(StageTest, LayersStackInOrderAndKeepAReadableColumn) {
    Stage stage;
    stage.setColumnWidth(600);
    auto* bottom = new QWidget;
    auto* over = new QWidget;
    auto* toast = new QLabel(u"a short message"_s);
    stage.addLayer(bottom);
    stage.addLayer(over);
    stage.addLayer(toast, Stage::Placement::Toast);
    stage.resize(1280, 700);
    stage.show();
    EXPECT_EQ(bottom->geometry(), QRect(340, 0, 600, 700));
    EXPECT_EQ(over->geometry(), bottom->geometry());
    // childAt() returns the topmost visible child, so the layer added later must lie above the
    // first.
    EXPECT_EQ(stage.childAt(640, 100), over);
    EXPECT_EQ(stage.childAt(640, toast->geometry().center().y()), toast);
    // The toast keeps 12 pixels from the lower edge, and QRect::bottom() is the last row inside:
    // 700 - 12 - 1 = 687.
    EXPECT_EQ(toast->geometry().bottom(), 700 - 12 - 1);
    EXPECT_TRUE(bottom->geometry().contains(toast->geometry()));
    // Narrower than the 600 column, so the layers take the full 420 from x = 0; at 1280 they were
    // centred at (1280 - 600) / 2 = 340.
    stage.resize(420, 700);
    EXPECT_EQ(bottom->geometry(), QRect(0, 0, 420, 700));
    EXPECT_EQ(toast->width(), 420 - 2 * 12);
}

}  // namespace
