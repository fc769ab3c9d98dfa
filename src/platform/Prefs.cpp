#include "platform/Prefs.h"

#include "platform/Log.h"

using namespace Qt::StringLiterals;

Prefs::Prefs(const QString& filePath)
    : filePath_(filePath), settings_(std::make_unique<QSettings>(filePath, QSettings::IniFormat)) {}

QVariant Prefs::value(const QString& key) const {
    return settings_->contains(key) ? settings_->value(key) : QVariant();
}

bool Prefs::set(const QString& key, const QVariant& value) {
    // Made afresh only now: one made while the file was still unwritable would start with that
    // error.
    if (failed_) settings_ = std::make_unique<QSettings>(filePath_, QSettings::IniFormat);
    failed_ = false;
    const QVariant before = this->value(key);
    settings_->setValue(key, value);
    settings_->sync();
    if (settings_->status() == QSettings::NoError) return true;
    qCWarning(lcApp).noquote() << u"Cannot write the preference %1 to %2"_s.arg(key, filePath_);
    // The unwritten value must not be read back as if it were stored.
    if (before.isValid())
        settings_->setValue(key, before);
    else
        settings_->remove(key);
    failed_ = true;
    return false;
}

float Prefs::getFloat(const QString& key, float defaultValue) const {
    bool ok = false;
    const float value = settings_->value(key).toFloat(&ok);
    return ok ? value : defaultValue;
}

int Prefs::getInt(const QString& key, int defaultValue) const {
    bool ok = false;
    const int value = settings_->value(key).toInt(&ok);
    return ok ? value : defaultValue;
}

bool Prefs::hasKey(const QString& key) const { return settings_->contains(key); }

bool Prefs::firstTime(const QString& note) const {
    if (notes_.contains(note)) return false;
    notes_.insert(note);
    return true;
}
