/*
 * Gives each page the stack's whole rectangle and takes its own size from the largest page, hidden
 * ones included.
 */
#include "promo/PageStack.h"

#include <algorithm>

PageStack::PageStack(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void PageStack::addPage(QWidget* page) {
    page->setParent(this);
    // A page added after the stack was sized would otherwise wait for the next resize.
    page->setGeometry(rect());
    pages_.append(page);
    updateGeometry();
}

QSize PageStack::sizeHint() const {
    int width = 0;
    for (const QWidget* page : pages_) width = std::max(width, page->sizeHint().width());
    return {width, heightForWidth(width)};
}

QSize PageStack::minimumSizeHint() const {
    int width = 0;
    for (const QWidget* page : pages_) width = std::max(width, page->minimumSizeHint().width());
    return {width, heightForWidth(std::max(width, 1))};
}

int PageStack::heightForWidth(int width) const {
    int height = 0;
    // A page without a height for its width answers -1, which the starting 0 outweighs.
    for (const QWidget* page : pages_) height = std::max(height, page->heightForWidth(width));
    return height;
}

void PageStack::resizeEvent(QResizeEvent*) {
    for (QWidget* page : pages_) page->setGeometry(rect());
}
