#pragma once

#include <QLabel>

#include "lists/ListChooserRow.h"

// One row of the quiz filter's list chooser: a tap makes the row's list the quiz's list.
class Quiz_ListItemScript final : public ListChooserRow {
    Q_OBJECT

public:
    // Builds the row inside `row`: one button over the whole row.
    Quiz_ListItemScript(Scene& scene, QWidget* row);

    // The list's title.
    QLabel* quiz_item = nullptr;

private:
    void picked(const WLISTPtr& list) override;
};
