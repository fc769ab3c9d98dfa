#pragma once

#include <QLabel>
#include <QPushButton>
#include <QString>

#include "platform/Component.h"
#include "store/WLIST.h"

// One row of a list chooser, the word card's (Word_ListItemScript) and the quiz filter's
// (Quiz_ListItemScript): one button over the whole row showing the list picture and the list's
// title; a tap on a bound row hands its list to picked(). The row binds its button as soon as
// it exists.
class ListChooserRow : public Component {
    Q_OBJECT

public:
    // Binds the row to `list` and shows its title (LDESC), as plain text: a title the user
    // typed.
    void set_list(const WLISTPtr& list);
    WLISTPtr shownList() const { return list_; }
    QPushButton* button() const { return button_; }

protected:
    // Builds the row inside `row`: the button named `buttonName`, at least `minHeight` tall,
    // and the title label named `titleName`.
    ListChooserRow(Scene& scene, QWidget* row, const QString& buttonName, const QString& titleName,
                   int minHeight);

    QLabel* title() const { return title_; }
    // What a tap on the row bound to `list` does.
    virtual void picked(const WLISTPtr& list) = 0;

private:
    void onRowClicked();

    QPushButton* button_ = nullptr;
    QLabel* title_ = nullptr;
    WLISTPtr list_;
};
