/*
 * Keeps a banner in the window's top row that shows as long as the store reports a problem with
 * its word bank. Waking up notes any database already moved aside, subscribes to the store's
 * changes and shows the current state. Each later change refreshes the banner, announces a newly
 * moved database in the message popup and has the home screen reload its counts.
 */
#include "shell/BankStatus.h"

#include <QBoxLayout>
#include <QDir>

#include "platform/Scene.h"
#include "shell/HomeScript.h"
#include "shell/MessageScript.h"
#include "shell/ShellScreens.h"
#include "store/SingletonScript.h"

using namespace Qt::StringLiterals;

BankStatus::BankStatus(Scene& scene, QWidget* window) : Component(scene, new QLabel(window)) {
    bank_banner = static_cast<QLabel*>(host());
    bank_banner->setObjectName(u"bank_banner"_s);
    // Folder names and error texts are shown as they are, so a < in them is not taken for markup.
    bank_banner->setTextFormat(Qt::PlainText);
    bank_banner->setWordWrap(true);
    bank_banner->setTextInteractionFlags(Qt::TextSelectableByMouse);
    bank_banner->setAccessibleName(tr("Word database problem"));
    // darker(130) divides the colour's brightness by 1.3, so 195 becomes 150, behind the white
    // text.
    bank_banner->setStyleSheet(
        u"QLabel#bank_banner { background: %1; color: white; "
        u"padding: 10px 14px; font-weight: 600; }"_s.arg(
            MessageScript::errorColor.darker(130).name()));
    bank_banner->hide();
    if (auto* column = qobject_cast<QBoxLayout*>(window->layout()))
        column->insertWidget(0, bank_banner);
}

QString BankStatus::problemText(const QString& folder, const QString& reason) {
    return u"The word database could not be installed in "_s + QDir::toNativeSeparators(folder) +
           u": "_s + reason;
}

void BankStatus::awake() {
    auto* store = scene().find<SingletonScript>();
    if (!store) return;
    // Announced at start by the scene builder, if at all.
    announcedMovedAside_ = store->movedAsideDatabase();
    connect(store, &SingletonScript::bankStateChanged, this, &BankStatus::onBankStateChanged);
    showProblem();
}

void BankStatus::showProblem() {
    auto* store = scene().find<SingletonScript>();
    const QString reason = store ? store->bankProblem() : tr("the word store is missing");
    // An empty reason means no problem: the text is cleared and the banner hidden.
    bank_banner->setText(reason.isEmpty() ? QString()
                                          : problemText(scene().paths().dataDir(), reason));
    bank_banner->setVisible(!reason.isEmpty());
}

void BankStatus::onBankStateChanged() {
    showProblem();
    auto* store = scene().find<SingletonScript>();
    // The signal may come again with the same name. If "a" was noted at start, another "a" stays
    // silent, while "b" is announced and noted in its place.
    if (store && !store->movedAsideDatabase().isEmpty() &&
        store->movedAsideDatabase() != announcedMovedAside_) {
        announcedMovedAside_ = store->movedAsideDatabase();
        if (auto* message = scene().find<MessageScript>())
            message->show_message(brokenDatabaseText(announcedMovedAside_), -1, true);
    }
    if (auto* home = scene().find<HomeScript>()) home->reloadLevelCounts();
}
