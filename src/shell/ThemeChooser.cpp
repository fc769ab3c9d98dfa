/*
 * Offers three theme options as a card and keeps the window's look in step with the stored
 * preference. The widget holds no copy of the theme: building the card, a click and a desktop
 * palette change each read it again through StoredPreferences. A click runs choose(), which
 * writes, reads back, marks the options and applies the look; a palette change goes from
 * eventFilter() straight to applyStored(), since the marked option stays the same. The scene is
 * held by reference and must outlive the card.
 */
#include "shell/ThemeChooser.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/Accessible.h"
#include "platform/Look.h"
#include "platform/Scene.h"
#include "shell/WriteRule.h"

using namespace Qt::StringLiterals;

namespace {

// Reduces the three stored choices to the two looks that can be applied. Desktop leaves the switch
// and is settled at the moment of the call, so the result can differ from one call to the next.
Look::Theme resolved(StoredPreferences::Theme theme) {
    switch (theme) {
        case StoredPreferences::Theme::Light:
            return Look::Theme::Light;
        case StoredPreferences::Theme::Dark:
            return Look::Theme::Dark;
        case StoredPreferences::Theme::Desktop:
            break;
    }
    return Look::desktopTheme();
}

}  // namespace

ThemeChooser::ThemeChooser(Scene& scene, QWidget* parent) : QWidget(parent), scene_(scene) {
    setObjectName(u"looks_card"_s);
    setProperty("role", u"card"_s);
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 16);
    layout->setSpacing(10);
    layout->addWidget(Look::wrappedLabel(tr("Looks"), u"card_title"_s, this));
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    layout->addLayout(row);
    light_button = addOption(tr("Light"), u"theme_light"_s, StoredPreferences::Theme::Light);
    dark_button = addOption(tr("Dark"), u"theme_dark"_s, StoredPreferences::Theme::Dark);
    desktop_button =
        addOption(tr("Desktop"), u"theme_desktop"_s, StoredPreferences::Theme::Desktop);
    for (QPushButton* option : {light_button, dark_button, desktop_button})
        row->addWidget(option, 1);
    desktop_button->setToolTip(tr("The theme the desktop uses"));
    desktop_button->setAccessibleDescription(desktop_button->toolTip());
    // This only marks the stored option; building the card does not apply the theme to the window.
    showChosen(StoredPreferences(scene.prefs()).theme());
    // The palette event is delivered to the application object, so the filter has to sit there. Qt
    // drops the filter when this widget is destroyed.
    QCoreApplication::instance()->installEventFilter(this);
}

ThemeChooser::~ThemeChooser() = default;

QPushButton* ThemeChooser::addOption(const QString& text, const QString& name,
                                     StoredPreferences::Theme theme) {
    auto* option = new ChoiceButton(this);
    option->setObjectName(name);
    option->setText(text);
    option->setCursor(Qt::PointingHandCursor);
    option->setMinimumHeight(44);
    // Ignoring the text's width, together with the equal stretch each option gets in the row,
    // makes the three buttons equally wide in any translation.
    option->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    connect(option, &QPushButton::clicked, this, [this, theme] { choose(theme); });
    return option;
}

// A failed write is reported but does not end the method: if Dark is clicked and the file still
// holds Light, Light is marked and applied again.
void ThemeChooser::choose(StoredPreferences::Theme theme) {
    StoredPreferences prefs(scene_.prefs());
    if (!prefs.setTheme(theme)) WriteRule::reportFailure(scene_);
    // What the file holds is what shows, whether or not the write reached it.
    showChosen(prefs.theme());
    applyStored(scene_);
}

void ThemeChooser::showChosen(StoredPreferences::Theme theme) {
    const std::pair<QPushButton*, StoredPreferences::Theme> options[] = {
        {light_button, StoredPreferences::Theme::Light},
        {dark_button, StoredPreferences::Theme::Dark},
        {desktop_button, StoredPreferences::Theme::Desktop}};
    // Every option is set, not just the new one, so the earlier choice loses its mark.
    for (const auto& [button, value] : options) {
        const bool chosen = value == theme;
        // Not by colour alone: the chosen option carries a check mark.
        Look::setChosenCaption(button, chosen);
        Accessible::setChosen(button, chosen);
    }
}

bool ThemeChooser::eventFilter(QObject* watched, QEvent* event) {
    // A filter on the application sees the events of all objects in its thread, so the cheap tests
    // come first and the preference is read only on a palette change. With Light or Dark stored,
    // the change is ignored.
    if (watched == QCoreApplication::instance() &&
        event->type() == QEvent::ApplicationPaletteChange &&
        StoredPreferences(scene_.prefs()).theme() == StoredPreferences::Theme::Desktop)
        applyStored(scene_);
    // The base returns false, so the event still reaches its receiver.
    return QWidget::eventFilter(watched, event);
}

void ThemeChooser::applyStored(Scene& scene) {
    Look::applyTheme(scene.window(), resolved(StoredPreferences(scene.prefs()).theme()));
}
