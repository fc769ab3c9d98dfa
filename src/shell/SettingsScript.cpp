#include "shell/SettingsScript.h"

#include <cmath>

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/Look.h"
#include "platform/Scene.h"
#include "shell/HomeScript.h"
#include "shell/MessageScript.h"
#include "store/SingletonScript.h"

using namespace Qt::StringLiterals;

namespace {

QWidget* makeCard(const QString& name, const QString& heading, QWidget* parent) {
    QWidget* card = Look::styledBox(name, u"card"_s, parent);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(16, 14, 16, 16);
    layout->setSpacing(10);
    layout->addWidget(Look::wrappedLabel(heading, u"card_title"_s, card));
    return card;
}

QPushButton* makeButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QWidget* makeArea(const QString& name, QWidget* parent) {
    auto* area = new QWidget(parent);
    area->setObjectName(name);
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    return area;
}

}  // namespace

SettingsScript::SettingsScript(Scene& scene, QWidget* screen) : Component(scene, screen) {
    // The screen scrolls when its cards do not fit the window.
    auto* screenLayout = new QVBoxLayout(screen);
    screenLayout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(screen);
    scroll->setObjectName(u"settings_scroll"_s);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    screenLayout->addWidget(scroll);
    auto* panel = new QWidget;
    panel->setObjectName(u"settings_page"_s);
    scroll->setWidget(panel);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(16, 20, 16, 16);
    layout->setSpacing(12);
    layout->addWidget(Look::wrappedLabel(tr("Settings"), u"screen_title"_s, panel));

    QWidget* progress = makeCard(u"progress_card"_s, tr("Progress"), panel);
    progress->layout()->addWidget(Look::wrappedLabel(
        tr("Reset clears every learnt mark, list, calendar date and review, and sets the "
           "speech speed and the daily word count back to their defaults. The words stay."),
        u"card_text"_s, progress));
    reset_button = makeButton(tr("Reset all progress"), u"reset_button"_s, progress);
    progress->layout()->addWidget(reset_button);
    restore_button = makeButton(tr("Restore progress from before the last reset"),
                                u"restore_button"_s, progress);
    restore_button->hide();
    progress->layout()->addWidget(restore_button);
    layout->addWidget(progress);

    QWidget* reviews = makeCard(u"reviews_card"_s, tr("Reviews"), panel);
    reviews->layout()->addWidget(
        Look::wrappedLabel(tr("Desired retention: how sure you want to be of still knowing a word when "
                        "its review comes. Higher means shorter gaps between reviews. A change "
                        "applies from the next review."),
                     u"card_text"_s, reviews));
    auto* retentionRow = new QHBoxLayout;
    retentionRow->setSpacing(12);
    retention_slider = new QSlider(Qt::Horizontal, reviews);
    retention_slider->setObjectName(u"retention_slider"_s);
    retention_slider->setRange(80, 97);
    retention_slider->setSingleStep(1);
    retention_slider->setPageStep(1);
    retention_slider->setMinimumHeight(44);
    retention_slider->setAccessibleName(tr("Desired retention"));
    retentionRow->addWidget(retention_slider, 1);
    retention_value = Look::plainLabel(QString(), u"retention_value"_s, reviews);
    retention_value->setMinimumWidth(retention_value->fontMetrics().horizontalAdvance(u"100 %"_s));
    retentionRow->addWidget(retention_value);
    static_cast<QVBoxLayout*>(reviews->layout())->addLayout(retentionRow);
    layout->addWidget(reviews);

    QWidget* about = makeCard(u"about_card"_s, tr("About Wordhoard"), panel);
    version_text = Look::wrappedLabel(tr("Version %1").arg(QStringLiteral(WORDHOARD_VERSION)),
                                      u"version_text"_s, about);
    about->layout()->addWidget(version_text);
    credits_text = Look::wrappedLabel(tr("Word bank: WordNet 3.0 by Princeton University.\n"
                                         "Word frequencies: SUBTLEX-US."),
                                      u"credits_text"_s, about);
    about->layout()->addWidget(credits_text);
    web_button = makeButton(tr("Open the help page"), u"web_button"_s, about);
    about->layout()->addWidget(web_button);
    layout->addWidget(about);

    tools_area = makeArea(u"tools_area"_s, panel);
    layout->addWidget(tools_area);
    more_apps_area = makeArea(u"more_apps_area"_s, panel);
    layout->addWidget(more_apps_area);
    layout->addStretch(1);
}

void SettingsScript::start() {
    connect(reset_button, &QPushButton::clicked, this, &SettingsScript::onReset);
    connect(restore_button, &QPushButton::clicked, this, &SettingsScript::onRestore);
    updateRestoreButton();
    SingletonScript* store = scene().find<SingletonScript>();
    const int hundredths =
        static_cast<int>(std::lround((store ? store->getRetention() : 0.9) * 100));
    retention_slider->setValue(hundredths);
    retention_value->setText(u"%1 %"_s.arg(hundredths));
    connect(retention_slider, &QSlider::valueChanged, this, &SettingsScript::onRetentionChanged);
}

void SettingsScript::onRetentionChanged(int hundredths) {
    retention_value->setText(u"%1 %"_s.arg(hundredths));
    if (SingletonScript* store = scene().find<SingletonScript>())
        store->setRetention(hundredths / 100.0);
}

void SettingsScript::updateRestoreButton() {
    SingletonScript* store = scene().find<SingletonScript>();
    restore_button->setVisible(store && !store->newestResetBackup().isEmpty());
}

void SettingsScript::onReset() {
    SingletonScript* store = scene().find<SingletonScript>();
    const bool done = store && store->reset();
    updateRestoreButton();
    auto* message = scene().find<MessageScript>();
    if (!message) return;
    // A failed reset must not be reported as a success.
    if (done)
        message->show_message(u"Reset Successfully"_s, 0, false);
    else
        message->show_message(tr("Reset failed. Please try again."), -1, false);
}

void SettingsScript::onRestore() {
    SingletonScript* store = scene().find<SingletonScript>();
    const bool done = store && store->restoreBeforeReset();
    if (done) {
        if (auto* home = scene().find<HomeScript>()) home->reloadLevelCounts();
    }
    updateRestoreButton();
    auto* message = scene().find<MessageScript>();
    if (!message) return;
    if (done)
        message->show_message(tr("The progress from before the last reset is back."), 0, false);
    else
        message->show_message(tr("Could not restore the progress. Please try again."), -1, false);
}
