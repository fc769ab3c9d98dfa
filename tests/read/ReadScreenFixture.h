#pragma once

#include <QString>

#include "ReadFixture.h"
#include "read/ReadScript.h"
#include "support/AppFixture.h"

// The whole app on the reading bank, with the Read tab at hand.
class ReadScreenFixture : public AppFixture {
protected:
    void SetUp() override;
    // Presses the Read tab.
    void openReadTab();
    // Runs frames, waiting for the analysis off the UI thread where one runs, until the tab
    // has nothing left to do: the result taken, the view filled and coloured.
    void finish();
    // Reads `text` as a paste does, and finishes.
    void readAndFinish(const QString& text);
    // The format the view draws the character at `position` of the text in.
    QTextCharFormat formatAt(int position) const;
    // The position of the first occurrence of `word` in the text read.
    int positionOf(const QString& word) const;
    // A tap on the view at the character at `position`.
    void tapAt(int position);
    // Writes a file into the data folder and returns its path.
    QString writeFile(const QString& name, const QByteArray& bytes);

    ReadScript* read = nullptr;
};
