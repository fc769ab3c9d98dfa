#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/Component.h"
#include "platform/Sheet.h"
#include "store/WLIST.h"

// The popup that names a new list or renames one, a sheet over the Lists screen. Enter saves,
// Esc, the close button, a tap beside the sheet and cancel_button close it without writing.
// A blank name is refused silently; any other name is stored exactly as typed. A save the
// store refuses keeps the popup open with the typed name.
class List_EditScript final : public Component {
    Q_OBJECT

public:
    // Builds the popup's sheet over `panel`, the Lists screen's panel.
    List_EditScript(Scene& scene, QWidget* panel);

    // Opens the popup for a new list (null) or to rename `list`; re-targets an open popup.
    void open_popup(const WLISTPtr& list);
    bool isOpen() const { return sheet_->isOpen(); }

    // The list being renamed, or null for a new one; kept after the popup closes.
    WLISTPtr editedList() const { return editedList_; }
    Sheet* sheet() const { return sheet_; }

    QLabel* title = nullptr;
    QPushButton* save_button = nullptr;
    QPushButton* cancel_button = nullptr;
    QLineEdit* edit_text = nullptr;

private:
    void onSaveClicked();
    void onCancelClicked();
    void closePopup();

    Sheet* sheet_ = nullptr;
    WLISTPtr editedList_;
};
