#include <QApplication>
#include <QFile>
#include <QPalette>
#include <QRegularExpression>

#include "platform/Log.h"
#include "platform/Look.h"
#include "platform/RichLabel.h"
#include "platform/TintImage.h"

using namespace Qt::StringLiterals;

namespace Look {

namespace {

// A colour of both palettes: its name in the style sheet, then its value in the light and the
// dark theme as style sheet text. The light values are the app's colours as first drawn.
struct Named {
    QString name;
    QString light;
    QString dark;
};

// clang-format off
const QList<Named> kPalette{
    {u"screen"_s, u"#f2f4f7"_s, u"#15191e"_s},
    {u"surface"_s, u"#ffffff"_s, u"#1f252c"_s},
    {u"card_screen"_s, u"#f5f6f8"_s, u"#181c21"_s},
    {u"row"_s, u"#f0f3f6"_s, u"#2a3139"_s},
    {u"row_hover"_s, u"#e3e9ef"_s, u"#343c45"_s},
    {u"row_pressed"_s, u"#d6dee6"_s, u"#3e4752"_s},
    {u"chip"_s, u"#e6eaef"_s, u"#2c333b"_s},
    {u"chip_hover"_s, u"#dbe1e8"_s, u"#363e47"_s},
    {u"goal_word"_s, u"#e6ecf2"_s, u"#2c333b"_s},
    {u"goal_word_hover"_s, u"#d9e1e9"_s, u"#363e47"_s},
    {u"track"_s, u"#eef1f4"_s, u"#262c33"_s},
    {u"slider_groove"_s, u"#dde3ea"_s, u"#3a424b"_s},
    {u"progress_track"_s, u"#e1e6ec"_s, u"#3a424b"_s},
    {u"keyboard"_s, u"#d5dae0"_s, u"#2a3037"_s},
    {u"scroll_handle"_s, u"#9aa4ae"_s, u"#5d6772"_s},
    {u"scroll_handle_hover"_s, u"#7d8893"_s, u"#7d8893"_s},
    {u"tab_hover"_s, u"#f2f6fa"_s, u"#262d35"_s},
    {u"tint"_s, u"#eef5fc"_s, u"#1a2a3a"_s},
    {u"tint_strong"_s, u"#e3eef8"_s, u"#1d3146"_s},
    {u"tint_opened"_s, u"#e1edf8"_s, u"#1d3146"_s},
    {u"tint_hover"_s, u"#d5e6f5"_s, u"#234060"_s},
    {u"tint_pressed"_s, u"#e8f1fa"_s, u"#234060"_s},
    {u"cloud"_s, u"#e9f1f9"_s, u"#18242f"_s},
    {u"selection"_s, u"#cfe3f6"_s, u"#24507a"_s},
    {u"promo_track"_s, u"#d7e6f4"_s, u"#2a3d50"_s},
    {u"tick_chip"_s, u"#dff1e3"_s, u"#1f3a27"_s},
    {u"danger_tint"_s, u"#fdf1ef"_s, u"#3a1f1c"_s},
    {u"danger_tint_strong"_s, u"#f8dcd8"_s, u"#4a2622"_s},
    {u"accent"_s, u"rgb(11, 116, 196)"_s, u"rgb(11, 116, 196)"_s},
    {u"accent_hover"_s, u"rgb(9, 101, 171)"_s, u"rgb(9, 101, 171)"_s},
    {u"accent_pressed"_s, u"rgb(7, 84, 143)"_s, u"rgb(7, 84, 143)"_s},
    {u"action_hover"_s, u"rgb(16, 128, 214)"_s, u"rgb(16, 128, 214)"_s},
    {u"action_pressed"_s, u"rgb(8, 92, 158)"_s, u"rgb(8, 92, 158)"_s},
    {u"shade_hover"_s, u"rgba(0, 0, 0, 0.06)"_s, u"rgba(255, 255, 255, 0.08)"_s},
    {u"shade_pressed"_s, u"rgba(0, 0, 0, 0.12)"_s, u"rgba(255, 255, 255, 0.14)"_s},
    {u"key_pressed"_s, u"rgba(0, 0, 0, 0.15)"_s, u"rgba(255, 255, 255, 0.16)"_s},
    {u"row_shade_hover"_s, u"rgba(0, 0, 0, 10)"_s, u"rgba(255, 255, 255, 14)"_s},
    {u"backdrop"_s, u"rgba(0, 0, 0, 0.35)"_s, u"rgba(0, 0, 0, 0.6)"_s},
    {u"card_shade"_s, u"rgba(15, 23, 42, 90)"_s, u"rgba(0, 0, 0, 140)"_s},
    {u"accent_shade_faint"_s, u"rgba(11, 116, 196, 0.06)"_s, u"rgba(108, 182, 245, 0.08)"_s},
    {u"accent_shade_hover"_s, u"rgba(11, 116, 196, 0.10)"_s, u"rgba(108, 182, 245, 0.14)"_s},
    {u"accent_shade_pressed"_s, u"rgba(11, 116, 196, 0.20)"_s, u"rgba(108, 182, 245, 0.24)"_s},
    {u"accent_shade_selected"_s, u"rgba(11, 116, 196, 0.14)"_s, u"rgba(108, 182, 245, 0.20)"_s},
    {u"undo_hover"_s, u"rgba(159, 208, 255, 0.18)"_s, u"rgba(159, 208, 255, 0.18)"_s},
    {u"on_accent_faint"_s, u"rgba(255, 255, 255, 20)"_s, u"rgba(255, 255, 255, 20)"_s},
    {u"on_accent_hover"_s, u"rgba(255, 255, 255, 30)"_s, u"rgba(255, 255, 255, 30)"_s},
    {u"on_accent_focus"_s, u"rgba(255, 255, 255, 36)"_s, u"rgba(255, 255, 255, 36)"_s},
    {u"on_dark_hover"_s, u"rgba(255, 255, 255, 40)"_s, u"rgba(255, 255, 255, 40)"_s},
    {u"on_accent_badge"_s, u"rgba(0, 0, 0, 60)"_s, u"rgba(0, 0, 0, 60)"_s},
    {u"on_accent_pressed"_s, u"rgba(255, 255, 255, 60)"_s, u"rgba(255, 255, 255, 60)"_s},
    {u"text"_s, u"#1f2933"_s, u"#e6eaee"_s},
    {u"text_card"_s, u"#1f252b"_s, u"#e6eaee"_s},
    {u"text_history"_s, u"#2a3139"_s, u"#dde2e7"_s},
    {u"text_chip"_s, u"#38414a"_s, u"#c9d0d7"_s},
    {u"text_small"_s, u"#4a535c"_s, u"#b4bcc5"_s},
    {u"text_secondary"_s, u"#4a5560"_s, u"#b4bcc5"_s},
    {u"text_muted"_s, u"#5b6672"_s, u"#a7b0ba"_s},
    {u"text_caption"_s, u"#66707a"_s, u"#a0a9b3"_s},
    {u"undo_text"_s, u"#9fd0ff"_s, u"#9fd0ff"_s},
    {u"on_accent"_s, u"#ffffff"_s, u"#ffffff"_s},
    {u"accent_text"_s, u"rgb(11, 116, 196)"_s, u"rgb(108, 182, 245)"_s},
    {u"danger_text"_s, u"rgb(196, 43, 28)"_s, u"rgb(255, 138, 122)"_s},
    {u"focus_dark"_s, u"#073f6b"_s, u"rgb(158, 208, 250)"_s},
    {u"field_border"_s, u"#cfd6de"_s, u"#4a535c"_s},
    {u"border"_s, u"#e1e5ea"_s, u"#3a424b"_s},
    {u"accent_line"_s, u"rgb(11, 116, 196)"_s, u"rgb(108, 182, 245)"_s},
    {u"accent_border"_s, u"rgb(160, 196, 226)"_s, u"rgb(63, 109, 150)"_s},
    {u"danger_border"_s, u"rgb(226, 150, 142)"_s, u"rgb(150, 70, 62)"_s},
    {u"danger_border_soft"_s, u"rgb(240, 190, 184)"_s, u"rgb(120, 60, 54)"_s},
    {u"focus_soft"_s, u"rgba(11, 116, 196, 0.45)"_s, u"rgba(108, 182, 245, 0.55)"_s},
    {u"focus_row"_s, u"rgba(11, 116, 196, 140)"_s, u"rgba(108, 182, 245, 160)"_s},
    {u"on_accent_border"_s, u"rgba(255, 255, 255, 160)"_s, u"rgba(255, 255, 255, 160)"_s},
    // The accent of a text on a tinted ground, a shade darker so that it reads at 4.5:1.
    {u"accent_text_on_tint"_s, u"rgb(8, 104, 178)"_s, u"rgb(108, 182, 245)"_s},
    // The caption of a chosen option, on the accent (light) or the light accent (dark).
    {u"on_chosen"_s, u"#ffffff"_s, u"#15191e"_s},
    // Painted in code, not named by the sheet: the icon grey, the word states (the store's
    // colours in the light theme; in the dark one shades that read at 4.5:1 on its cards), the
    // Read tab's state colours, and the calendar's days.
    {u"icon_grey"_s, u"#555f6b"_s, u"#a7b0ba"_s},
    {u"day_selected"_s, u"rgb(250, 232, 205)"_s, u"rgb(74, 59, 34)"_s},
    {u"state_learnt"_s, u"#000000"_s, u"#e6eaee"_s},
    {u"state_learning"_s, u"#e38d14"_s, u"#f2a94a"_s},
    {u"state_new"_s, u"#e33713"_s, u"#ff8466"_s},
    {u"read_known"_s, u"#1f2933"_s, u"#e6eaee"_s},
    {u"read_learning"_s, u"#9a5800"_s, u"#f2a94a"_s},
    {u"read_new"_s, u"#c0320f"_s, u"#ff8466"_s},
    {u"read_not_in_bank"_s, u"#5f6b76"_s, u"#a7b0ba"_s},
};
// clang-format on

// The light colours code paints with, and the name of the colour that stands for each in the
// dark theme. The accent of an icon or a text becomes the lighter accent that reads on dark.
const QList<std::pair<QColor, QString>>& codePairs() {
    static const QList<std::pair<QColor, QString>> pairs{
        {accent, u"accent_text"_s},
        {QColor(0x55, 0x5f, 0x6b), u"icon_grey"_s},
        {QColor(0, 0, 0), u"state_learnt"_s},
        {QColor(227, 141, 20), u"state_learning"_s},
        {QColor(227, 55, 19), u"state_new"_s},
        {QColor(0xe3, 0x37, 0x14), u"state_new"_s},
        {QColor(0x1f, 0x29, 0x33), u"read_known"_s},
        {QColor(0x9a, 0x58, 0x00), u"read_learning"_s},
        {QColor(0xc0, 0x32, 0x0f), u"read_new"_s},
        {QColor(0x5f, 0x6b, 0x76), u"read_not_in_bank"_s},
        {QColor(196, 43, 28), u"danger_text"_s},
        {QColor(9, 101, 171), u"accent_text"_s},
        {QColor(250, 232, 205), u"day_selected"_s},
        {QColor(0xeb, 0xed, 0xf0), u"track"_s},
        {QColor(242, 194, 194), u"danger_tint_strong"_s},
    };
    return pairs;
}

Theme shown = Theme::Light;

// A colour of the sheet's text: #rrggbb, rgb(r, g, b) or rgba(r, g, b, a) with `a` a fraction
// (0.35) or a whole 0-255 value.
QColor parse(const QString& text) {
    static const QRegularExpression function(u"^rgba?\\(([^)]*)\\)$"_s);
    const QRegularExpressionMatch m = function.match(text);
    if (!m.hasMatch()) return QColor(text);
    const QStringList parts = m.captured(1).split(u',');
    if (parts.size() < 3) return {};
    QColor colour(parts[0].trimmed().toInt(), parts[1].trimmed().toInt(),
                  parts[2].trimmed().toInt());
    if (parts.size() == 4) {
        const QString alpha = parts[3].trimmed();
        colour.setAlpha(alpha.contains(u'.') ? qRound(alpha.toDouble() * 255) : alpha.toInt());
    }
    return colour;
}

const Named* find(QStringView name) {
    for (const Named& colour : kPalette)
        if (colour.name == name) return &colour;
    return nullptr;
}

QString valueIn(const Named& colour, Theme theme) {
    return theme == Theme::Dark ? colour.dark : colour.light;
}

// The widget palette of the dark theme, for what the sheet leaves to the style (check boxes'
// indicators, the text cursor, selections): the window's only, so the light theme keeps Qt's.
QPalette darkPalette() {
    QPalette p;
    const auto set = [&p](QPalette::ColorRole role, QStringView name) {
        p.setColor(role, colour(name));
    };
    set(QPalette::Window, u"screen");
    set(QPalette::WindowText, u"text");
    set(QPalette::Base, u"surface");
    set(QPalette::AlternateBase, u"row");
    set(QPalette::Text, u"text");
    set(QPalette::Button, u"row");
    set(QPalette::ButtonText, u"text");
    set(QPalette::Highlight, u"accent");
    set(QPalette::HighlightedText, u"on_accent");
    set(QPalette::ToolTipBase, u"surface");
    set(QPalette::ToolTipText, u"text");
    set(QPalette::PlaceholderText, u"text_muted");
    set(QPalette::Mid, u"border");
    set(QPalette::Light, u"row_hover");
    set(QPalette::Dark, u"card_screen");
    return p;
}

// Draws again what code tinted: the tinted images, the icons of icon buttons, the links.
void retint(QWidget* window) {
    for (auto* image : window->findChildren<TintImage*>()) image->update();
    for (auto* label : window->findChildren<RichLabel*>()) label->restyle();
    for (auto* button : window->findChildren<QAbstractButton*>()) {
        const QVariant picture = button->property("tintPicture");
        if (!picture.isValid()) continue;
        button->setIcon(icon(picture.toString(), button->property("tintColour").value<QColor>(),
                             button->iconSize().width()));
    }
}

}  // namespace

Theme theme() { return shown; }

ThemeChanges& themeChanges() {
    static ThemeChanges changes;
    return changes;
}

Theme desktopTheme() {
    const QPalette platform = QGuiApplication::palette();
    return platform.color(QPalette::Window).lightness() <
                   platform.color(QPalette::WindowText).lightness()
               ? Theme::Dark
               : Theme::Light;
}

QString styleSheet(Theme theme) {
    QFile file(u":/style.qss"_s);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcApp) << "Cannot read the stylesheet:" << file.errorString();
        return {};
    }
    const QString sheet = QString::fromUtf8(file.readAll());
    static const QRegularExpression reference(u"@([a-z_]+)"_s);
    QString out;
    out.reserve(sheet.size());
    qsizetype from = 0;
    for (auto it = reference.globalMatch(sheet); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(sheet).mid(from, m.capturedStart() - from);
        if (const Named* colour = find(m.capturedView(1)))
            out += valueIn(*colour, theme);
        else
            qCWarning(lcApp) << "The stylesheet names an unknown colour" << m.captured();
        from = m.capturedEnd();
    }
    out += QStringView(sheet).mid(from);
    return out;
}

void applyTheme(QWidget* window, Theme theme) {
    const bool changed = theme != shown;
    shown = theme;
    window->setPalette(theme == Theme::Dark ? darkPalette() : QPalette());
    window->setStyleSheet(styleSheet(theme));
    if (!changed) return;
    retint(window);
    emit themeChanges().changed();
}

QColor colour(QStringView name) { return colour(name, shown); }

QColor colour(QStringView name, Theme theme) {
    const Named* named = find(name);
    return named ? parse(valueIn(*named, theme)) : QColor();
}

QColor themed(const QColor& light, QStringView role) {
    if (shown == Theme::Dark && !role.isEmpty() && light == colour(role, Theme::Light))
        return colour(role);
    return themed(light);
}

QColor themed(const QColor& light) {
    if (shown == Theme::Light) return light;
    for (const auto& [from, name] : codePairs()) {
        if (from.rgb() != light.rgb()) continue;
        QColor dark = colour(name);
        dark.setAlpha(light.alpha());
        return dark;
    }
    return light;
}

}  // namespace Look
