/*
 * Lays one or two layers out inside a button and shifts them sideways by the slide. The height for
 * a width comes from the taller layer, so the page keeps its height while it slides. A resize and
 * a new slide value both end in placeLayers(), which works from the current size and slide.
 */
#include "promo/AdPage.h"

#include <algorithm>
#include <cmath>

#include <QLayout>

namespace {

int layerHeight(const QWidget* layer, int width) {
    // A missing second layer counts as 0 and drops out of the maximum in heightForWidth().
    if (!layer) return 0;
    const QLayout* layout = layer->layout();
    if (layout && layout->hasHeightForWidth()) return layout->totalHeightForWidth(width);
    return layer->sizeHint().height();
}

}  // namespace

AdPage::AdPage(QWidget* layer1, QWidget* layer2, QWidget* parent)
    : QPushButton(parent), layer1_(layer1), layer2_(layer2) {
    layer1_->setParent(this);
    if (layer2_) layer2_->setParent(this);
    // The button takes the taps; the layers only show.
    layer1_->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (layer2_) layer2_->setAttribute(Qt::WA_TransparentForMouseEvents);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void AdPage::setSlide(double slide) {
    slide_ = std::clamp(slide, 0.0, 1.0);
    placeLayers();
}

QSize AdPage::sizeHint() const {
    QSize hint = layer1_->sizeHint();
    if (layer2_) hint = hint.expandedTo(layer2_->sizeHint());
    return hint.expandedTo(QSize(0, heightForWidth(hint.width())));
}

QSize AdPage::minimumSizeHint() const {
    QSize hint = layer1_->minimumSizeHint();
    if (layer2_) hint = hint.expandedTo(layer2_->minimumSizeHint());
    return {hint.width(), heightForWidth(std::max(hint.width(), 1))};
}

int AdPage::heightForWidth(int width) const {
    return std::max({layerHeight(layer1_, width), layerHeight(layer2_, width), minimumHeight()});
}

void AdPage::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    placeLayers();
}

void AdPage::placeLayers() {
    const int w = width();
    // At width 300 and slide 0.25 the offset is 75: the first layer starts at -75, the second at
    // 225.
    const int offset = static_cast<int>(std::lround(slide_ * w));
    layer1_->setGeometry(-offset, 0, w, height());
    if (layer2_) layer2_->setGeometry(w - offset, 0, w, height());
}
