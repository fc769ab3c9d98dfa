#include "read/ReadTextHtml.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace {

// A document that loads nothing: no picture, no style sheet, from the network or from disk.
class InertDocument final : public QTextDocument {
public:
    InertDocument() {
        setResourceProvider([](const QUrl&) { return QVariant(); });
    }

protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

// The blocks' texts parted by blank lines; a line break inside a block stays one.
ReadTextDocument runningText(const QTextDocument& document) {
    ReadTextDocument out;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString line = block.text();
        line.remove(QChar::ObjectReplacementCharacter);
        line.replace(QChar::LineSeparator, u'\n');
        line.replace(QChar::Nbsp, u' ');
        line = line.trimmed();
        if (line.isEmpty()) continue;
        if (out.title.isEmpty() && block.blockFormat().headingLevel() > 0) out.title = line;
        if (!out.text.isEmpty()) out.text += u"\n\n"_s;
        out.text += line;
    }
    const QString title = document.metaInformation(QTextDocument::DocumentTitle).simplified();
    if (!title.isEmpty()) out.title = title;
    return out;
}

}  // namespace

ReadTextDocument ReadTextHtml::fromHtml(const QString& html) {
    InertDocument document;
    document.setHtml(html);
    return runningText(document);
}

ReadTextDocument ReadTextHtml::fromMarkdown(const QString& markdown) {
    InertDocument document;
    document.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    return runningText(document);
}
