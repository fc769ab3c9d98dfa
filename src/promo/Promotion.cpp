/*
 * Turns the packaged table's JSON entries into a checked list of promotions in file order, and
 * looks single entries up in such a list.
 */
#include "promo/Promotion.h"

#include <QJsonArray>
#include <QJsonObject>

#include "platform/AppTable.h"
#include "platform/Log.h"

using namespace Qt::StringLiterals;

namespace {

QUrl storeAddress(const QJsonObject& entry, const QString& field) {
    // Strict parsing rejects a malformed address, and every rejection becomes an empty QUrl, which
    // is what promotionTable() tests for.
    const QUrl url(entry.value(field).toString(), QUrl::StrictMode);
    return url.isValid() && url.scheme() == u"https" && !url.host().isEmpty() ? url : QUrl();
}

}  // namespace

QList<Promotion> promotionTable() {
    QList<Promotion> table;
    // A missing or non-array value reads as an empty array, giving an empty table; an entry that
    // is no object has an empty key and is dropped below.
    for (const QJsonValue value : appTable().value(u"promotions"_s).toArray()) {
        const QJsonObject entry = value.toObject();
        Promotion p{entry.value(u"key"_s).toString(),    entry.value(u"name"_s).toString(),
                    entry.value(u"pitch"_s).toString(),  entry.value(u"picture"_s).toString(),
                    entry.value(u"second"_s).toString(), storeAddress(entry, u"android"_s),
                    storeAddress(entry, u"ios"_s)};
        if (p.key.isEmpty() || p.android.isEmpty() || p.ios.isEmpty()) {
            qCWarning(lcPromo) << "app.json: promotion" << p.key
                               << "needs a key and two https store addresses; left out";
            continue;
        }
        table.append(p);
    }
    return table;
}

const Promotion* findPromotion(const QList<Promotion>& table, const QString& key) {
    // With duplicate keys the first entry wins. The pointer refers into the caller's list, so it
    // must not outlive or survive a change of that list.
    for (const Promotion& p : table)
        if (p.key == key) return &p;
    return nullptr;
}
