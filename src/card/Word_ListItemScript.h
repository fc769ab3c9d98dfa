#pragma once

#include <QLabel>
#include <QPushButton>

#include "platform/Component.h"
#include "store/WLIST.h"

// One row of the word card's list chooser: the row is a button showing a list's name; a tap
// files the card's shown word into that list.
class Word_ListItemScript final : public Component {
    Q_OBJECT

public:
    // How a row is built: its object name.
    struct Template {
        QString name;
    };

    // Builds the row inside `row`, the row's own button.
    Word_ListItemScript(Scene& scene, QPushButton* row);

    // Creates a row from the template as the last child of `container` (whose layout must be
    // a box layout).
    static Word_ListItemScript* instantiate(Scene& scene, const Template& from,
                                            QWidget* container);

    void set_list(const WLISTPtr& list);
    WLISTPtr shownList() const { return shownList_; }
    QPushButton* button() const { return button_; }

    QLabel* t1 = nullptr;

private:
    void onRowClicked();

    QPushButton* button_;
    WLISTPtr shownList_;
};
