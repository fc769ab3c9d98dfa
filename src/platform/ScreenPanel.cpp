#include "platform/ScreenPanel.h"

#include <utility>

#include <QApplication>
#include <QEvent>
#include <QPointer>

// Eats the polish events of widgets inside a held panel (the panel included) and notes them in
// the panel, in the order they came, which is the order QWidget::ensurePolished walks the tree:
// parents before children. Installed on the application while any panel is held.
class PolishHold final : public QObject {
public:
    // One per application object (tests and benchmarks may make more than one in turn).
    static PolishHold& instance() {
        static QPointer<PolishHold> hold;
        if (!hold) {
            hold = new PolishHold;
            hold->setParent(qApp);
        }
        return *hold;
    }

    void add(ScreenPanel* panel) {
        if (panels_.isEmpty()) qApp->installEventFilter(this);
        panels_.append(panel);
    }

    void remove(ScreenPanel* panel) {
        panels_.removeAll(panel);
        if (panels_.isEmpty()) qApp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Polish || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        for (QWidget* w = widget; w; w = w->parentWidget()) {
            if (w->isWindow() && w != widget) return false;
            for (ScreenPanel* panel : std::as_const(panels_))
                if (panel == w) {
                    panel->waiting_.append(widget);
                    return true;
                }
        }
        return false;
    }

private:
    QList<ScreenPanel*> panels_;
};

ScreenPanel::ScreenPanel(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_StyledBackground);
    PolishHold::instance().add(this);
}

ScreenPanel::~ScreenPanel() {
    if (held_) PolishHold::instance().remove(this);
}

void ScreenPanel::setVisible(bool visible) {
    if (visible) polishNow();
    QWidget::setVisible(visible);
}

void ScreenPanel::polishNow() {
    if (!held_) return;
    held_ = false;
    PolishHold::instance().remove(this);
    // What the walk marked as polished without the style's polish gets it now.
    const QList<QPointer<QWidget>> waiting = std::exchange(waiting_, {});
    for (const QPointer<QWidget>& widget : waiting) {
        if (!widget) continue;
        QEvent polish(QEvent::Polish);
        QCoreApplication::sendEvent(widget, &polish);
    }
}
