#pragma once

#include <memory>

#include <QSet>
#include <QSettings>
#include <QString>
#include <QVariant>

// Persistent values under string keys, in an INI file of the data folder.
//
// Every write reaches the file at once: set() writes and syncs, and when the file cannot be
// written (read-only, immutable, a folder in its place, a full disk) the key gets back what it
// held, so that what is read afterwards is what the file holds, and set() returns false.
// Which values a key may hold is the concern of whoever reads it (StoredPreferences).
class Prefs final {
    Q_DISABLE_COPY_MOVE(Prefs)

public:
    explicit Prefs(const QString& filePath);

    // The value stored under `key`, or an invalid QVariant when there is none.
    QVariant value(const QString& key) const;
    bool set(const QString& key, const QVariant& value);

    float getFloat(const QString& key, float defaultValue) const;
    bool setFloat(const QString& key, float value) { return set(key, value); }
    int getInt(const QString& key, int defaultValue) const;
    bool setInt(const QString& key, int value) { return set(key, value); }
    bool hasKey(const QString& key) const;
    QString filePath() const { return filePath_; }

    // True the first time `note` is given for this file: a reader that corrects a stored value
    // logs the correction once, however often it reads it.
    bool firstTime(const QString& note) const;

private:
    QString filePath_;
    // Made afresh after a failed write: a QSettings keeps reporting the first error it met.
    std::unique_ptr<QSettings> settings_;
    bool failed_ = false;
    mutable QSet<QString> notes_;
};
