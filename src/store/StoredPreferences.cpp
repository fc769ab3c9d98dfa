/*
 * Turns the text kept under each preference key into a typed value inside its range, and back. The
 * readers share one path: fetch the value, return the default silently when there is none,
 * otherwise trim and parse the text, pick the value to use and report a replacement through
 * logCorrection. They leave the stored text as it is, so a bad value stays in the file until a
 * setter writes that key. The setters bring numbers into range before passing them to Prefs, and
 * return its result.
 */
#include "store/StoredPreferences.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <QVariant>

#include "memory/DailyPlan.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

using namespace Qt::StringLiterals;

const QString StoredPreferences::speedKey = u"SPEED"_s;
const QString StoredPreferences::dailyKey = u"DAILY"_s;
const QString StoredPreferences::captureButtonKey = u"CAPTURE_BUTTON"_s;
const QString StoredPreferences::retentionKey = u"RETENTION"_s;
const QString StoredPreferences::budgetKey = u"BUDGET"_s;
const QString StoredPreferences::themeKey = u"THEME"_s;

namespace {

// The stored text of each theme, in the order of StoredPreferences::Theme.
const QStringList& themeTexts() {
    // Positions matter: theme() casts an index in this list to Theme and setTheme() looks the text
    // up by the enum's number, so a new theme needs its text at the matching place.
    static const QStringList texts{u"desktop"_s, u"light"_s, u"dark"_s};
    return texts;
}

// Logs a correction once per file, key and stored text: the preferences are read often.
void logCorrection(const Prefs& prefs, const QString& key, const QString& stored,
                   const QString& used) {
    // The stored text is part of the mark, so a different bad value under the same key is logged
    // too.
    if (!prefs.firstTime(key + u'=' + stored)) return;
    qCWarning(lcStore).noquote()
        << u"The preference %1 holds \"%2\", which is not a valid value; using %3"_s.arg(
               key, stored, used);
}

}  // namespace

float StoredPreferences::validSpeed(float speed) {
    // Tested first because std::clamp would hand a NaN straight back.
    if (!std::isfinite(speed)) return speedWhenAbsent;
    return std::clamp(speed, slowestSpeed, fastestSpeed);
}

int StoredPreferences::validDailyCount(int count) {
    if (count == noDailyCount) return noDailyCount;
    // Counts too low fall back to "not chosen" instead of rising to 1, while 25 is cut to 20.
    if (count < fewestDaily) return noDailyCount;
    return std::min(count, mostDaily);
}

float StoredPreferences::speed() const {
    const QVariant stored = prefs_.value(speedKey);
    if (!stored.isValid()) return speedWhenAbsent;
    bool ok = false;
    // Read as a double: as a float, 1e308 would turn into infinity and 1e-50 into 0 unseen.
    const double value = stored.toString().trimmed().toDouble(&ok);
    // A float written reads back as the shortest text that gives it, which may fall a little
    // outside the float bounds ("0.1" < 0.1f).
    constexpr double slack = 1e-6;
    // The cast value is still clamped, since the slack lets in 0.0999995, which lies below the
    // slowest speed.
    if (ok && value >= slowestSpeed - slack && value <= fastestSpeed + slack)
        return std::clamp(static_cast<float>(value), slowestSpeed, fastestSpeed);
    float used = speedWhenAbsent;
    // A finite 3 becomes 1.0 and 0.02 becomes 0.1; "inf" and "nan" parse but have no nearest
    // speed, so they keep the default.
    if (ok && std::isfinite(value)) used = value < slowestSpeed ? slowestSpeed : fastestSpeed;
    logCorrection(prefs_, speedKey, stored.toString(), QString::number(used));
    return used;
}

bool StoredPreferences::setSpeed(float speed) {
    return prefs_.setFloat(speedKey, validSpeed(speed));
}

int StoredPreferences::dailyCount() const {
    const QVariant stored = prefs_.value(dailyKey);
    if (!stored.isValid()) return noDailyCount;
    bool ok = false;
    const qlonglong value = stored.toString().trimmed().toLongLong(&ok);
    int used = noDailyCount;
    if (ok) used = value > mostDaily ? mostDaily : validDailyCount(static_cast<int>(value));
    // A stored -1 is valid and passes silently; 0 reads as -1 and is logged.
    if (!ok || used != value)
        logCorrection(prefs_, dailyKey, stored.toString(), QString::number(used));
    return used;
}

bool StoredPreferences::setDailyCount(int count) {
    return prefs_.setInt(dailyKey, validDailyCount(count));
}

bool StoredPreferences::captureButtonShown() const {
    const QVariant stored = prefs_.value(captureButtonKey);
    if (!stored.isValid()) return true;
    const QString text = stored.toString().trimmed();
    // Only "0" hides the button; unreadable text leaves it shown.
    if (text == u"0"_s) return false;
    if (text != u"1"_s) logCorrection(prefs_, captureButtonKey, stored.toString(), u"1"_s);
    return true;
}

bool StoredPreferences::setCaptureButtonShown(bool shown) {
    return prefs_.setInt(captureButtonKey, shown ? 1 : 0);
}

// For example, 0.874 gives 87.4, rounds to 87 and returns 0.87; 0.5 is raised to 0.80.
double StoredPreferences::validRetention(double retention) {
    if (!std::isfinite(retention)) return retentionWhenAbsent;
    // Hundredths, as the setting offers them (a float does not hold 0.9 exactly).
    return std::clamp(std::round(retention * 100.0) / 100.0, lowestRetention, highestRetention);
}

double StoredPreferences::retention() const {
    const QVariant stored = prefs_.value(retentionKey);
    if (!stored.isValid()) return retentionWhenAbsent;
    bool ok = false;
    const double value = stored.toString().trimmed().toDouble(&ok);
    const double used = ok ? validRetention(value) : retentionWhenAbsent;
    // Rounding to hundredths moves a value by at most about 0.005, so 0.874 is not reported but
    // 0.99, cut to 0.97, is. NaN needs its own test because its comparison is false.
    if (!ok || !std::isfinite(value) || std::abs(used - value) > 0.005)
        logCorrection(prefs_, retentionKey, stored.toString(), QString::number(used));
    return used;
}

bool StoredPreferences::setRetention(double retention) {
    return prefs_.setFloat(retentionKey, static_cast<float>(validRetention(retention)));
}

int StoredPreferences::dailyBudget() const {
    const QVariant stored = prefs_.value(budgetKey);
    if (!stored.isValid()) return 0;
    bool ok = false;
    const qlonglong value = stored.toString().trimmed().toLongLong(&ok);
    // Clamped while still 64 bits wide, so a huge number cannot wrap to a small one in the cast.
    // The upper bound is the last entry of kBudgets, which therefore has to be the largest.
    const int used = ok ? DailyPlan::validBudget(static_cast<int>(std::clamp<qlonglong>(
                              value, -1, DailyPlan::kBudgets[std::size(DailyPlan::kBudgets) - 1])))
                        : 0;
    if (!ok || used != value)
        logCorrection(prefs_, budgetKey, stored.toString(), QString::number(used));
    return used;
}

bool StoredPreferences::setDailyBudget(int minutes) {
    return prefs_.setInt(budgetKey, DailyPlan::validBudget(minutes));
}

StoredPreferences::Theme StoredPreferences::theme() const {
    const QVariant stored = prefs_.value(themeKey);
    if (!stored.isValid()) return Theme::Desktop;
    // Case is ignored, so "Dark" matches index 2, Theme::Dark, without a log entry.
    const auto index = themeTexts().indexOf(stored.toString().trimmed().toLower());
    if (index >= 0) return static_cast<Theme>(index);
    logCorrection(prefs_, themeKey, stored.toString(), themeTexts().first());
    return Theme::Desktop;
}

bool StoredPreferences::setTheme(Theme theme) {
    return prefs_.set(themeKey, themeTexts().at(static_cast<int>(theme)));
}
