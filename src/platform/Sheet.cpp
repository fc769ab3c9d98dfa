#include "platform/Sheet.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/Look.h"
#include "platform/ScreenPanel.h"

using namespace Qt::StringLiterals;

Sheet::Sheet(const QString& name, const QString& title, QWidget* panel) : QWidget(panel) {
    setObjectName(name);
    setProperty("role", u"backdrop"_s);
    setAttribute(Qt::WA_StyledBackground);
    backdrop_ = new QVBoxLayout(this);
    backdrop_->setContentsMargins(0, 0, 0, 0);
    backdrop_->setSpacing(0);
    backdrop_->addStretch(1);

    sheet_ = new QFrame(this);
    sheet_->setObjectName(name + u"_sheet"_s);
    sheet_->setProperty("role", u"sheet"_s);
    // A tap inside the sheet is the sheet's own, never the backdrop's.
    sheet_->setAttribute(Qt::WA_NoMousePropagation);
    sheet_->setFocusPolicy(Qt::StrongFocus);
    sheet_->setAccessibleName(title);
    auto* column = new QVBoxLayout(sheet_);
    column->setContentsMargins(16, 8, 8, 16);
    column->setSpacing(6);
    auto* head = new QHBoxLayout;
    title_ = Look::plainLabel(title, name + u"_title"_s, sheet_);
    title_->setProperty("role", u"sheet_title"_s);
    title_->setWordWrap(true);
    head->addWidget(title_, 1);
    closeButton_ =
        Look::iconButton(name + u"_close_button"_s, tr("Close (Esc)"), Look::close, sheet_);
    head->addWidget(closeButton_, 0, Qt::AlignTop);
    column->addLayout(head);
    content_ = new QVBoxLayout;
    content_->setSpacing(6);
    column->addLayout(content_, 1);
    backdrop_->addWidget(sheet_, 2);
    connect(closeButton_, &QPushButton::clicked, this, &Sheet::close);

    panel->installEventFilter(this);
    cover();
    // Closed from the start: the panel may be drawn once before anything opens it. Its style
    // polish waits for its first opening.
    hide();
    PolishHold::hold(this);
}

void Sheet::setTitle(const QString& title) {
    title_->setText(title);
    sheet_->setAccessibleName(title);
}

void Sheet::setHeightShare(double share) {
    share = qBound(0.1, share, 1.0);
    const int sheetPart = qRound(share * 100);
    backdrop_->setStretch(0, 100 - sheetPart);
    backdrop_->setStretch(1, sheetPart);
}

void Sheet::setVisible(bool visible) {
    if (visible) PolishHold::release(this);
    QWidget::setVisible(visible);
}

void Sheet::open() {
    const bool wasOpen = open_;
    open_ = true;
    cover();
    show();
    raise();
    // Esc reaches the sheet while the focus is in it; the focus comes back where it was when
    // the sheet closes.
    QWidget* focus = QApplication::focusWidget();
    if (!wasOpen && !sheet_->isAncestorOf(focus)) {
        focusBefore_ = focus;
        sheet_->setFocus(Qt::PopupFocusReason);
    }
}

void Sheet::close() {
    if (!open_) return;
    open_ = false;
    QWidget* focus = QApplication::focusWidget();
    const bool inside = !focus || isAncestorOf(focus);
    if (inside && focusBefore_ && focusBefore_->isVisible() && focusBefore_->isEnabled())
        focusBefore_->setFocus(Qt::PopupFocusReason);
    focusBefore_ = nullptr;
    hide();
    emit closed();
}

void Sheet::cover() {
    if (parentWidget()) setGeometry(parentWidget()->rect());
}

bool Sheet::event(QEvent* event) {
    // Esc belongs to the sheet before any window shortcut while the focus is inside it.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && open_) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && open_) {
        close();
        return true;
    }
    return QWidget::event(event);
}

bool Sheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) cover();
    return QWidget::eventFilter(watched, event);
}

void Sheet::mouseReleaseEvent(QMouseEvent* event) {
    // Only what lands on the dimmed backdrop arrives here: the sheet keeps its own taps.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) close();
    QWidget::mouseReleaseEvent(event);
}
