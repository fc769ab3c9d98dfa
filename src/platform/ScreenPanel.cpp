#include "platform/ScreenPanel.h"

#include <utility>

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QList>
#include <QPointer>

namespace {

// Eats the polish events of widgets inside a held widget (the held one included) and notes
// them for the nearest held ancestor, in the order they came, which is the order
// QWidget::ensurePolished walks the tree: parents before children. Installed on the
// application while anything is held; one per application object.
class Holder final : public QObject {
public:
    static Holder& instance() {
        static QPointer<Holder> holder;
        if (!holder) {
            holder = new Holder;
            holder->setParent(qApp);
        }
        return *holder;
    }

    void hold(QWidget* widget) {
        if (held_.contains(widget)) return;
        if (held_.isEmpty()) qApp->installEventFilter(this);
        held_.insert(widget, {});
        connect(widget, &QObject::destroyed, this, [this, widget] { drop(widget); });
    }

    void release(QWidget* widget) {
        const auto found = held_.find(widget);
        if (found == held_.end()) return;
        const QList<QPointer<QWidget>> waiting = std::move(*found);
        drop(widget);
        disconnect(widget, &QObject::destroyed, this, nullptr);
        // What the walk marked as polished without the style's polish gets it now.
        for (const QPointer<QWidget>& w : waiting) {
            if (!w) continue;
            QEvent polish(QEvent::Polish);
            QCoreApplication::sendEvent(w, &polish);
        }
    }

    bool isHeld(const QWidget* widget) const {
        return held_.contains(const_cast<QWidget*>(widget));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Polish || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        for (QWidget* w = widget; w; w = w->parentWidget()) {
            const auto found = held_.find(w);
            if (found != held_.end()) {
                found->append(widget);
                return true;
            }
            if (w->isWindow()) return false;
        }
        return false;
    }

private:
    void drop(QWidget* widget) {
        held_.remove(widget);
        if (held_.isEmpty()) qApp->removeEventFilter(this);
    }

    QHash<QWidget*, QList<QPointer<QWidget>>> held_;
};

}  // namespace

namespace PolishHold {

void hold(QWidget* widget) { Holder::instance().hold(widget); }

void release(QWidget* widget) { Holder::instance().release(widget); }

bool isHeld(const QWidget* widget) { return Holder::instance().isHeld(widget); }

}  // namespace PolishHold

ScreenPanel::ScreenPanel(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_StyledBackground);
    PolishHold::hold(this);
}

ScreenPanel::~ScreenPanel() = default;

void ScreenPanel::setVisible(bool visible) {
    if (visible) {
        buildNow(this);
        polishNow();
    }
    QWidget::setVisible(visible);
}

void ScreenPanel::buildAtFirstShow(QWidget* panel, std::function<void()> build) {
    auto* screen = qobject_cast<ScreenPanel*>(panel);
    if (!screen) {
        build();
        return;
    }
    screen->build_ = std::move(build);
    if (screen->isVisible()) buildNow(screen);
}

void ScreenPanel::buildNow(QWidget* panel) {
    auto* screen = qobject_cast<ScreenPanel*>(panel);
    if (!screen || !screen->build_) return;
    // Taken first: the build may show widgets of this panel, which must not build it again.
    const std::function<void()> build = std::exchange(screen->build_, {});
    build();
}
