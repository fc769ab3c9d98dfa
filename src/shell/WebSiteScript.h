#pragma once

#include <QAbstractButton>
#include <QUrl>

#include "platform/Component.h"

// Turns the button it sits on into a link to the app's web page, whose address is the
// "webPage" entry of the packaged app.json.
class WebSiteScript final : public Component {
    Q_OBJECT

public:
    WebSiteScript(Scene& scene, QAbstractButton* button);

    void start() override;

    // The configured address; empty when app.json has none.
    static QUrl webPageAddress();

private:
    void openWebPage();
};
