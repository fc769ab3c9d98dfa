#include "card/MeaningSections.h"

#include <algorithm>

#include <QRegularExpression>
#include <QVBoxLayout>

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
    static const QRegularExpression lineBreak(u"\r\n|\r|\n"_s);
    content_->destroyAllChildren();
    lines_.clear();
    next_ = 0;
    for (const QString& line : meaning.split(lineBreak)) {
        if (line.trimmed().isEmpty()) continue;
        const QStringList pieces = line.split(u">>"_s);
        if (pieces.size() < 2) continue;
        const QString& key = pieces.at(0);
        if (key == u"type"_s)
            lines_.append({false, pieces.at(1)});
        else if (key == u"meaning"_s)
            lines_.append({true, QString(pieces.at(1)).remove(u'"')});
    }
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

    auto* store = scene().find<SingletonScript>();
    const qsizetype end = std::min(lines_.size(), next_ + count);
    for (; next_ < end; ++next_) {
        const Line& line = lines_.at(next_);
        const ItemTemplate<WordDetailScript>& kind = line.meaning ? meaning_ : type_;
        auto* row = new QWidget(page);
        row->setObjectName(kind.name);
        column->addWidget(row);
        WordDetailScript* section = kind.make(scene(), row);
        if (line.meaning) {
            const QString links = store ? store->get_word_string(line.text) : line.text.toLower();
            section->setText(links, speechOf(line.text));
        } else {
            section->setText(line.text, std::nullopt);
        }
    }
    if (complete()) {
        lines_.clear();
        next_ = 0;
    }
    page->show();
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
