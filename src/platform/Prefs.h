#pragma once

#include <QSettings>
#include <QString>

// Persistent floats and ints under string keys, in an INI file of the data folder.
class Prefs final {
    Q_DISABLE_COPY_MOVE(Prefs)

public:
    explicit Prefs(const QString& filePath);

    float getFloat(const QString& key, float defaultValue) const;
    void setFloat(const QString& key, float value);
    int getInt(const QString& key, int defaultValue) const;
    void setInt(const QString& key, int value);
    bool hasKey(const QString& key) const;
    QString filePath() const { return settings_.fileName(); }

private:
    mutable QSettings settings_;
};
