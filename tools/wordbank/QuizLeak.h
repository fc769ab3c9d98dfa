#pragma once

#include <QString>

class WordNetDict;

// The quiz masks a word in its meaning only where the text holds it with the stored letter case.
// A text gives the answer away when, after that masking, it still holds the word in another case,
// one of its inflections or one of its exception-file forms ("flew" for "fly").
class QuizLeak final {
public:
    explicit QuizLeak(const WordNetDict& dict) : dict_(dict) {}

    // Whether a single word (any case) is the headword or an inflected form of it.
    bool isFormOf(const QString& token, const QString& headword) const;
    // Whether a letter run of the text is the headword or one of its forms.
    bool mentions(const QString& text, const QString& headword) const;
    // Whether the text, with double quotes dropped and the headword masked as the quiz does it,
    // still mentions the headword.
    bool leaks(const QString& text, const QString& headword) const;

private:
    const WordNetDict& dict_;
};
