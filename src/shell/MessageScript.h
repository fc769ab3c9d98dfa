#pragma once

#include <QLabel>
#include <QPushButton>

#include "platform/Component.h"
#include "platform/TintImage.h"

// The one popup through which every screen tells the user something short. Built inside the
// panel it is constructed with; that panel is shown and hidden as the popup.
//
// show_message(text, style, keepOpen): style -1 is the error style (red), any other value the
// success style (green); unless keepOpen, the popup closes itself 3 s later (virtual time).
// Only the newest auto-close timer is kept. A message shown before the popup's first activation
// (before or during the first frame) stays for the user to read.
class MessageScript final : public Component {
    Q_OBJECT

public:
    static const QColor errorColor;
    static const QColor successColor;

    MessageScript(Scene& scene, QWidget* panel);

    void start() override;

    void show_message(const QString& text, int style, bool keepOpen);
    // Whether an error is showing that was raised since the latest frame: what one action
    // raised first (a change not saved) is not replaced by what followed from it (a redraw
    // that could not read).
    bool showsFreshError() const;

    TintImage* error_message_bg = nullptr;
    QLabel* message_text = nullptr;
    QPushButton* close_button = nullptr;

private:
    void closeMessage();

    bool shownBeforeStart_ = false;
    int errorFrame_ = -1;
};
