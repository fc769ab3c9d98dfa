#pragma once

#include <QLabel>
#include <QPushButton>

#include "platform/Component.h"
#include "store/WLIST.h"

// One row of the quiz filter's list chooser: a button showing a list's title; a tap makes that
// list the quiz's list.
class Quiz_ListItemScript final : public Component {
    Q_OBJECT

public:
    // Builds the row inside `row`: one button over the whole row.
    Quiz_ListItemScript(Scene& scene, QWidget* row);

    void set_list(const WLISTPtr& list);
    WLISTPtr shownList() const { return list_; }
    QPushButton* button() const { return button_; }

    QLabel* quiz_item = nullptr;

private:
    void onRowClicked();

    QPushButton* button_ = nullptr;
    WLISTPtr list_;
};
