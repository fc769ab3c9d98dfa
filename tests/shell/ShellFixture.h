#pragma once

#include <memory>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include "card/WordScript.h"
#include "platform/Scene.h"
#include "platform/UrlOpener.h"
#include "shell/AppScene.h"
#include "shell/HomeScript.h"
#include "shell/MessageScript.h"
#include "shell/SettingsScript.h"
#include "shell/WebSiteScript.h"
#include "store/SingletonScript.h"
#include "support/FixtureBank.h"
#include "support/RecordingActivity.h"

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

// The level-0 words: 3 not learnt and 1 learnt; level 1: 1 not learnt and 2 learnt; no level-2
// word at all.
inline FixtureBank smallBank() {
    FixtureBank bank;
    bank.rows = {
        {.word = QStringLiteral("apple"), .level = 0, .learnt = 1},
        {.word = QStringLiteral("bread"), .level = 0},
        {.word = QStringLiteral("cat"), .level = 0, .list = 1},
        {.word = QStringLiteral("dog"), .level = 0, .year = 2026, .month = 12, .day = 1},
        {.word = QStringLiteral("eagle"), .level = 1, .learnt = 1},
        {.word = QStringLiteral("fog"), .level = 1, .learnt = 1},
        {.word = QStringLiteral("grape"), .level = 1},
    };
    bank.lists = {QStringLiteral("Animals")};
    return bank;
}

// The whole app scene on a fixture bank, after its first frame.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override { build(smallBank()); }

    void build(const FixtureBank& bank) {
        ASSERT_TRUE(dir.isValid());
        bank.writeTo(dir.path());
        start();
    }

    // Builds the scene on whatever the data folder holds and runs the first frame.
    void start() {
        scene = std::make_unique<Scene>(dir.path());
        auto activity = std::make_unique<RecordingActivity>();
        speech = activity.get();
        scene->setActivity(std::move(activity));
        scene->setUrlOpener(std::make_unique<RecordingUrlOpener>(&opened));
        app = std::make_unique<AppScene>(*scene);
        scene->window()->resize(420, 860);
        scene->tick(0);
    }

    void TearDown() override {
        app.reset();
        scene.reset();
    }

    QWidget* window() const { return scene->window(); }
    bool shown(const QWidget* widget) const { return widget->isVisibleTo(window()); }
    HomeScript* home() const { return app->home; }
    MessageScript* message() const { return app->message; }

    // A click on a real button, then one frame so that freshly shown screens start.
    void click(QAbstractButton* button) {
        button->click();
        scene->tick(1.0 / 60.0);
    }
    void pressEnter(QWidget* widget) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
        scene->tick(1.0 / 60.0);
    }

    bool messageShown(const QString& text, const QColor& color) const {
        return shown(app->messagePanel) && message()->message_text->text() == text &&
               message()->error_message_bg->color() == color;
    }

    QTemporaryDir dir;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<AppScene> app;
    RecordingActivity* speech = nullptr;
    QList<QUrl> opened;
};
