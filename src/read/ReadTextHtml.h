#pragma once

#include <QString>

#include "read/ReadTextDocument.h"

// HTML and Markdown as running text, through Qt's own parsers (QTextDocument): tags dropped,
// scripts, styles and the head's title not shown, entities decoded, pictures and other
// objects left out, one paragraph per block. Nothing is fetched: the document answers every
// request for a picture or a style sheet with nothing.
namespace ReadTextHtml {

ReadTextDocument fromHtml(const QString& html);
ReadTextDocument fromMarkdown(const QString& markdown);

}  // namespace ReadTextHtml
