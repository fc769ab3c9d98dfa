/*
 * Runs the whole app inside a test under fixed conditions. build() writes a bank and calls
 * start(), which assembles scene and app and runs the first frame; the input helpers then act on
 * real widgets, advance one frame and settle what was posted. The screen pointers are borrowed
 * from the app, so helpers that use them work only between start() and stop(). A test can call
 * stop() and start() to act out a restart on the same data folder.
 */
#include "support/AppFixture.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTest>

#include "card/WordScript.h"
#include "shell/HomeScript.h"
#include "shell/MessageScript.h"
#include "store/SingletonScript.h"

const QDateTime AppFixture::fixedNow(QDate(2026, 12, 30), QTime(10, 0));

AppFixture::AppFixture() = default;

AppFixture::~AppFixture() { stop(); }

void AppFixture::build(const FixtureBank& bank) {
    ASSERT_TRUE(dir.isValid());
    bank.writeTo(dir.path());
    start();
}

void AppFixture::start() {
    stop();
    scene = std::make_unique<Scene>(dir.path());
    // Clock, random source, speech and address opener are replaced before AppScene is built, so
    // nothing in its construction meets the real ones.
    scene->clock().setFixed(fixedNow);
    scene->random().seed(seed);
    auto activity = std::make_unique<RecordingActivity>();
    speech = activity.get();
    scene->setActivity(std::move(activity));
    // stop() does not empty opened, so addresses add up over restarts within one test.
    scene->setUrlOpener(std::make_unique<RecordingUrlOpener>(&opened));
    app = std::make_unique<AppScene>(*scene, developer);
    store = app->store;
    home = app->home;
    card = app->word;
    message = app->message;
    window()->resize(420, 860);
    window()->show();
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    scene->tick(0);
    settle();
    // As the app does right after its first frame.
    if (store) store->checkBankThoroughly();
}

void AppFixture::stop() {
    // The app was built on a reference to the scene, so it has to go first.
    app.reset();
    scene.reset();
    store = nullptr;
    home = nullptr;
    card = nullptr;
    message = nullptr;
    speech = nullptr;
    settle();
}

void AppFixture::open(const QString& word) {
    home->showWord(word);
    scene->tick(0);
    settle();
    // As the app does right after its first frame.
    if (store) store->checkBankThoroughly();
}

void AppFixture::click(QAbstractButton* button) {
    button->click();
    scene->tick(1.0 / 60.0);
    settle();
}

void AppFixture::pressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(widget, static_cast<Qt::Key>(key), modifiers);
    scene->tick(1.0 / 60.0);
    settle();
}

void AppFixture::settle() {
    QCoreApplication::sendPostedEvents();
    // Qt holds back deleteLater() requests in the plain call above; they are delivered here
    // because their type is named.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool AppFixture::shown(const QWidget* widget) const {
    // Asks whether the widget would show if the window did, so the window's own state does not
    // matter. Null counts as not shown.
    return widget && widget->isVisibleTo(window());
}

bool AppFixture::messageShown(const QString& text, const QColor& color) const {
    return shown(messagePanel()) && message->message_text->text() == text &&
           message->error_message_bg->color() == color;
}

QWidget* AppFixture::homePanel() const { return home->host(); }
QWidget* AppFixture::wordPanel() const { return card->host(); }
QWidget* AppFixture::messagePanel() const { return message->host(); }
QWidget* AppFixture::panel(const QString& screen) const { return home->screenPanel(screen); }

void AppFixture::saveShot(const QString& name) const {
    const QString folder = qEnvironmentVariable("WORDHOARD_SHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    window()->grab().save(folder + u'/' + name + QStringLiteral(".png"));
}

QStringList AppFixture::historyWords() const {
    QStringList words;
    for (const WordPtr& w : card->history()) words.append(w->WORD);
    return words;
}
