/*
 * Drives the whole app for the screen tests without an event loop of its own: a test reads a text
 * or taps, and the frames are ticked by hand until the tab is idle. The bank is written before the
 * app starts, so that the app finds it.
 */
#include "ReadScreenFixture.h"

#include <QFile>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include "shell/HomeScript.h"

using namespace Qt::StringLiterals;

void ReadScreenFixture::SetUp() {
    ASSERT_TRUE(dir.isValid());
    readingBank().writeTo(dir.path());
    start();
    read = scene->find<ReadScript>();
    ASSERT_NE(read, nullptr);
}

void ReadScreenFixture::openReadTab() {
    ASSERT_TRUE(home->pressTab(u"READ"_s));
    scene->tick(1.0 / 60.0);
    settle();
}

void ReadScreenFixture::finish() {
    // The job works off this thread, but its result is taken in a frame, so each round waits first
    // and then ticks. The bound ends a tab that stays busy, and the check below reports it.
    for (int frame = 0; frame < 100000 && read->busy(); ++frame) {
        if (read->job()) {
            read->job()->waitForFinished();
            read->job()->waitForKnown();
        }
        scene->tick(1.0 / 60.0);
        settle();
    }
    ASSERT_FALSE(read->busy());
}

void ReadScreenFixture::readAndFinish(const QString& text) {
    read->readText(text);
    finish();
}

QTextCharFormat ReadScreenFixture::formatAt(int position) const {
    const QTextBlock block = read->text_view->document()->findBlock(position);
    const int inBlock = position - block.position();
    // The colours lie in the layout of the block and count from its start. A character without a
    // range gives the default format, which is how known words look.
    for (const QTextLayout::FormatRange& r : block.layout()->formats())
        if (inBlock >= r.start && inBlock < r.start + r.length) return r.format;
    return {};
}

int ReadScreenFixture::positionOf(const QString& word) const {
    return static_cast<int>(read->text().indexOf(word));
}

void ReadScreenFixture::tapAt(int position) {
    ReadTextView* view = read->text_view;
    QTextCursor cursor(view->document());
    cursor.setPosition(position);
    const QRect r = view->cursorRect(cursor);
    // A few pixels right of the character's left edge, so that the click falls on it and not on
    // the one before.
    const QPoint at(r.left() + 3, r.center().y());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    scene->tick(0);
    settle();
}

QString ReadScreenFixture::writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}
