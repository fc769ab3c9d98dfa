// A message raised before or during the first frame (a store that failed at start) is shown once
// the window is up, with its own close time; the popup's first activation does not clear it.
#include <memory>

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "platform/Stage.h"
#include "shell/MessageScript.h"
#include "shell/ShellScreens.h"

using namespace Qt::StringLiterals;

namespace {

// Raises an error message in its first activation, which runs in the first frame before the
// popup's own (it was added first).
class Raiser final : public Component {
public:
    using Component::Component;
    void start() override {
        if (auto* message = scene().find<MessageScript>())
            message->show_message(u"raised in the first frame"_s, -1, false);
    }
};

enum class When { BeforeTheFirstFrame, DuringTheFirstFrame };

class FirstFrameMessageTest : public ::testing::TestWithParam<When> {
protected:
    void SetUp() override {
        scene = std::make_unique<Scene>(dir.path());
        Stage* stage = addWindow(*scene);
        if (GetParam() == When::DuringTheFirstFrame) scene->add<Raiser>();
        message = addMessage(*scene, *stage);
        if (GetParam() == When::BeforeTheFirstFrame)
            message->show_message(u"raised in the first frame"_s, -1, false);
        scene->window()->resize(420, 860);
        scene->window()->show();
        scene->tick(0);
        QApplication::processEvents();
    }

    bool shown() const { return message->host()->isVisibleTo(scene->window()); }

    QTemporaryDir dir;
    std::unique_ptr<Scene> scene;
    MessageScript* message = nullptr;
};

TEST_P(FirstFrameMessageTest, IsShownOnceTheFirstFrameIsUpAndClosesOnItsTime) {
    ASSERT_TRUE(message->isStarted());
    EXPECT_TRUE(shown());
    EXPECT_EQ(message->message_text->text(), u"raised in the first frame"_s);
    EXPECT_EQ(message->error_message_bg->color(), MessageScript::errorColor);
    scene->advance(2.9);
    EXPECT_TRUE(shown());
    scene->advance(0.2);
    EXPECT_FALSE(shown());
}

TEST_P(FirstFrameMessageTest, ItsCloseButtonWorks) {
    message->close_button->click();
    EXPECT_FALSE(shown());
}

INSTANTIATE_TEST_SUITE_P(Moments, FirstFrameMessageTest,
                         ::testing::Values(When::BeforeTheFirstFrame, When::DuringTheFirstFrame),
                         [](const auto& info) {
                             return info.param == When::BeforeTheFirstFrame ? "BeforeTheFirstFrame"
                                                                            : "DuringTheFirstFrame";
                         });

TEST(FirstFrameMessage, AnUnusedPopupStartsHiddenAndEmpty) {
    QTemporaryDir dir;
    Scene scene(dir.path());
    Stage* stage = addWindow(scene);
    MessageScript* message = addMessage(scene, *stage);
    scene.window()->show();
    scene.tick(0);
    EXPECT_TRUE(message->isStarted());
    EXPECT_FALSE(message->host()->isVisibleTo(scene.window()));
    EXPECT_TRUE(message->message_text->text().isEmpty());
}

}  // namespace
