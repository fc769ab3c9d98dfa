/*
 * Stacks layers and toasts over one another and keeps the keyboard in what lies in front. The
 * order of layers_ is the order of adding, which serves as stacking order, as the search order for
 * the front layer and as the order in which toasts pile up. The event filter turns a layer's
 * showing and hiding into focus moves and new toast positions, while FocusWatch catches focus that
 * lands on a covered widget by any other way. Both rely on isCovered(), for which toasts neither
 * cover anything nor count as the front.
 */
#include "platform/Stage.h"

#include <algorithm>
#include <functional>
#include <utility>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QStyleOption>
#include <QWheelEvent>

#include "platform/Sheet.h"

namespace {
constexpr int toastMargin = 12;

// Sees every focus change of the application on the stage's behalf, so that the stage's own
// filter (on its layers) is not called for every event of the app.
class FocusWatch final : public QObject {
public:
    explicit FocusWatch(Stage* stage, std::function<void(QWidget*, bool)> landed)
        : QObject(stage), landed_(std::move(landed)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            landed_(static_cast<QWidget*>(watched), reason == Qt::BacktabFocusReason);
        }
        // The event is not consumed: the widget still receives its FocusIn after the callback has
        // run.
        return false;
    }

private:
    std::function<void(QWidget*, bool)> landed_;
};

bool takesTabFocus(const QWidget* widget) {
    return (widget->focusPolicy() & Qt::TabFocus) != 0 && widget->isEnabled() &&
           widget->isVisibleTo(widget->window()) && !widget->isWindow();
}

}  // namespace

Stage::Stage(QWidget* parent) : QWidget(parent) {
    new FocusWatch(this, [this](QWidget* widget, bool backward) {
        // moveFocusToFront() sets focus itself, and that FocusIn comes back here before it
        // returns; movingFocus_ keeps it from starting another move.
        if (!movingFocus_ && widget->window() == window() && isCovered(widget))
            moveFocusToFront(widget, backward);
    });
}

QWidget* Stage::frontLayer() const {
    // Searched from the end, since addLayer() raises each new layer above the earlier ones.
    // isHidden() rather than isVisible() lets a layer count even before the window is on screen.
    for (auto it = layers_.crbegin(); it != layers_.crend(); ++it)
        if (it->widget && it->placement != Placement::Toast && !it->widget->isHidden())
            return it->widget;
    return nullptr;
}

// Climbs from the widget to the stage's direct child, looking for an open sheet beside each step.
// A button in a panel is covered by that panel's open sheet, but the sheet's own close button is
// not, because the climb passes through the sheet itself. Null, the stage and widgets outside it
// are not covered.
bool Stage::isCovered(const QWidget* widget) const {
    if (!widget || widget == this || !isAncestorOf(widget)) return false;
    const QWidget* child = widget;
    while (child->parentWidget() != this) {
        const QWidget* parent = child->parentWidget();
        for (const QObject* object : parent->children()) {
            const auto* sheet = qobject_cast<const Sheet*>(object);
            if (sheet && sheet != child && sheet->isOpen() && !sheet->isHidden()) return true;
        }
        child = parent;
    }
    // With no sheet in the way, the layer holding the widget decides: it is covered unless that
    // layer is the front one or a toast.
    for (const Layer& layer : layers_)
        if (layer.widget == child)
            return layer.placement != Placement::Toast && child != frontLayer();
    return false;
}

// Continues along the focus chain in the direction the user was going, past covered widgets, to
// the first one that can take the focus. If the walk comes back to `from` without finding any,
// `from` loses the focus, so keys do not act on something covered.
void Stage::moveFocusToFront(QWidget* from, bool backward) {
    movingFocus_ = true;
    QWidget* candidate = from;
    QWidget* found = nullptr;
    // The chain is a ring; a window of any size is walked at most once.
    do {
        candidate = backward ? candidate->previousInFocusChain() : candidate->nextInFocusChain();
        if (candidate && candidate != from && candidate->window() == window() &&
            takesTabFocus(candidate) && !isCovered(candidate))
            found = candidate;
    } while (!found && candidate && candidate != from);
    if (found)
        found->setFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    else
        from->clearFocus();
    movingFocus_ = false;
}

void Stage::layerShown(QWidget* layer) {
    if (layer != frontLayer()) return;
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !isCovered(focus)) return;
    // Remembered per layer, so layerHidden() can give the focus back when this same layer goes.
    for (Layer& entry : layers_)
        if (entry.widget == layer) entry.focusBefore = focus;
    // Into the layer: its first widget that takes the keyboard.
    for (QWidget* next = layer->nextInFocusChain(); next && next != layer;
         next = next->nextInFocusChain()) {
        if (next == focus) break;
        if (layer->isAncestorOf(next) && takesTabFocus(next) && !isCovered(next)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    moveFocusToFront(focus, false);
}

void Stage::layerHidden(QWidget* layer) {
    QPointer<QWidget> before;
    for (Layer& entry : layers_)
        if (entry.widget == layer) before = std::exchange(entry.focusBefore, nullptr);
    QWidget* focus = QApplication::focusWidget();
    // Focus that sits on an uncovered widget outside the hidden layer is left alone; the
    // remembered widget is used only when the keyboard would otherwise have no usable place.
    const bool lost = !focus || layer->isAncestorOf(focus) || isCovered(focus);
    if (!lost) return;
    if (before && before->isVisibleTo(window()) && before->isEnabled() && !isCovered(before))
        before->setFocus(Qt::OtherFocusReason);
    else if (focus && layer->isAncestorOf(focus))
        moveFocusToFront(focus, false);
}

void Stage::addLayer(QWidget* layer, Placement placement) {
    layer->setParent(this);
    layer->raise();
    layer->installEventFilter(this);
    layers_.append({layer, placement, nullptr});
    place(layers_.last());
}

void Stage::setColumnWidth(int width) {
    columnWidth_ = width;
    placeLayers();
}

QRect Stage::columnRect() const {
    // A stage 1000 wide with a column of 480 gives x 260; a stage of 400 gives the column its full
    // width.
    const int w = std::min(width(), columnWidth_);
    return {(width() - w) / 2, 0, w, height()};
}

void Stage::place(const Layer& layer) const {
    QWidget* w = layer.widget;
    if (!w) return;
    if (layer.placement == Placement::Wide) {
        const int wide = std::min(width(), wideWidth());
        w->setGeometry((width() - wide) / 2, 0, wide, height());
        return;
    }
    const QRect column = columnRect();
    if (layer.placement == Placement::Fill) {
        w->setGeometry(column);
        return;
    }
    const int width = std::max(0, column.width() - 2 * toastMargin);
    const int height = w->hasHeightForWidth() ? w->heightForWidth(width) : w->sizeHint().height();
    int bottom = column.bottom() - toastMargin;
    for (const QPointer<QWidget>& clear : keepClear_) {
        // A widget that is hidden or covered does not push the toast up, since the user cannot see
        // it being overlapped.
        if (!clear || clear->window() != window() || !clear->isVisibleTo(window()) ||
            isCovered(clear))
            continue;
        const int top = clear->mapTo(this, QPoint(0, 0)).y();
        if (top > 0) bottom = std::min(bottom, top - toastMargin);
    }
    // Toasts shown at once stack upwards, the one added first at the bottom.
    for (const Layer& below : layers_) {
        // Only toasts added earlier push this one up. placeToasts() goes through them in the same
        // order, so their y is already the new one here.
        if (below.widget == w) break;
        if (below.placement != Placement::Toast || !below.widget || below.widget->isHidden())
            continue;
        bottom = std::min(bottom, below.widget->y() - toastMargin);
    }
    // `bottom` is the last row the toast fills, hence the + 1: in a stage 800 high it is 799 - 12
    // = 787, so a toast of 40 starts at 748. One too tall to fit starts at 0, which keeps its
    // first lines in view.
    w->setGeometry(column.x() + toastMargin, std::max(0, bottom - height + 1), width, height);
}

// Moves nothing by itself: the widget counts from the next placement on. Once it is destroyed, its
// QPointer turns null and place() skips it.
void Stage::keepToastClearOf(QWidget* widget) {
    keepClear_.append(widget);
    widget->installEventFilter(this);
}

void Stage::placeToasts() {
    for (const Layer& layer : layers_)
        if (layer.placement == Placement::Toast) place(layer);
}

void Stage::placeLayers() {
    for (const Layer& layer : layers_) place(layer);
}

void Stage::resizeEvent(QResizeEvent*) { placeLayers(); }

bool Stage::eventFilter(QObject* watched, QEvent* event) {
    // A widget the toast keeps clear of moved, showed or hid (its panel did).
    for (const QPointer<QWidget>& clear : std::as_const(keepClear_)) {
        if (clear != watched) continue;
        const auto type = event->type();
        if (type == QEvent::Move || type == QEvent::Show || type == QEvent::Hide ||
            type == QEvent::Resize)
            placeToasts();
        // Returns here, so a widget registered to be kept clear does not get the layer handling
        // below.
        return QWidget::eventFilter(watched, event);
    }
    const auto type = event->type();
    if (type == QEvent::Show || type == QEvent::Hide) {
        for (const Layer& layer : std::as_const(layers_)) {
            if (layer.widget != watched || layer.placement == Placement::Toast) continue;
            if (type == QEvent::Show)
                layerShown(layer.widget);
            else
                layerHidden(layer.widget);
            break;
        }
    }
    // A toast changes its preferred height with its text; the toasts above it move with it.
    if (type == QEvent::LayoutRequest || type == QEvent::Show || type == QEvent::Hide) {
        for (const Layer& layer : layers_)
            if (layer.widget == watched && layer.placement == Placement::Toast) placeToasts();
    }
    return QWidget::eventFilter(watched, event);
}

// Lets the wheel scroll the front layer from the empty margins beside it, by sending a copy of the
// event to the nearest scroll area inside the layer's edge.
void Stage::wheelEvent(QWheelEvent* event) {
    event->ignore();
    QWidget* front = frontLayer();
    const QRect column = front ? front->geometry() : QRect();
    const QPointF at = event->position();
    // Over the layer itself its widgets have already had the event. This also stops a forwarded
    // event that nobody accepts and that climbs back to the stage, as its position now lies inside
    // the column.
    if (!front || column.contains(at.toPoint())) return;
    // The same height in the column, at its nearest edge.
    const QPoint inColumn(std::clamp(at.toPoint().x(), column.left() + 1, column.right() - 1),
                          std::clamp(at.toPoint().y(), column.top(), column.bottom()));
    // childAt() gives null over bare layer, and the search then starts at the layer. With a layer
    // from x 260 to 739, a pointer at x 100 is looked up at 261.
    QWidget* target = front->childAt(front->mapFrom(this, inColumn));
    QAbstractScrollArea* scroll = nullptr;
    for (QWidget* w = target ? target : front; w && w != this && !scroll; w = w->parentWidget())
        scroll = qobject_cast<QAbstractScrollArea*>(w);
    if (!scroll) return;
    QWidget* viewport = scroll->viewport();
    const QPointF local = viewport->mapFrom(this, inColumn);
    QWheelEvent forwarded(local, event->globalPosition(), event->pixelDelta(), event->angleDelta(),
                          event->buttons(), event->modifiers(), event->phase(), event->inverted(),
                          event->source());
    QApplication::sendEvent(viewport, &forwarded);
    // Takes over the scroll area's answer, so a wheel turn it did not use can still go on to the
    // stage's parent.
    event->setAccepted(forwarded.isAccepted());
}

// A QWidget subclass does not draw a stylesheet background by itself; PE_Widget makes the style
// paint it.
void Stage::paintEvent(QPaintEvent*) {
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
