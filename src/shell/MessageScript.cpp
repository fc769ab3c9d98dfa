/*
 * Builds the popup inside its host panel and shows, colours and closes it. Each show_message()
 * replaces the text on display and starts the closing time afresh, so there is one message at a
 * time and no queue. It also notes the frame in which an error was raised, which showsFreshError()
 * compares with the current one.
 */
#include "shell/MessageScript.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/Look.h"
#include "platform/Scene.h"

using namespace Qt::StringLiterals;

const QColor MessageScript::errorColor(227, 110, 110, 255);
const QColor MessageScript::successColor(95, 147, 66, 255);

MessageScript::MessageScript(Scene& scene, QWidget* panel) : Component(scene, panel) {
    panel->setObjectName(u"message_panel"_s);
    auto* outer = new QVBoxLayout(panel);
    outer->setContentsMargins(0, 0, 0, 0);

    error_message_bg = new TintImage(panel);
    error_message_bg->setObjectName(u"error_message_bg"_s);
    error_message_bg->setCornerRadius(12);
    error_message_bg->setColor(successColor);
    outer->addWidget(error_message_bg);

    auto* row = new QHBoxLayout(error_message_bg);
    row->setContentsMargins(16, 6, 6, 6);
    row->setSpacing(8);

    message_text = Look::wrappedLabel(QString(), u"message_text"_s, error_message_bg);
    message_text->setMinimumHeight(44);
    message_text->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    row->addWidget(message_text, 1);
    Look::keepReadableOn(message_text, error_message_bg, Qt::white);

    close_button = Look::iconButton(u"close_button"_s, tr("Close"), Look::close, error_message_bg,
                                    18, Qt::white);
    row->addWidget(close_button, 0, Qt::AlignTop);
}

void MessageScript::start() {
    // Connected before the early return, so a message raised before the start can be closed by
    // hand too.
    connect(close_button, &QPushButton::clicked, this, &MessageScript::closeMessage);
    // A message raised before or during the first frame (a store that failed at start) is
    // what the user must read once the window is up: only an unused popup starts cleared.
    if (shownBeforeStart_) return;
    message_text->setText(QString());
    host()->hide();
}

void MessageScript::show_message(const QString& text, int style, bool keepOpen) {
    if (!isStarted()) shownBeforeStart_ = true;
    // An error raised when 12 frames have run is fresh until the count reaches 13. A success
    // message sets -1, which matches no frame count.
    errorFrame_ = style == -1 ? scene().framesRun() : -1;
    error_message_bg->setColor(style == -1 ? errorColor : successColor);
    host()->show();
    host()->raise();
    message_text->setText(text);
    // Without this, a message shown 2 s after another would be closed by the older timer after 1
    // s. It runs for keepOpen too, or that message would be closed the same way.
    scene().timers().cancel(this, u"closeMessage"_s);
    if (!keepOpen)
        scene().timers().invoke(this, u"closeMessage"_s, 3.0, [this] { closeMessage(); });
}

void MessageScript::closeMessage() { host()->hide(); }

bool MessageScript::showsFreshError() const {
    // isHidden() is true only after an explicit hide, so an error raised before the window is on
    // screen counts as showing.
    return errorFrame_ == scene().framesRun() && !host()->isHidden();
}
