#pragma once

#include <QPushButton>
#include <QWidget>

#include "platform/Component.h"
#include "platform/ElidingLabel.h"
#include "store/WLIST.h"

// One row of the list panel: the list's name on a button that opens the list; in edit mode the
// row shows its edit panel, with a rename and a delete button beside the name.
class List_ListItemScript final : public Component {
    Q_OBJECT

public:
    List_ListItemScript(Scene& scene, QWidget* row);

    // Binds the row to `list`, shows its name and leaves edit mode.
    void setList(const WLISTPtr& list);
    void setEdit(bool editing);
    // The row's tap: opens the row's list in the word panel.
    void item_action();
    // Marks the row as the one whose words show.
    void setOpened(bool opened);

    WLISTPtr shownList() const { return shownList_; }
    QPushButton* button() const { return button_; }

    QWidget* normal_panel = nullptr;
    QWidget* edit_panel = nullptr;
    ElidingLabel* normal_text = nullptr;
    ElidingLabel* edit_text = nullptr;
    QPushButton* delete_button = nullptr;
    QPushButton* edit_button = nullptr;

private:
    void onEditClicked();
    void onDeleteClicked();

    QPushButton* button_ = nullptr;
    WLISTPtr shownList_;
};
