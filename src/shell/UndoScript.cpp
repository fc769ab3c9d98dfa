#include "shell/UndoScript.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QSet>
#include <QShortcut>
#include <QVBoxLayout>

#include "platform/Log.h"
#include "platform/Look.h"
#include "platform/Scene.h"
#include "platform/Stage.h"
#include "platform/TintImage.h"
#include "shell/HomeScript.h"
#include "shell/WriteRule.h"
#include "store/SingletonScript.h"

using namespace Qt::StringLiterals;

namespace {

const auto kCloseTimer = u"closeToast"_s;
const QColor kToastColour(47, 53, 59);

// The toast panels that stand. A panel leaves as its destruction begins (a widget emits
// destroyed() before it deletes its children), so that no interface is made for it while it
// goes: the accessibility cache forgets a widget's interfaces on that signal, and would keep
// one made later under the address of freed memory.
QSet<const QObject*>& toastPanels() {
    static QSet<const QObject*> panels;
    return panels;
}

// Screen readers read the toast out as an alert when it shows.
QAccessibleInterface* toastInterface(const QString&, QObject* object) {
    if (!object || !toastPanels().contains(object)) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
}

}  // namespace

UndoScript::UndoScript(Scene& scene, QWidget* panel) : Component(scene, panel) {
    panel->setObjectName(u"undo_panel"_s);
    static const bool factory = [] {
        QAccessible::installFactory(toastInterface);
        return true;
    }();
    Q_UNUSED(factory);
    toastPanels().insert(panel);
    connect(panel, &QObject::destroyed, panel, [](QObject* gone) { toastPanels().remove(gone); });
    panel->setAccessibleName(tr("Undo"));
    auto* outer = new QVBoxLayout(panel);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* background = new TintImage(panel);
    background->setObjectName(u"undo_toast"_s);
    background->setCornerRadius(12);
    background->setColor(kToastColour);
    outer->addWidget(background);

    auto* row = new QHBoxLayout(background);
    row->setContentsMargins(16, 4, 6, 4);
    row->setSpacing(8);
    toast_text = new QLabel(background);
    toast_text->setObjectName(u"toast_text"_s);
    // What a change names may be a list name the user typed.
    toast_text->setTextFormat(Qt::PlainText);
    toast_text->setWordWrap(true);
    toast_text->setMinimumHeight(44);
    toast_text->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    row->addWidget(toast_text, 1);

    undo_button = new QPushButton(tr("Undo"), background);
    undo_button->setObjectName(u"undo_button"_s);
    undo_button->setCursor(Qt::PointingHandCursor);
    undo_button->setFocusPolicy(Qt::StrongFocus);
    undo_button->setMinimumSize(64, 44);
    undo_button->setToolTip(tr("Undo (Ctrl+Z)"));
    row->addWidget(undo_button, 0, Qt::AlignVCenter);
}

void UndoScript::start() {
    host()->hide();
    connect(undo_button, &QPushButton::clicked, this, &UndoScript::undo);
    auto* shortcut = new QShortcut(QKeySequence::Undo, host()->window());
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] {
        if (isOffering()) undo();
    });
    watchScreens();
}

void UndoScript::watchScreens() {
    auto* home = scene().find<HomeScript>();
    if (!home) return;
    QList<QWidget*> panels{home->wordPanel};
    for (const QString& id : home->tabIds()) panels.append(home->screenPanel(id));
    for (QWidget* panel : std::as_const(panels)) {
        if (!panel || watched_.contains(panel)) continue;
        panel->installEventFilter(this);
        watched_.append(panel);
    }
}

bool UndoScript::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    // A window that is minimised or restored changes no screen.
    if ((type == QEvent::Show || type == QEvent::Hide) && !event->spontaneous() && isOffering()) {
        for (const QPointer<QWidget>& panel : std::as_const(watched_))
            if (panel == watched) dismiss();
    }
    return Component::eventFilter(watched, event);
}

bool UndoScript::make(Change change) {
    auto* store = scene().find<SingletonScript>();
    std::optional<BankSnapshot> snapshot =
        store ? BankUndo::apply(*store, change.change) : std::nullopt;
    if (!snapshot) {
        // An older change is not offered after a newer one failed.
        dismiss();
        WriteRule::reportFailure(scene());
        return false;
    }
    // A change that touched nothing has nothing to take back.
    if (snapshot->rowCount() == 0) {
        dismiss();
        return true;
    }
    offer(change.what, std::move(*snapshot), std::move(change.redraw));
    return true;
}

void UndoScript::offer(const QString& what, BankSnapshot snapshot, std::function<void()> redraw) {
    pending_ = Pending{std::move(snapshot), std::move(redraw)};
    toast_text->setText(what);
    host()->show();
    host()->raise();
    scene().timers().cancel(this, kCloseTimer);
    scene().timers().invoke(this, kCloseTimer, kShownSeconds, [this] { dismiss(); });
    announce();
}

void UndoScript::announce() {
    undo_button->setAccessibleDescription(toast_text->text());
    host()->setAccessibleName(toast_text->text());
    QAccessibleEvent alert(host(), QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

bool UndoScript::undo() {
    if (!pending_) return false;
    const Pending change = std::exchange(pending_, std::nullopt).value();
    dismiss();
    auto* store = scene().find<SingletonScript>();
    if (!store || !BankUndo::restore(*store, change.snapshot)) {
        qCWarning(lcShell) << "A change could not be taken back";
        WriteRule::reportFailure(scene());
        return false;
    }
    if (change.redraw) change.redraw();
    return true;
}

void UndoScript::dismiss() {
    pending_.reset();
    scene().timers().cancel(this, kCloseTimer);
    host()->hide();
}

UndoScript* addUndo(Scene& scene, Stage& stage) {
    // It hides itself when it first becomes active.
    auto* panel = new QWidget(&stage);
    stage.addLayer(panel, Stage::Placement::Toast);
    return scene.add<UndoScript>(panel);
}
