#pragma once

#include <QObject>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>

#include "platform/Sheet.h"

class Scene;

// The help page inside the app: a sheet over a panel that shows the bundled page in a scrolling
// text browser. Links within the page scroll to their part; outside links (http, https, mailto)
// go through the scene's address opener, as the rest of the app's links do, and one the opener
// cannot open is reported. "Open in browser" writes the page into the data folder and opens it
// there. Esc, the close button or a tap beside the sheet close it.
class HelpSheet final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HelpSheet)

public:
    HelpSheet(Scene& scene, QWidget* panel);

    // Shows the page (read again from the bundle) at its top.
    void open();
    // Follows a link of the page as a click on it does.
    void follow(const QUrl& link);

    Sheet* sheet() const { return sheet_; }
    QTextBrowser* text() const { return text_; }
    QPushButton* browserButton() const { return browser_; }

signals:
    // The learner asked for the page in the system's browser.
    void browserWanted();

private:
    Scene& scene_;
    Sheet* sheet_ = nullptr;
    QTextBrowser* text_ = nullptr;
    QPushButton* browser_ = nullptr;
};
