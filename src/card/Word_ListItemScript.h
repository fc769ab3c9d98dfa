#pragma once

#include <QLabel>
#include <QPushButton>

#include "platform/Component.h"
#include "platform/Container.h"
#include "store/WLIST.h"

// One row of the word card's list chooser: the row is a button showing a list's name; a tap
// files the card's shown word into that list.
class Word_ListItemScript final : public Component {
    Q_OBJECT

public:
    // Builds the row inside `row`: one button over the whole row.
    Word_ListItemScript(Scene& scene, QWidget* row);

    void set_list(const WLISTPtr& list);
    WLISTPtr shownList() const { return shownList_; }
    QPushButton* button() const { return button_; }

    QLabel* t1 = nullptr;

private:
    void onRowClicked();

    QPushButton* button_ = nullptr;
    WLISTPtr shownList_;
};
