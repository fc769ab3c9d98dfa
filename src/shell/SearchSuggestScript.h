#pragma once

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QString>

#include "platform/Component.h"

class HomeScript;
class QLineEdit;

// The list under the home screen's search field.
//
// While the learner types it offers up to kMostRows headwords that start with the text, then
// forms of words that start with it (WordSuggestions::startingWith). Up and Down move through
// the list (Up above the first row gives the typed text back), Enter or a click opens the row's
// word on the card; Enter while no row is chosen searches the typed text as the search button
// does. When a search finds nothing, the list shows the nearest headwords by spelling under
// "Did you mean:" until the text changes. Esc closes the list; opening a word closes it, and so
// does leaving the field while it offers the typed text's words.
//
// The list lies over the home screen just under the field; what is chosen is also the field's
// accessible description, so a screen reader reads it while the focus stays in the field.
class SearchSuggestScript final : public Component {
    Q_OBJECT

public:
    static constexpr int kMostRows = 8;

    SearchSuggestScript(Scene& scene, HomeScript& home);

    void start() override;

    // Shows the nearest headwords of `text` under "Did you mean:"; hides the list when there
    // are none.
    void showNearest(const QString& text);
    // Opens the word of `row` on the card.
    void openRow(int row);

    bool isDidYouMean() const { return didYouMean_; }
    // The headword each row opens, in the rows' order.
    QStringList headwords() const { return headwords_; }

    QFrame* suggestion_box = nullptr;
    QLabel* suggestion_heading = nullptr;
    QListWidget* suggestion_list = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QString text;
        QString headword;
    };
    void onTextChanged(const QString& text);
    void fill(const QList<Row>& rows, bool didYouMean);
    void hideList();
    void choose(int row);
    void place();
    bool onKey(int key);

    HomeScript& home_;
    QLineEdit* field_ = nullptr;
    QStringList headwords_;
    bool didYouMean_ = false;
};
