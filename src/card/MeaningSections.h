#pragma once

#include <vector>

#include <QList>
#include <QPointer>
#include <QString>
#include <QVBoxLayout>

#include "card/WordDetailScript.h"
#include "platform/Component.h"
#include "platform/Container.h"
#include "platform/ItemTemplate.h"
#include "platform/MeaningText.h"

// The type and meaning sections of the word card, built from a meaning text into the card's
// grid (`content`, the component's host).
//
// The sections come in pages: each page is one row of the grid holding a column of sections,
// filled while it is hidden and shown once, so the grid is laid out once per page, not once
// per section (which would cost time in the square of the lines). The first page, built in
// the frame that opens the card, holds up to `firstPage` sections: the whole of any ordinary
// meaning. A longer text adds a page of `laterPage` sections in each later frame while the card
// shows, so a text of thousands of lines opens at once and fills in below.
//
// Pages and sections outlive the card they were built for: the next card takes the pages back
// in their order, and on each page the sections of each kind from the page's pool, sets their
// text and shows them, so opening a word creates and destroys no widget unless it has more
// lines than the cards before it. What a card does not use waits hidden (a section stays on
// its page: moving it to another would restyle it). Pages after the first `keptPages` give
// their sections up when the card changes, so one very long text does not keep thousands; they
// are destroyed `retiredPerFrame` a frame, so leaving such a text stalls no frame.
class MeaningSections final : public Component {
    Q_OBJECT

public:
    static constexpr qsizetype firstPage = 100;
    static constexpr qsizetype laterPage = 20;
    static constexpr qsizetype keptPages = 3;
    static constexpr qsizetype retiredPerFrame = 40;

    // Sections are made from the card's two templates.
    MeaningSections(Scene& scene, Container* content, const ItemTemplate<WordDetailScript>& type,
                    const ItemTemplate<WordDetailScript>& meaning);

    // Replaces every section with those of `meaning`: one per "type", "meaning" and "forms"
    // line (a forms line reads "Forms: " and the forms).
    void show(const QString& meaning);

    // The sections built so far, in the order of their lines.
    QList<WordDetailScript*> sections() const;
    // How many sections wait hidden for a later card.
    qsizetype spareCount() const;
    // Whether every section of the shown text is built.
    bool complete() const { return next_ >= lines_.size(); }
    // Sections given up by an earlier card and not yet destroyed.
    qsizetype retiringCount() const;

    bool wantsUpdate() const override { return !complete() || retiringCount() > 0; }
    void update(float dt) override;

private:
    struct Page {
        QWidget* widget = nullptr;
        QVBoxLayout* column = nullptr;
        QList<WordDetailScript*> shown;
        // Hidden sections of each kind: [0] type, [1] meaning.
        QList<WordDetailScript*> spares[2];
        // Sections given up with the hidden page, still in its column until destroyed
        // (`retiredPerFrame` a frame, or all at once when a card takes the page again).
        QList<QPointer<WordDetailScript>> leaving;
    };

    void buildPage(qsizetype count);
    // Puts every shown section back in its pool, hidden, and hides every page.
    void takeBack();
    Page& nextPage();
    // One section of `line` as the last row of `page`; `links` is a meaning line's tagged text.
    void addSection(Page& page, const MeaningLine& line, const QString& links);
    WordDetailScript* section(Page& page, bool meaning);

    Container* content_;
    std::vector<Page> pages_;
    std::size_t pagesUsed_ = 0;
    const ItemTemplate<WordDetailScript> type_;
    const ItemTemplate<WordDetailScript> meaning_;
    QList<MeaningLine> lines_;
    qsizetype next_ = 0;
};
