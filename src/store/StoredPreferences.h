#pragma once

#include <QString>

class Prefs;

// Every preference the app stores, read and written in this one place, each with the rule that
// keeps it in its valid range. A stored value outside it (edited by hand, written by another
// program, damaged) is read as the nearest valid value, or as the value for "absent" when it has
// no nearest one, and the correction is logged once. Writes keep to the same rules and report
// whether the value reached the file.
//
//   SPEED           speech rate: a finite number in [0.1, 1.0]; absent 0.4
//   DAILY           new words a day: -1 (not chosen yet) or 1..20; absent -1; a count above 20
//                   reads as 20, one of 0 or below (or not a whole number) as not chosen
//   CAPTURE_BUTTON  whether the screenshot button shows: 0 or 1; absent 1
//   RETENTION       the review scheduler's desired retention: hundredths in [0.80, 0.97];
//                   absent 0.90
//   BUDGET          the daily plan's minutes a day: 0 (the daily count rules) or one of
//                   5, 10, 15, 20, 30, 45, 60; absent 0; another whole number reads as the
//                   nearest of those, 0 or below as 0
//   THEME           the look: "light", "dark" or "desktop" (the desktop's own); absent desktop
class StoredPreferences final {
public:
    explicit StoredPreferences(Prefs& prefs) : prefs_(prefs) {}

    static const QString speedKey;
    static const QString dailyKey;
    static const QString captureButtonKey;
    static const QString retentionKey;
    static const QString budgetKey;
    static const QString themeKey;

    // The themes the look may be shown in; Desktop follows the desktop's palette.
    enum class Theme { Desktop, Light, Dark };

    static constexpr float slowestSpeed = 0.1f;
    static constexpr float fastestSpeed = 1.0f;
    static constexpr float speedWhenAbsent = 0.4f;
    static constexpr int noDailyCount = -1;
    static constexpr int fewestDaily = 1;
    static constexpr int mostDaily = 20;
    static constexpr double lowestRetention = 0.80;
    static constexpr double highestRetention = 0.97;
    static constexpr double retentionWhenAbsent = 0.90;

    float speed() const;
    bool setSpeed(float speed);
    int dailyCount() const;
    bool setDailyCount(int count);
    bool captureButtonShown() const;
    bool setCaptureButtonShown(bool shown);
    double retention() const;
    bool setRetention(double retention);
    int dailyBudget() const;
    bool setDailyBudget(int minutes);
    Theme theme() const;
    bool setTheme(Theme theme);

    // The valid values nearest to `speed` and `count`.
    static float validSpeed(float speed);
    static int validDailyCount(int count);
    static double validRetention(double retention);

private:
    Prefs& prefs_;
};
