#pragma once

#include <memory>
#include <ostream>

#include <QAbstractButton>
#include <QDateTime>
#include <QList>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include "app/Assembly.h"
#include "platform/Scene.h"
#include "platform/UrlOpener.h"
#include "support/FixtureBank.h"
#include "support/RecordingActivity.h"

class HomeScript;
class MessageScript;
class SingletonScript;
class WordScript;

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// Records the addresses the app asks to open instead of opening them.
class RecordingUrlOpener final : public UrlOpener {
public:
    explicit RecordingUrlOpener(QList<QUrl>* opened) : opened_(opened) {}
    bool open(const QUrl& url) override {
        opened_->append(url);
        return true;
    }

private:
    QList<QUrl>* opened_;
};

// The whole app as it is assembled for the desktop, on a fixture bank in a temporary data
// folder and the offscreen platform: the window shown and active at 420 x 860, the clock fixed at
// `fixedNow`, the random source seeded, speech recorded by a RecordingActivity and opened
// addresses by a RecordingUrlOpener. build() writes the bank and runs the first frame.
class AppFixture : public ::testing::Test {
protected:
    AppFixture();
    ~AppFixture() override;

    static const QDateTime fixedNow;  // 2026-12-30 10:00
    static constexpr quint32 seed = 20261230;

    void build(const FixtureBank& bank);
    // Builds the scene on whatever the data folder holds and runs the first frame.
    void start();
    // Tears the scene down (as a quit would), keeping the data folder.
    void stop();

    // Opens a word the way every screen does, through the home controller.
    void open(const QString& word);
    // A click on a real button, then one frame so that freshly shown screens start.
    void click(QAbstractButton* button);
    void pressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void pressEnter(QWidget* widget) { pressKey(widget, Qt::Key_Return); }
    // Runs the layout and deletion requests that a rebuild posted.
    static void settle();

    QWidget* window() const { return scene->window(); }
    // The visible state of a widget, relative to the window.
    bool shown(const QWidget* widget) const;
    bool messageShown(const QString& text, const QColor& color) const;

    QWidget* homePanel() const;
    QWidget* wordPanel() const;
    QWidget* messagePanel() const;
    // The panel of a tab's screen: "LIST", "QUIZ", "CAL" or "SETTING".
    QWidget* panel(const QString& screen) const;

    // With WORDHOARD_SHOTS set to a folder, saves the window there as <name>.png, so that a
    // run of the UI tests leaves pictures of what they checked to look at.
    void saveShot(const QString& name) const;

    QString dbPath() const { return dir.path() + QStringLiteral("/ENGLISH"); }
    StoredWord stored(const QString& word) const { return readStoredWord(dbPath(), word); }
    QStringList historyWords() const;

    // Builds the scene as `--developer` does.
    bool developer = false;

    QTemporaryDir dir;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<AppScene> app;
    SingletonScript* store = nullptr;
    HomeScript* home = nullptr;
    WordScript* card = nullptr;
    MessageScript* message = nullptr;
    RecordingActivity* speech = nullptr;
    QList<QUrl> opened;
};
