#pragma once

#include <QPointer>
#include <QPushButton>
#include <QString>

#include "platform/Component.h"

// The screenshot button, floating small in the window's bottom corner at the end of the tab bar,
// over every screen; it keeps the tabs clear of itself. A click (or
// F12) saves the window as a PNG file in the data folder's "SC_IMG" folder, named
//     SC_IMG/<width>_<height>_<serial>_<scene name>_<height>.png
// with the window's size in device pixels and the run's count of screenshots. The button hides
// itself for the picture, which is taken after the frame that hid it, and shows again 1 s
// later. An earlier file of the same name (from an earlier run) is kept under a name carrying
// its time. A file that cannot be written is reported through the message popup.
//
// One instance lives: a second button destroys itself at creation. The user may hide the
// button for good from the settings screen (preference "CAPTURE_BUTTON"); F12 still works.
class CaptureScript final : public Component {
    Q_OBJECT

public:
    CaptureScript(Scene& scene, QPushButton* button);
    ~CaptureScript() override;

    void awake() override;

    // The one live instance, and the number of screenshots taken in this run.
    static QPointer<CaptureScript> instance;
    static int serial;

    // The scene's name in the file names.
    static const QString sceneName;
    static const QString folder;
    static const QString shownKey;

    // The file of the screenshot with the current serial, relative to the data folder.
    QString screenshotFileName() const;

    // Whether the user wants the button on screen (the settings switch); stored.
    bool buttonWanted() const { return wanted_; }
    // Stores whether the button shows; false (and the user told) when that was not stored.
    bool setButtonWanted(bool wanted);

    void onCaptureClicked();

    // The bar at the bottom of the window whose right end the button takes (its row of tabs
    // makes room when the bar has no free space there).
    void dockIn(QWidget* bar);

private:
    void setUp();
    void capture(const QString& fileName);
    void showButtonAgain();
    void placeButton();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void fail(const QString& text);

    QPushButton* button_;
    QPointer<QWidget> dock_;
    bool wanted_ = true;
    bool capturing_ = false;
};
