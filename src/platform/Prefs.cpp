#include "platform/Prefs.h"

Prefs::Prefs(const QString& filePath) : settings_(filePath, QSettings::IniFormat) {}

float Prefs::getFloat(const QString& key, float defaultValue) const {
    bool ok = false;
    const float value = settings_.value(key).toFloat(&ok);
    return ok ? value : defaultValue;
}

void Prefs::setFloat(const QString& key, float value) { settings_.setValue(key, value); }

int Prefs::getInt(const QString& key, int defaultValue) const {
    bool ok = false;
    const int value = settings_.value(key).toInt(&ok);
    return ok ? value : defaultValue;
}

void Prefs::setInt(const QString& key, int value) { settings_.setValue(key, value); }

bool Prefs::hasKey(const QString& key) const { return settings_.contains(key); }
