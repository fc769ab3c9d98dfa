#include "card/MeaningSections.h"

#include <algorithm>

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
    content_->destroyAllChildren();
    lines_ = meaningLines(meaning, FormsLine::Keep);
    next_ = 0;
    buildPage(firstPage);
    if (!complete()) scene().requestFrames();
}

void MeaningSections::update(float) { buildPage(laterPage); }

void MeaningSections::buildPage(qsizetype count) {
    if (complete()) return;
    QWidget* page = content_->createRow();
    page->setObjectName(u"sections_page"_s);
    // Filled while hidden: a section shown in a shown grid lays all of it out again.
    page->hide();
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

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
        addSection(page, column, line, links);
    }
    if (complete()) {
        lines_.clear();
        next_ = 0;
    }
    page->show();
}

void MeaningSections::addSection(QWidget* page, QVBoxLayout* column, const MeaningLine& line,
                                 const QString& links) {
    const bool meaning = line.kind == MeaningLine::Kind::Meaning;
    const ItemTemplate<WordDetailScript>& kind = meaning ? meaning_ : type_;
    auto* row = new QWidget(page);
    row->setObjectName(kind.name);
    column->addWidget(row);
    WordDetailScript* section = kind.make(scene(), row);
    if (meaning)
        section->setText(links, speechOf(line.value));
    else if (line.kind == MeaningLine::Kind::Forms)
        // The word's inflected forms, plain: each leads to this card.
        section->setText(u"Forms: "_s + line.value, std::nullopt);
    else
        section->setText(line.value, std::nullopt);
}

QList<WordDetailScript*> MeaningSections::sections() const {
    QList<WordDetailScript*> out;
    for (QWidget* page : content_->rows())
        for (auto* row : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (auto* section =
                    row->findChild<WordDetailScript*>(QString(), Qt::FindDirectChildrenOnly))
                out.append(section);
    return out;
}
