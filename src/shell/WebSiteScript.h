#pragma once

#include <QAbstractButton>
#include <QString>
#include <QUrl>

#include "platform/Component.h"

class HelpSheet;
class Paths;

// Turns the button it sits on into the way to the app's help page. The page ships in the bundle
// (the "helpPage" entry of the packaged app.json names it); a click shows it inside the app, on
// a sheet over the screen (HelpSheet). The sheet's "Open in browser" writes it into the data
// folder when it is missing there or differs from the bundled one (an earlier version's page),
// and opens that file in the browser. A page that cannot be written or opened is reported.
class WebSiteScript final : public Component {
    Q_OBJECT

public:
    WebSiteScript(Scene& scene, QAbstractButton* button);

    void start() override;

    // The help page's file name in the data folder.
    static const QString helpFileName;

    // The bundled page, with the version and the data folder filled in; empty when the bundle
    // has none.
    static QByteArray helpPageText(const Paths& paths);
    // Writes the page into the data folder when it is missing or differs; returns its address,
    // or an empty one with `error` set.
    static QUrl installHelpPage(const Paths& paths, QString* error);

    // The help sheet, once the button was first clicked.
    HelpSheet* helpSheet() const { return sheet_; }
    // Shows the help page on its sheet.
    void showHelp();

private:
    void openWebPage();

    HelpSheet* sheet_ = nullptr;
};
