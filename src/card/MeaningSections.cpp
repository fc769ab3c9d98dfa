#include "card/MeaningSections.h"

#include <algorithm>
#include <utility>

#include <QVBoxLayout>

#include "platform/MeaningText.h"
#include "platform/Scene.h"
#include "store/SingletonScript.h"

using namespace Qt::StringLiterals;

namespace {

// The part of a meaning value that is spoken: what follows its first ".", trimmed; a value
// without "." is spoken whole.
QString speechOf(const QString& value) {
    const qsizetype dot = value.indexOf(u'.');
    return (dot < 0 ? value : value.mid(dot + 1)).trimmed();
}

}  // namespace

MeaningSections::MeaningSections(Scene& scene, Container* content,
                                 const ItemTemplate<WordDetailScript>& type,
                                 const ItemTemplate<WordDetailScript>& meaning)
    : Component(scene, content), content_(content), type_(type), meaning_(meaning) {}

void MeaningSections::show(const QString& meaning) {
    takeBack();
    lines_ = meaningLines(meaning, FormsLine::Keep);
    next_ = 0;
    buildPage(firstPage);
    if (wantsUpdate()) scene().requestFrames();
}

void MeaningSections::update(float) {
    buildPage(laterPage);
    // From the last page back: the pages a next long card takes first keep theirs longest.
    qsizetype left = retiredPerFrame;
    for (auto page = pages_.rbegin(); page != pages_.rend() && left > 0; ++page) {
        while (left > 0 && !page->leaving.isEmpty()) {
            if (WordDetailScript* section = page->leaving.takeLast()) scene().destroy(section);
            --left;
        }
    }
}

qsizetype MeaningSections::retiringCount() const {
    qsizetype count = 0;
    for (const Page& page : pages_) count += page.leaving.size();
    return count;
}

void MeaningSections::takeBack() {
    for (std::size_t i = 0; i < pagesUsed_; ++i) {
        Page& page = pages_[i];
        page.widget->hide();
        if (i >= keptPages) {
            // Given up as they stand, on the hidden page: touching each would cost a long text
            // a frame of its own.
            for (WordDetailScript* section : std::exchange(page.shown, {}))
                page.leaving.append(section);
            continue;
        }
        // The sections of a kind are taken in the order they were made (the order of the
        // keyboard focus chain), so they go back in front of those the card did not take.
        QList<WordDetailScript*> back[2];
        for (WordDetailScript* section : std::exchange(page.shown, {})) {
            QWidget* row = section->host();
            page.column->removeWidget(row);
            row->hide();
            back[section->speak_button ? 1 : 0].append(section);
        }
        for (int kind = 0; kind < 2; ++kind) page.spares[kind] = back[kind] + page.spares[kind];
    }
    pagesUsed_ = 0;
}

MeaningSections::Page& MeaningSections::nextPage() {
    if (pagesUsed_ < pages_.size()) {
        Page& page = pages_[pagesUsed_++];
        // What an earlier card gave up and is not destroyed yet goes now, out of the column.
        for (const QPointer<WordDetailScript>& section : std::exchange(page.leaving, {})) {
            if (!section) continue;
            section->host()->hide();
            page.column->removeWidget(section->host());
            scene().destroy(section);
        }
        return page;
    }
    Page page;
    page.widget = content_->createRow();
    page.widget->setObjectName(u"sections_page"_s);
    page.column = new QVBoxLayout(page.widget);
    page.column->setContentsMargins(0, 0, 0, 0);
    page.column->setSpacing(4);
    pages_.push_back(page);
    ++pagesUsed_;
    return pages_.back();
}

void MeaningSections::buildPage(qsizetype count) {
    if (complete()) return;
    Page& page = nextPage();
    // Filled while hidden: a section shown in a shown grid lays all of it out again.
    page.widget->hide();

    const qsizetype end = std::min(lines_.size(), next_ + count);
    // The page's meaning lines are tagged at once, with one lookup for all of them: one read for
    // the whole of an ordinary card.
    QStringList meanings;
    for (qsizetype i = next_; i < end; ++i)
        if (lines_.at(i).kind == MeaningLine::Kind::Meaning) meanings.append(lines_.at(i).value);
    auto* store = scene().find<SingletonScript>();
    const QStringList tagged = store ? store->get_word_strings(meanings) : QStringList();
    qsizetype nextTagged = 0;
    for (; next_ < end; ++next_) {
        const MeaningLine& line = lines_.at(next_);
        const bool meaning = line.kind == MeaningLine::Kind::Meaning;
        QString links;
        if (meaning) {
            links = nextTagged < tagged.size() ? tagged.at(nextTagged) : line.value.toLower();
            ++nextTagged;
        }
        addSection(page, line, links);
    }
    if (complete()) {
        lines_.clear();
        next_ = 0;
    }
    page.widget->show();
}

WordDetailScript* MeaningSections::section(Page& page, bool meaning) {
    QList<WordDetailScript*>& spares = page.spares[meaning ? 1 : 0];
    if (!spares.isEmpty()) return spares.takeFirst();
    const ItemTemplate<WordDetailScript>& kind = meaning ? meaning_ : type_;
    auto* row = new QWidget(page.widget);
    row->setObjectName(kind.name);
    return kind.make(scene(), row);
}

void MeaningSections::addSection(Page& page, const MeaningLine& line, const QString& links) {
    const bool meaning = line.kind == MeaningLine::Kind::Meaning;
    WordDetailScript* made = section(page, meaning);
    QWidget* row = made->host();
    page.column->addWidget(row);
    if (meaning)
        made->setText(links, speechOf(line.value));
    else if (line.kind == MeaningLine::Kind::Forms)
        // The word's inflected forms, plain: each leads to this card.
        made->setText(u"Forms: "_s + line.value, std::nullopt);
    else
        made->setText(line.value, std::nullopt);
    row->show();
    page.shown.append(made);
}

QList<WordDetailScript*> MeaningSections::sections() const {
    QList<WordDetailScript*> out;
    for (std::size_t i = 0; i < pagesUsed_; ++i) out.append(pages_[i].shown);
    return out;
}

qsizetype MeaningSections::spareCount() const {
    qsizetype count = 0;
    for (const Page& page : pages_) count += page.spares[0].size() + page.spares[1].size();
    return count;
}
