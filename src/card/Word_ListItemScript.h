#pragma once

#include <QLabel>

#include "lists/ListChooserRow.h"

// One row of the word card's list chooser: a tap files the card's shown word into the row's
// list.
class Word_ListItemScript final : public ListChooserRow {
    Q_OBJECT

public:
    // Builds the row inside `row`: one button over the whole row.
    Word_ListItemScript(Scene& scene, QWidget* row);

    // The list's name.
    QLabel* t1 = nullptr;

private:
    void picked(const WLISTPtr& list) override;
};
