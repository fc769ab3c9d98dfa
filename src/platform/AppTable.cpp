/*
 * Loads the packaged JSON table from the app's resources, turning each failure into a logged
 * warning and an empty object.
 */
#include "platform/AppTable.h"

#include <QFile>
#include <QJsonDocument>

#include "platform/Log.h"

using namespace Qt::StringLiterals;

QJsonObject appTable() {
    QFile file(u":/app.json"_s);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcApp) << "Cannot read app.json:" << file.errorString();
        return {};
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        qCWarning(lcApp) << "app.json is not valid JSON:" << error.errorString();
        return {};
    }
    // An array is valid JSON as well and passes the parse check, so the root's type needs its own
    // test.
    if (!doc.isObject()) {
        qCWarning(lcApp) << "app.json is not a JSON object";
        return {};
    }
    return doc.object();
}
