#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// One promoted app, as the packaged app.json lists it under "promotions": the key (the name of
// its page object), what the page shows (name, one-line pitch, a bundled picture, an optional
// second layer) and the addresses of the app in the Android and the iOS app store.
struct Promotion {
    QString key;
    QString name;
    QString pitch;
    QString picture;
    // The text of the page's second layer; a page without one has a single layer.
    QString second;
    QUrl android;
    QUrl ios;
};

// The promotion table of the packaged app.json. Entries without a key or without two https
// store addresses are left out (and logged).
QList<Promotion> promotionTable();
// The entry whose key equals `key` exactly, or null.
const Promotion* findPromotion(const QList<Promotion>& table, const QString& key);
