/*
 * Builds the promotion card: a title, the start button, and a hidden backdrop holding the page
 * stack and the time bar. The widgets are handed to an Ad_Manager, which runs the carousel through
 * them. The pages themselves come later, from the buildPages callback, which makes a widget and an
 * Ad_Item for each table entry.
 */
#include "promo/PromoScreen.h"

#include <memory>

#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/Look.h"
#include "platform/Scene.h"
#include "platform/ScreenPanel.h"
#include "platform/TintImage.h"
#include "promo/AdPage.h"
#include "promo/Ad_Item.h"
#include "promo/Ad_Manager.h"
#include "promo/PageStack.h"
#include "shell/SettingsScript.h"

using namespace Qt::StringLiterals;

namespace {

QString picturePath(const QString& name) {
    // A name with no picture in the resources gets the help icon instead.
    const QString path = u":/icons/"_s + name + u".svg"_s;
    return QFile::exists(path) ? path : Look::help;
}

// A layer of a page: a picture beside a heading and a line of text.
QWidget* makeLayer(const QString& picture, const QString& heading, const QString& text,
                   const QString& name) {
    // Without a parent until the AdPage constructor takes it as a child.
    auto* layer = new QWidget;
    layer->setObjectName(name);
    auto* row = new QHBoxLayout(layer);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(14);
    row->addWidget(Look::tintedIcon(picture, 40, Look::accent, layer), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(Look::wrappedLabel(heading, u"promo_heading"_s, layer));
    texts->addWidget(Look::wrappedLabel(text, u"promo_text"_s, layer));
    // Takes up the spare height, so the texts stay at the top when another page makes the stack
    // higher.
    texts->addStretch(1);
    row->addLayout(texts, 1);
    return layer;
}

AdPage* makePage(const Promotion& p, QWidget* parent) {
    QWidget* first = makeLayer(picturePath(p.picture), p.name, p.pitch, u"promo_layer1"_s);
    // Stays null for an entry without a second text; Ad_Item then finishes the page after its
    // first stage.
    QWidget* second = nullptr;
    if (!p.second.isEmpty())
        second = makeLayer(Look::web, p.name,
                           p.second + u"\n"_s + QObject::tr("Tap to find it in the app store."),
                           u"promo_layer2"_s);
    auto* page = new AdPage(first, second, parent);
    // Ad_Item looks up the store address by this name, so it must stay equal to the entry's key.
    page->setObjectName(p.key);
    page->setProperty("role", u"promo_page"_s);
    page->setCursor(Qt::PointingHandCursor);
    page->setToolTip(QObject::tr("Find %1 in the app store").arg(p.name));
    page->setAccessibleName(p.name);
    // Hidden until showAd(), as all pages lie in the same place.
    page->hide();
    return page;
}

}  // namespace

Ad_Manager* buildCarousel(Scene& scene, QWidget* area, const QList<Promotion>& table) {
    QWidget* card = Look::styledBox(u"promo_card"_s, u"card"_s, area);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(16, 14, 16, 16);
    layout->setSpacing(10);
    layout->addWidget(Look::wrappedLabel(QObject::tr("More free apps"), u"card_title"_s, card));
    layout->addWidget(
        Look::wrappedLabel(QObject::tr("Other free apps that help you learn English, on Android "
                                       "and iPhone."),
                           u"card_text"_s, card));
    // The area must already have a layout.
    area->layout()->addWidget(card);

    auto* manager = scene.add<Ad_Manager>(card);
    // Ad_Manager::start() connects this button and runs buildPages, so both must be set before it
    // is called.
    manager->start_button = new QPushButton(QObject::tr("Show free apps"), card);
    manager->start_button->setObjectName(u"promo_start"_s);
    manager->start_button->setCursor(Qt::PointingHandCursor);
    layout->addWidget(manager->start_button);

    manager->bg = Look::styledBox(u"promo_bg"_s, u"promo_bg"_s, card);
    auto* bgLayout = new QVBoxLayout(manager->bg);
    bgLayout->setContentsMargins(0, 0, 0, 0);
    manager->otherApp = new QWidget(manager->bg);
    manager->otherApp->setObjectName(u"promo_other_app"_s);
    auto* appLayout = new QVBoxLayout(manager->otherApp);
    appLayout->setContentsMargins(0, 0, 0, 0);
    appLayout->setSpacing(0);
    auto* pages = new PageStack(manager->otherApp);
    pages->setObjectName(u"promo_pages"_s);
    appLayout->addWidget(pages);
    auto* track = Look::styledBox(u"promo_bar_track"_s, u"promo_bar_track"_s, manager->otherApp);
    track->setFixedHeight(3);
    // In no layout: Ad_Manager::placeBar() sets its geometry as a share of the track's width, and
    // a layout would override that.
    manager->bar = Look::styledBox(u"promo_bar"_s, u"promo_bar"_s, track);
    appLayout->addWidget(track);
    bgLayout->addWidget(manager->otherApp);
    layout->addWidget(manager->bg);
    manager->bg->hide();
    // The backdrop and its pages show only once the carousel starts: their style waits.
    PolishHold::hold(manager->bg);

    // The pages are made when the carousel first shows (its screen's first showing), not at
    // the start of the app: nothing shows them before the carousel starts.
    auto shared = std::make_shared<const QList<Promotion>>(table);
    // The callback outlives this call, so it shares a copy of the table, which each Ad_Item also
    // keeps. The scene is held by reference and must still exist when the callback runs.
    manager->buildPages = [&scene, manager, pages, shared] {
        for (const Promotion& p : *shared) {
            AdPage* page = makePage(p, pages);
            pages->addPage(page);
            manager->items.append(scene.add<Ad_Item>(page, shared));
        }
    };
    // The pages come into view when the screen scrolls.
    QWidget* bg = manager->bg;
    // The same click calls startOver(), which shows the backdrop. Being queued, this runs after
    // it, when there is something to scroll to.
    QObject::connect(
        manager->start_button, &QPushButton::clicked, bg,
        [bg] {
            // Looks upwards for the nearest scroll area; without one nothing happens.
            for (QWidget* w = bg->parentWidget(); w; w = w->parentWidget()) {
                auto* scroll = qobject_cast<QScrollArea*>(w);
                if (!scroll) continue;
                // The card has grown by the pages: lay it out first.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                // Keeps a margin of 16 pixels above or below the backdrop, none at the sides.
                scroll->ensureWidgetVisible(bg, 0, 16);
                return;
            }
        },
        Qt::QueuedConnection);
    // Once over, the card closes up.
    manager->done = [card] { card->hide(); };
    return manager;
}

Ad_Manager* addPromo(Scene& scene, SettingsScript& settings) {
    return buildCarousel(scene, settings.more_apps_area, promotionTable());
}
