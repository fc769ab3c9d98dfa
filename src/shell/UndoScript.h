#pragma once

#include <functional>
#include <optional>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QString>

#include "platform/Component.h"
#include "store/BankChange.h"

class Stage;

// The toast that offers to take back the last one-tap change: "<what was done>  [Undo]".
//
// make() runs a change through the store (BankUndo::apply: the rows it touches copied and the
// change written in one transaction) and, when it was saved, shows the toast for 10 seconds of
// the scene's clock. The Undo button, or Ctrl+Z while the toast shows, restores the copied rows
// in one transaction and calls the change's `redraw`, so the screens show the bank as it is
// again. A change that was not saved shows the app's error message (WriteRule) and no toast;
// an undo that fails shows the same message and the toast closes.
//
// Only the newest change can be taken back: a newer one replaces the toast. The toast also
// closes when the screen under it changes (a tab is pressed, the word card opens or closes):
// an undo never takes back what another screen did since.
//
// A change made in one transaction elsewhere (a quiz review that writes its log, its model
// state and its date through BankUndo::apply) plugs in with offer(): it shows the toast for
// that change's snapshot.
class UndoScript final : public Component {
    Q_OBJECT

public:
    // A change and what it says and redraws.
    struct Change {
        // The toast's text: what the change did ("“apple” marked learnt").
        QString what;
        BankChange change;
        // Runs after a successful undo.
        std::function<void()> redraw = {};
    };

    static constexpr double kShownSeconds = 10.0;

    UndoScript(Scene& scene, QWidget* panel);

    void start() override;

    // Makes the change; true when it was saved (and the toast offers its undo).
    bool make(Change change);
    // Offers the undo of a change already made, as make() does once it is saved.
    void offer(const QString& what, BankSnapshot snapshot, std::function<void()> redraw);
    // Takes the offered change back; false when none is offered or the undo failed.
    bool undo();
    // Closes the toast; its change can no longer be taken back.
    void dismiss();
    bool isOffering() const { return pending_.has_value(); }

    QLabel* toast_text = nullptr;
    QPushButton* undo_button = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Pending {
        BankSnapshot snapshot;
        std::function<void()> redraw;
    };
    // Watches the panels of the screens and of the card: showing or hiding one closes the toast.
    void watchScreens();
    void announce();

    std::optional<Pending> pending_;
    QList<QPointer<QWidget>> watched_;
};

// The stage layer of the toast and its controller; over the screens, above the message popup.
UndoScript* addUndo(Scene& scene, Stage& stage);
