#pragma once

#include <QString>

// A text to read, as it came out of a file or the clipboard: the running text (paragraphs
// parted by blank lines where the source marks them), a title when the source has one, and,
// when it could not be read, the message that says why (text and title are then empty).
struct ReadTextDocument {
    QString text;
    QString title;
    QString error;

    bool ok() const { return error.isEmpty(); }
};
