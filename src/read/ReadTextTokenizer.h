#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringView>

#include "read/ReadTextProgress.h"

// One running word of a text, as the tokenizer finds it: a span of the text and, where the span
// is not what to look up as it stands, the form to look up.
struct ReadToken {
    enum class Kind : quint8 {
        Word,      // one word, an abbreviation or a clitic
        Compound,  // hyphenated words tried whole; its `parts` Part tokens follow it
        Part,      // one word of the compound before it
    };
    int start = 0;   // in UTF-16 units of the text
    int length = 0;  // a compound's span holds its hyphens (and a line break after one)
    // What to look up when it is not the span's text: apostrophes and hyphens made plain, soft
    // hyphens dropped, a clitic's full word (n't -> not), a compound without its line break.
    QString form;
    Kind kind = Kind::Word;
    bool sentenceStart = false;
    // A compound whose hyphen ends a line: most likely one word broken there (some-/thing).
    bool lineBroken = false;
    int parts = 0;  // of a compound
};

// Splits a text into running words: Unicode word boundaries (QTextBoundaryFinder), then the
// English rules on top of them. Clitics are split off (don't -> do + n't, children's ->
// children + 's, we'll -> we + 'll); hyphenated words make a compound with its parts; dotted
// abbreviations (U.S.A., e.g.) and a few titles (Mr.) keep their dots, which then end no
// sentence; numbers, symbols and words outside the Latin script are no running words. A word
// starts a sentence at the start of the text, after . ! ? or an ellipsis, and after a blank line.
class ReadTextTokenizer final {
public:
    // The tokens of `text` in order; nothing when `progress` asked to stop.
    static std::optional<std::vector<ReadToken>> tokenize(const QString& text,
                                                          const ReadTextProgress& progress = {});

    // The form to look `token` up by: its own form, or else its span of `text`.
    static QString formOf(const ReadToken& token, const QString& text) {
        return token.form.isNull() ? text.mid(token.start, token.length) : token.form;
    }
    // `span` as a lookup form: curly and modifier apostrophes made ', hyphen characters made -,
    // soft hyphens and zero-width characters dropped, composed (NFC). A null string when that
    // changes nothing.
    static QString plainForm(QStringView span);
    // plainForm, or `span` itself when that changes nothing.
    static QString plainFormOr(QStringView span);
};
