/*
 * Builds the settings page as a column of cards in a scroll area and connects its controls to the
 * store. The constructor only creates widgets and the restore sheet's connections; start() loads
 * the stored values and connects the rest. Each action looks the store up again and judges success
 * by its result, so that the controls and messages show what was really stored. A restore takes
 * two steps: onRestore() counts what would be lost and opens the sheet, and onRestoreConfirmed()
 * does the work.
 */
#include "shell/SettingsScript.h"

#include <cmath>

#include <QHBoxLayout>
#include <QLocale>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/Look.h"
#include "platform/PanelButton.h"
#include "platform/Scene.h"
#include "shell/HomeScript.h"
#include "shell/MessageScript.h"
#include "shell/ReadRule.h"
#include "shell/ThemeChooser.h"
#include "shell/WriteRule.h"
#include "store/SingletonScript.h"

using namespace Qt::StringLiterals;

namespace {

// The card's layout is a QVBoxLayout, and the constructor's cast for the retention row relies on
// that.
QWidget* makeCard(const QString& name, const QString& heading, QWidget* parent) {
    QWidget* card = Look::styledBox(name, u"card"_s, parent);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(16, 14, 16, 16);
    layout->setSpacing(10);
    layout->addWidget(Look::wrappedLabel(heading, u"card_title"_s, card));
    return card;
}

// Long captions wrap in a narrow window instead of widening the page.
QPushButton* makeButton(const QString& text, const QString& name, QWidget* parent) {
    return Look::wrappedButton(text, name, parent);
}

// An empty place for another component to fill; without margins of its own, its content lines up
// with the cards.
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
    // The page follows the width of the view, so its labels wrap and the hidden horizontal scroll
    // bar is not missed.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    screenLayout->addWidget(scroll);
    // Created without a parent because setWidget() takes ownership of it.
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
    // Stays hidden until start() has asked the store whether there is a copy to restore.
    restore_button->hide();
    progress->layout()->addWidget(restore_button);
    layout->addWidget(progress);

    QWidget* reviews = makeCard(u"reviews_card"_s, tr("Reviews"), panel);
    reviews->layout()->addWidget(Look::wrappedLabel(
        tr("Desired retention: how sure you want to be of still knowing a word when "
           "its review comes. Higher means shorter gaps between reviews. A change "
           "applies from the next review."),
        u"card_text"_s, reviews));
    auto* retentionRow = new QHBoxLayout;
    retentionRow->setSpacing(12);
    retention_slider = new QSlider(Qt::Horizontal, reviews);
    retention_slider->setObjectName(u"retention_slider"_s);
    // The slider holds whole hundredths, since QSlider has only integer values: 80 stands for a
    // retention of 0.80 and 97 for 0.97.
    retention_slider->setRange(80, 97);
    retention_slider->setSingleStep(1);
    retention_slider->setPageStep(1);
    retention_slider->setMinimumHeight(44);
    retention_slider->setAccessibleName(tr("Desired retention"));
    retentionRow->addWidget(retention_slider, 1);
    retention_value = Look::plainLabel(QString(), u"retention_value"_s, reviews);
    // Room for "100 %" keeps the label from changing width with its digits, which would make the
    // slider beside it jump.
    retention_value->setMinimumWidth(retention_value->fontMetrics().horizontalAdvance(u"100 %"_s));
    retentionRow->addWidget(retention_value);
    // QWidget::layout() returns a plain QLayout, which has no addLayout(); the cast holds because
    // makeCard() gave the card a QVBoxLayout.
    static_cast<QVBoxLayout*>(reviews->layout())->addLayout(retentionRow);
    layout->addWidget(reviews);

    theme_chooser = new ThemeChooser(scene, panel);
    layout->addWidget(theme_chooser);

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
    // The sheet is a child of the screen and not of the scrolling page, so it does not scroll away
    // with the cards.
    buildRestoreSheet(screen);
}

void SettingsScript::buildRestoreSheet(QWidget* screen) {
    restore_sheet = new Sheet(u"restore_sheet"_s, tr("Restore progress?"), screen);
    restore_sheet->setHeightShare(0.1);  // as tall as its content needs
    QFrame* sheet = restore_sheet->sheet();
    restore_text = Look::wrappedLabel(QString(), u"restore_text"_s, sheet);
    restore_sheet->contentLayout()->addWidget(restore_text);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 6, 8, 0);
    buttons->setSpacing(8);
    buttons->addStretch(1);
    restore_cancel_button = makeButton(tr("Cancel"), u"restore_cancel_button"_s, sheet);
    buttons->addWidget(restore_cancel_button);
    restore_confirm_button = makeButton(tr("Restore"), u"restore_confirm_button"_s, sheet);
    buttons->addWidget(restore_confirm_button);
    restore_sheet->contentLayout()->addLayout(buttons);
    // Bound from creation on: the sheet opens only from a started screen, but a test or a key
    // may reach its buttons in the same frame.
    connect(restore_confirm_button, &QPushButton::clicked, this,
            &SettingsScript::onRestoreConfirmed);
    connect(restore_cancel_button, &QPushButton::clicked, restore_sheet, &Sheet::close);
}

// Each count picks its own singular: 1 and 0 give "This replaces 1 list and 0 learnt words made
// since", followed by the time in the locale's short format.
QString SettingsScript::replacesText(int lists, int learntWords, const QDateTime& since) {
    const QString listsText = lists == 1 ? u"1 list"_s : QString::number(lists) + u" lists"_s;
    const QString wordsText =
        learntWords == 1 ? u"1 learnt word"_s : QString::number(learntWords) + u" learnt words"_s;
    return u"This replaces "_s + listsText + u" and "_s + wordsText + u" made since "_s +
           QLocale().toString(since, QLocale::ShortFormat);
}

void SettingsScript::start() {
    connect(reset_button, &QPushButton::clicked, this, &SettingsScript::onReset);
    connect(restore_button, &QPushButton::clicked, this, &SettingsScript::onRestore);
    updateRestoreButton();
    SingletonScript* store = scene().find<SingletonScript>();
    // Rounds because a fraction times 100 can land just below the whole number, and a plain cast
    // would then show one per cent too little. Without a store the slider shows 90.
    const int hundredths =
        static_cast<int>(std::lround((store ? store->getRetention() : 0.9) * 100));
    retention_slider->setValue(hundredths);
    retention_value->setText(u"%1 %"_s.arg(hundredths));
    // Connected only after the value is set; otherwise loading the stored retention would at once
    // write it back.
    connect(retention_slider, &QSlider::valueChanged, this, &SettingsScript::onRetentionChanged);
}

void SettingsScript::onRetentionChanged(int hundredths) {
    // The label follows the slider before the store is asked, and is put right below if the store
    // refuses the value.
    retention_value->setText(u"%1 %"_s.arg(hundredths));
    SingletonScript* store = scene().find<SingletonScript>();
    if (!store || store->setRetention(hundredths / 100.0)) return;
    // Not stored: the slider shows the retention that is, and that reviews use.
    WriteRule::reportFailure(scene());
    const int stored = static_cast<int>(std::lround(store->getRetention() * 100));
    // Without the blocker, moving the slider back would call this method again and start another
    // write. As the signal is held back, the label has to be set by hand.
    const QSignalBlocker quiet(retention_slider);
    retention_slider->setValue(stored);
    retention_value->setText(u"%1 %"_s.arg(stored));
}

// Compares the newest copy of either kind with the newest one made by a reset. If they are the
// same, a restore undoes a reset; if they differ, the newest copy was made before a restore.
bool SettingsScript::restoresARestore() const {
    SingletonScript* store = scene().find<SingletonScript>();
    return store && store->newestRestorableCopy() != store->newestResetBackup();
}

void SettingsScript::updateRestoreButton() {
    SingletonScript* store = scene().find<SingletonScript>();
    const bool offered = store && !store->newestRestorableCopy().isEmpty();
    restore_button->setVisible(offered);
    // The caption is chosen only while the button is offered; a hidden button keeps its old text
    // until then.
    if (offered)
        restore_button->setText(restoresARestore()
                                    ? tr("Restore progress from before the last restore")
                                    : tr("Restore progress from before the last reset"));
}

void SettingsScript::onReset() {
    SingletonScript* store = scene().find<SingletonScript>();
    const bool done = store && store->reset();
    // Runs whether or not the reset succeeded, so the button matches the copies that exist now.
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
    if (!store) return;
    const SingletonScript::RestoreSummary summary = store->restoreSummary();
    // The copy may have gone since the button was last updated. The button is then refreshed,
    // which hides it if nothing is left to restore, and no question is asked.
    if (summary.copy.isEmpty()) {
        updateRestoreButton();
        return;
    }
    // What would be lost is said before anything is replaced; a failed count is no answer.
    if (!summary.read) {
        ReadRule::reportFailure(scene());
        return;
    }
    // Filled in at each opening, because the counts and the time belong to the copy that would be
    // restored now.
    restore_text->setText(replacesText(summary.lists, summary.learntWords, summary.madeAt));
    restore_sheet->open();
    // Focus comes after opening, as a hidden widget cannot hold it; the question can then be
    // answered from the keyboard.
    restore_confirm_button->setFocus(Qt::PopupFocusReason);
}

void SettingsScript::onRestoreConfirmed() {
    restore_sheet->close();
    SingletonScript* store = scene().find<SingletonScript>();
    // Must be asked before the restore, which can leave a copy of its own and so change the
    // answer. The success message below depends on it.
    const bool ofARestore = restoresARestore();
    const bool done = store && store->restoreNewestCopy();
    if (done) {
        // The restore may have changed the learnt marks, so the home screen's level counts are
        // read again.
        if (auto* home = scene().find<HomeScript>()) home->reloadLevelCounts();
    }
    updateRestoreButton();
    auto* message = scene().find<MessageScript>();
    if (!message) return;
    if (!done)
        message->show_message(tr("Could not restore the progress. Please try again."), -1, false);
    else if (ofARestore)
        message->show_message(tr("The progress from before the last restore is back."), 0, false);
    else
        message->show_message(tr("The progress from before the last reset is back."), 0, false);
}
