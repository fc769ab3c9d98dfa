#pragma once

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

#include "lists/List_ListItemScript.h"
#include "lists/List_WordItemScript.h"
#include "platform/Component.h"
#include "platform/Container.h"
#include "platform/ElidingLabel.h"
#include "platform/ItemTemplate.h"
#include "platform/TintImage.h"
#include "store/WLIST.h"
#include "store/Word.h"

class List_EditScript;

// The word lists subsystem:
//   ListScript           the Lists screen: the user's lists in one scrolling panel and the words
//                        of the opened list in a second (one above the other in a portrait
//                        window, side by side in a wide one), edit mode, adding a list;
//   List_ListItemScript  one list row: a tap opens the list; in edit mode it also offers
//                        rename and delete;
//   List_WordItemScript  one word row: a tap opens the word card, the tick toggles learnt;
//   List_EditScript      the popup sheet that names a new list or renames one.
//
// The rows hold the very records list_all and select_words returned; nothing else keeps them
// but openedList. Every refresh rebuilds a panel wholesale from the database. The home
// controller calls loadList on every press of the Lists tab and list_clicked(nullptr) when the
// word card closes over this screen.
class ListScript final : public Component {
    Q_OBJECT

public:
    // Builds the screen inside `panel`, the screen's own panel over the home screen.
    ListScript(Scene& scene, QWidget* panel);

    void start() override;
    void update(float dt) override;
    bool wantsUpdate() const override { return refreshing(); }

    // Rebuilds the list panel from the database and empties the word panel.
    void loadList();
    // With a list, shows its words and remembers it as openedList; with null, shows the words of
    // openedList again (nothing happens while no list was opened).
    void list_clicked(const WLISTPtr& list);
    // Opens the popup for a new list (null) or to rename `list`.
    void open_popup(const WLISTPtr& list);
    void toggleEditMode();

    bool editMode() const { return editMode_; }
    // The list the word panel shows, or last showed; never cleared.
    WLISTPtr openedList() const { return openedList_; }

    // A refresh takes the rows it replaces off the screen at once (their container is hidden and
    // a fresh one takes its place) and deletes them over the next frames, for about
    // `retiredBudgetMs` of each. It builds its first rows for about `firstRowsBudgetMs`, then
    // more in every frame for about `rowBudgetMs`, one row at least each time: a long list never
    // stalls a frame, its first rows show at once and the others follow in the next frames.
    // Showing a built row (style and layout) costs about as much again as building it.
    qsizetype pendingRows() const { return pendingLists_.size() + pendingWords_.size(); }
    // Replaced rows (and their containers) still to be deleted.
    qsizetype retiredRows() const;
    bool refreshing() const { return pendingRows() > 0 || !retired_.isEmpty(); }
    double firstRowsBudgetMs = 1.5;
    double rowBudgetMs = 2.5;
    double retiredBudgetMs = 1.5;
    static constexpr int rowSpacing = 6;

    // Background of the edit button in and out of edit mode.
    static const QColor editModeColor;
    static const QColor normalModeColor;

    // At least this window width puts the two panels side by side.
    static constexpr int sideBySideWidth = 720;

    // The containers of the rows shown now: a refresh that replaces rows puts a fresh one in
    // the old one's place.
    Container* list_content = nullptr;
    Container* word_content = nullptr;
    const ItemTemplate<List_ListItemScript> list_item_template{QStringLiteral("list_item")};
    const ItemTemplate<List_WordItemScript> word_item_template{QStringLiteral("word_item")};
    QPushButton* edit_button = nullptr;
    QPushButton* add_button = nullptr;
    TintImage* edit_image_bg = nullptr;
    TintImage* edit_image = nullptr;
    List_EditScript* edit = nullptr;

    // Not bound by name elsewhere: the heading of the word panel (the opened list's name while
    // its words show) and the hints of empty panels.
    ElidingLabel* word_heading = nullptr;
    QLabel* list_empty = nullptr;
    QLabel* word_empty = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onAddClicked();
    void arrangePanels();
    void buildPendingRows(double budgetMs);
    void retireRows(Container*& rows);
    void deleteRetiredRows(double budgetMs);
    // Shows the heading and the hints that fit what the panels hold now.
    void describePanels();

    QBoxLayout* panels_ = nullptr;
    QScrollArea* wordScroll_ = nullptr;
    bool editMode_ = false;
    // Whether the word panel shows openedList (or is empty after loadList).
    bool showingList_ = false;
    QList<WLISTPtr> pendingLists_;
    QList<WordPtr> pendingWords_;
    QList<QPointer<Container>> retired_;
    WLISTPtr openedList_;
};
