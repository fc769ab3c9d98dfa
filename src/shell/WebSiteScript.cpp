#include "shell/WebSiteScript.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/Log.h"
#include "platform/Scene.h"

using namespace Qt::StringLiterals;

WebSiteScript::WebSiteScript(Scene& scene, QAbstractButton* button) : Component(scene, button) {}

void WebSiteScript::start() {
    if (auto* button = qobject_cast<QAbstractButton*>(host()))
        connect(button, &QAbstractButton::clicked, this, &WebSiteScript::openWebPage);
}

QUrl WebSiteScript::webPageAddress() {
    QFile file(u":/app.json"_s);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcShell) << "Cannot read app.json:" << file.errorString();
        return {};
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        qCWarning(lcShell) << "app.json is not valid JSON:" << error.errorString();
        return {};
    }
    const QUrl url(doc.object().value(u"webPage"_s).toString(), QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != u"https" && url.scheme() != u"http")) {
        qCWarning(lcShell) << "app.json has no usable webPage address";
        return {};
    }
    return url;
}

void WebSiteScript::openWebPage() {
    const QUrl url = webPageAddress();
    if (url.isEmpty()) return;
    if (!scene().urlOpener().open(url)) qCWarning(lcShell) << "Cannot open" << url.toString();
}
