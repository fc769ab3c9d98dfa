#pragma once

#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QScrollArea>
#include <QString>
#include <QWidget>

#include "card/WordDetailScript.h"
#include "platform/Component.h"
#include "platform/Container.h"
#include "platform/ElidingLabel.h"
#include "platform/ItemTemplate.h"
#include "platform/Sheet.h"
#include "platform/TintImage.h"
#include "quiz/QuizReview.h"
#include "store/Word.h"

class KeyboardScript;
class Quiz_SettingScript;

// The spelling quiz subsystem:
//   QuizScript           the quiz screen: a random word of the filtered set as blanks, its type
//                        and meaning with the word masked, five chances and the result popup;
//   KeyboardScript       one letter key of the on-screen keyboard;
//   Quiz_SettingScript   the filter popup (list, level, learnt state) the quiz draws from;
//   Quiz_ListItemScript  one row of the filter's list chooser.
//
// new_word asks the store for one random word matching the filter (with "Due for review" on:
// the due word least likely to be recalled, ReviewDraw) and lays out the board; each key
// (tapped, or typed on the physical keyboard) goes through update_showing. A finished word,
// solved or failed, is one review (QuizReview): graded, stored, and its next review shown on the
// result popup; an unfinished one writes nothing.
class QuizScript final : public Component {
    Q_OBJECT

public:
    // The result popup's background when solved and when the chances are used up.
    static const QColor solvedColor;
    static const QColor failedColor;
    static constexpr int startChances = 5;

    // Builds the screen inside `panel`, the quiz's own panel over the home screen.
    QuizScript(Scene& scene, QWidget* panel);

    void awake() override;
    void start() override;

    void new_word();
    void update_showing(QChar letter);
    void wrong_key();

    static QString makeMask(qsizetype count);

    // Opens the quiz on the words due for review, of any level, list and learnt state.
    void startReviewQuiz();
    const QuizReview& review() const { return review_; }

    WordPtr currentWord() const { return currentWord_; }
    int chances() const { return chances_; }
    QList<WordDetailScript*> rows() const;
    KeyboardScript* key(QChar letter) const;
    // Whether letters typed on the physical keyboard reach the quiz: its screen is shown and
    // neither the filter popup nor the word card lies over it.
    bool holdsKeyboard() const;

    QLabel* word_text = nullptr;
    const ItemTemplate<WordDetailScript> w_type = WordDetailScript::typeTemplate();
    const ItemTemplate<WordDetailScript> w_meaning{
        QStringLiteral("w_meaning"),
        [](Scene& scene, QWidget* row) { return scene.add<WordDetailScript>(row, false); }};
    Container* content = nullptr;
    QScrollArea* content_scroll = nullptr;
    QPushButton* settings = nullptr;
    ElidingLabel* settings_text = nullptr;
    QPushButton* dictionary = nullptr;
    QPushButton* next = nullptr;
    QList<KeyboardScript*> keys;
    Sheet* overlay_settings = nullptr;
    Quiz_SettingScript* quiz_setting_script = nullptr;
    QWidget* popup_overlay = nullptr;
    TintImage* popup = nullptr;
    QLabel* chance_value = nullptr;
    QLabel* popup_value = nullptr;
    QLabel* popup_value2 = nullptr;
    // The result popup's line about the next review.
    QLabel* popup_review = nullptr;
    QList<TintImage*> stars;

    // The board: it holds the keyboard focus while the quiz is in front.
    QWidget* board = nullptr;
    QWidget* keyboard = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildBoard(QWidget* panel);
    void buildKeyboard(QWidget* parent);
    void buildPopup(QWidget* parent);

    // The next word of the filter, or none (after saying why).
    // The next word to guess, or none (and the user told why); `readFailed` says whether that
    // was a failed read.
    WordPtr drawWord(bool* readFailed);
    void loadQuizWord(const WordPtr& word);
    // The word is finished: its review is stored and the popup says when the next one is.
    void finishWord(bool solved);
    void hideLetters();
    void refreshShownWord();
    void showSolvedPopup();
    void fitWord();
    void showFilterSummary();
    void takeKeyboard();
    void onFocusChanged(QWidget* now);
    bool onKeyPress(QKeyEvent* event);

    void onDictionaryClicked();
    void onSettingsClicked();

    WordPtr currentWord_;
    QList<QChar> answerLetters_;
    QList<QChar> shownLetters_;
    bool answerSet_ = false;
    int chances_ = startChances;
    QuizReview review_;
    QList<QPushButton*> keyButtons_;
};
