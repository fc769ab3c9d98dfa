/*
 * Runs the spelling quiz: new_word() draws a word, loadQuizWord() masks it and lists its meanings,
 * and each letter goes through update_showing() until no blank or no chance is left. Screen taps
 * and physical keys share one path, because a typed letter clicks the matching button.
 * answerLetters_ and shownLetters_ run in parallel, index by index, and a '_' in the latter means
 * still hidden. The constructor builds the widgets, awake() adds the components that live on them,
 * and start() connects the buttons. Much of the rest keeps keyboard focus on the board while
 * nothing covers it.
 */
#include "quiz/QuizScript.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QScrollBar>
#include <QVBoxLayout>

#include "platform/Look.h"
#include "platform/MeaningText.h"
#include "platform/PanelButton.h"
#include "platform/Scene.h"
#include "quiz/KeyboardScript.h"
#include "quiz/Quiz_SettingScript.h"
#include "shell/HomeScript.h"
#include "shell/MessageScript.h"
#include "shell/ReadRule.h"
#include "store/SingletonScript.h"

using namespace Qt::StringLiterals;

const QColor QuizScript::solvedColor(139, 190, 146, 255);
const QColor QuizScript::failedColor(205, 81, 87, 255);

namespace {

// The three rows of the keyboard, and where each starts in half keys.
struct KeyRow {
    QString letters;
    int indent;
};
// In half keys, nine keys from 1 end at 19 and seven from 3 end at 17, so both shorter rows sit
// centred in the 20 columns.
const KeyRow keyRows[] = {{u"qwertyuiop"_s, 0}, {u"asdfghjkl"_s, 1}, {u"zxcvbnm"_s, 3}};
constexpr int halfKeys = 20;
// A phone's keyboard: ten keys of at most this width on the widest row.
constexpr int keyboardMaxWidth = 520;
constexpr int starCount = 5;

// Expects lower-case input. The range matches QuizGrade::distinctLetters(), which counts the
// letters the board hides, so the two must change together.
bool isHidden(QChar c) { return c.unicode() >= u'a' && c.unicode() <= u'z'; }

}  // namespace

QuizScript::QuizScript(Scene& scene, QWidget* panel) : Component(scene, panel), review_(scene) {
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    buildBoard(panel);
    layout->addWidget(board);
    // The filter popup covers the whole quiz panel.
    overlay_settings = new Sheet(u"overlay_settings"_s, tr("Quiz words"), panel);
}

void QuizScript::buildBoard(QWidget* panel) {
    board = new QWidget(panel);
    board->setObjectName(u"quiz_board"_s);
    board->setFocusPolicy(Qt::StrongFocus);
    board->setAccessibleName(tr("Spelling quiz"));
    // Key presses are handled in eventFilter(), so the board needs both this filter and a focus
    // policy that lets it take focus.
    board->installEventFilter(this);
    auto* column = new QVBoxLayout(board);
    column->setContentsMargins(16, 14, 16, 10);
    column->setSpacing(8);

    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(Look::plainLabel(tr("Quiz"), u"screen_title"_s, board));
    head->addStretch(1);
    auto* chances = new QWidget(board);
    chances->setObjectName(u"quiz_chances"_s);
    auto* chancesLayout = new QHBoxLayout(chances);
    chancesLayout->setContentsMargins(12, 4, 12, 4);
    chancesLayout->setSpacing(6);
    chancesLayout->addWidget(Look::plainLabel(tr("Chances"), u"chance_caption"_s, chances));
    chance_value = Look::plainLabel(QString::number(startChances), u"chance_value"_s, chances);
    chancesLayout->addWidget(chance_value);
    head->addWidget(chances, 0, Qt::AlignVCenter);
    dictionary = Look::iconButton(u"dictionary"_s, tr("Open this word on its card"),
                                  Look::dictionary, board);
    head->addWidget(dictionary, 0, Qt::AlignVCenter);
    column->addLayout(head);

    auto* filterButton = new PanelButton(board);
    settings = filterButton;
    settings->setObjectName(u"settings"_s);
    settings->setCursor(Qt::PointingHandCursor);
    settings->setToolTip(tr("Choose the quiz words"));
    settings->setAccessibleName(tr("Choose the quiz words"));
    settings->setMinimumHeight(40);
    settings->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    {
        auto* row = new QHBoxLayout(settings);
        row->setContentsMargins(12, 4, 10, 4);
        row->setSpacing(6);
        row->addWidget(Look::tintedIcon(Look::lists, 18, Look::accent, settings));
        settings_text = new ElidingLabel(settings);
        settings_text->setObjectName(u"settings_text"_s);
        settings_text->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(settings_text, 1);
        row->addWidget(Look::tintedIcon(Look::expand, 16, Look::accent, settings));
    }
    column->addWidget(settings, 0, Qt::AlignLeft);

    column->addSpacing(6);
    word_text = new QLabel(board);
    word_text->setObjectName(u"word_text"_s);
    word_text->setTextFormat(Qt::PlainText);
    word_text->setAlignment(Qt::AlignCenter);
    word_text->setWordWrap(true);
    // Lets the label become narrower than its text, so a long word does not widen the board;
    // fitWord() then adapts the font to the width it gets.
    word_text->setMinimumWidth(1);
    word_text->setMinimumHeight(52);
    // Each resize measures the word again, since the width known when the text was set may not be
    // the final one.
    word_text->installEventFilter(this);
    column->addWidget(word_text);
    auto* hint = Look::plainLabel(tr("Tap the letters, or type them."), u"quiz_hint"_s, board);
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(hint);

    content_scroll =
        Look::scrollingRows(u"quiz_content"_s, QMargins(14, 10, 14, 10), &content, board);
    content->setSpacing(6);
    column->addWidget(content_scroll, 1);

    buildKeyboard(board);
    column->addWidget(keyboard, 0, Qt::AlignHCenter);
}

void QuizScript::buildKeyboard(QWidget* parent) {
    keyboard = new QWidget(parent);
    keyboard->setObjectName(u"quiz_keyboard"_s);
    keyboard->setAttribute(Qt::WA_StyledBackground);
    keyboard->setMaximumWidth(keyboardMaxWidth);
    keyboard->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Keys and popup are placed in the same cell, so the result covers the keys exactly and they
    // cannot be clicked through it, while the board keeps its layout.
    auto* stack = new QGridLayout(keyboard);
    stack->setContentsMargins(0, 0, 0, 0);

    auto* keyGrid = new QWidget(keyboard);
    keyGrid->setObjectName(u"quiz_keys"_s);
    auto* grid = new QGridLayout(keyGrid);
    grid->setContentsMargins(5, 8, 5, 8);
    grid->setHorizontalSpacing(5);
    grid->setVerticalSpacing(8);
    // Equal stretch keeps all half-key columns the same width, including those that an indented
    // row leaves empty.
    for (int column = 0; column < halfKeys; ++column) grid->setColumnStretch(column, 1);
    int rowIndex = 0;
    for (const KeyRow& row : keyRows) {
        int column = row.indent;
        for (QChar letter : row.letters) {
            auto* key = new QPushButton(keyGrid);
            key->setObjectName(QString(letter));
            key->setProperty("role", u"key"_s);
            key->setAccessibleName(QString(letter));
            key->setCursor(Qt::PointingHandCursor);
            // The physical keyboard reaches the keys through the board, never a key's focus.
            key->setFocusPolicy(Qt::NoFocus);
            key->setMinimumSize(24, 46);
            key->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            grid->addWidget(key, rowIndex, column, 1, 2);
            // Only plain buttons are made here; awake() gives each its KeyboardScript, which draws
            // the face and handles the click.
            keyButtons_.append(key);
            column += 2;
        }
        ++rowIndex;
    }
    stack->addWidget(keyGrid, 0, 0);
    buildPopup(keyboard);
    stack->addWidget(popup_overlay, 0, 0);
}

void QuizScript::buildPopup(QWidget* parent) {
    popup_overlay = new QWidget(parent);
    popup_overlay->setObjectName(u"popup_overlay"_s);
    auto* layout = new QGridLayout(popup_overlay);
    layout->setContentsMargins(0, 0, 0, 0);
    popup = new TintImage(popup_overlay);
    popup->setObjectName(u"popup"_s);
    popup->setCornerRadius(14);
    popup->setColor(solvedColor);
    layout->addWidget(popup, 0, 0);

    auto* column = new QVBoxLayout(popup);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(6);
    column->addStretch(1);
    auto* result = new QHBoxLayout;
    result->setSpacing(8);
    result->addStretch(1);
    popup_value = Look::plainLabel(QString(), u"popup_value"_s, popup);
    result->addWidget(popup_value);
    popup_value2 = Look::plainLabel(QString(), u"popup_value2"_s, popup);
    popup_value2->setTextInteractionFlags(Qt::TextSelectableByMouse);
    result->addWidget(popup_value2);
    for (QLabel* value : {popup_value, popup_value2}) Look::keepReadableOn(value, popup, Qt::white);
    result->addStretch(1);
    column->addLayout(result);
    popup_review = Look::plainLabel(QString(), u"popup_review"_s, popup);
    popup_review->setAlignment(Qt::AlignCenter);
    popup_review->setWordWrap(true);
    column->addWidget(popup_review);

    auto* starBox = new QWidget(popup);
    // The fixed height reserves the stars' room, so the popup keeps its layout when a failed word
    // shows none.
    starBox->setFixedHeight(32);
    auto* starRow = new QHBoxLayout(starBox);
    starRow->setContentsMargins(0, 0, 0, 0);
    starRow->setSpacing(6);
    starRow->addStretch(1);
    for (int i = 0; i < starCount; ++i) {
        TintImage* star = Look::tintedIcon(Look::star, 30, QColor(255, 214, 10), starBox);
        star->setObjectName(u"star_%1"_s.arg(i + 1));
        star->hide();
        starRow->addWidget(star);
        stars.append(star);
    }
    starRow->addStretch(1);
    column->addWidget(starBox);
    column->addStretch(1);

    next = new QPushButton(tr("Next word"), popup);
    next->setObjectName(u"next"_s);
    next->setCursor(Qt::PointingHandCursor);
    next->setToolTip(tr("Next word (Enter)"));
    column->addWidget(next, 0, Qt::AlignHCenter);
    popup_overlay->hide();
}

void QuizScript::awake() {
    for (QPushButton* button : std::as_const(keyButtons_))
        keys.append(scene().add<KeyboardScript>(button));
    // Must come before showFilterSummary(), which does nothing while this pointer is null.
    quiz_setting_script = scene().add<Quiz_SettingScript>(overlay_settings);
    connect(overlay_settings, &Sheet::closed, this, &QuizScript::takeKeyboard);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { onFocusChanged(now); });
    showFilterSummary();
}

void QuizScript::start() {
    connect(dictionary, &QPushButton::clicked, this, &QuizScript::onDictionaryClicked);
    connect(next, &QPushButton::clicked, this, &QuizScript::new_word);
    connect(settings, &QPushButton::clicked, this, &QuizScript::onSettingsClicked);
    popup_overlay->hide();
    overlay_settings->close();
}

void QuizScript::new_word() {
    // Drawn first: a read that failed is not "Words not found", and the board keeps its word.
    bool readFailed = false;
    const WordPtr word = drawWord(&readFailed);
    // Returning before any field is touched leaves the chances, the greyed keys and a running
    // review as they were.
    if (readFailed) return;

    chances_ = startChances;
    chance_value->setText(QString::number(startChances));
    for (KeyboardScript* key : std::as_const(keys)) key->reset_color();
    popup_overlay->hide();
    currentWord_.reset();
    // Drops an unfinished word without a review. It also counts a round, and loadQuizWord() counts
    // another, so compare rounds for equality and not by how far they are apart.
    review_.begin(nullptr);

    if (word) loadQuizWord(word);

    for (TintImage* star : std::as_const(stars)) star->hide();
    popup_value->setText(QString());
    popup_value2->setText(QString());
    popup_review->setText(QString());
    showFilterSummary();
    takeKeyboard();
}

void QuizScript::loadQuizWord(const WordPtr& word) {
    currentWord_ = word;
    review_.begin(word);
    // The answer time starts in this timer callback and not while the rows are being built; until
    // it has run, the review counts the time as 0.
    scene().timers().invoke(this, u"boardShown"_s, 0.0,
                            [this] { review_.boardShown(scene().time()); });
    word_text->setText(QString());
    // The keys are named in lower case, so the answer is compared in lower case too; the popup
    // still shows the word as it is stored.
    const QString lower = QLocale().toLower(word->WORD);
    answerLetters_ = QList<QChar>(lower.cbegin(), lower.cend());
    // Same length as the answer but holding null characters; hideLetters() must fill it before
    // refreshShownWord() draws it.
    shownLetters_ = QList<QChar>(answerLetters_.size());
    answerSet_ = true;

    content->destroyAllChildren();
    const QString mask = makeMask(word->WORD.size());
    for (const MeaningLine& line : meaningLines(word->MEANING)) {
        if (line.kind == MeaningLine::Kind::Type) {
            w_type.instantiate(scene(), content)->setText(line.value, std::nullopt);
        } else {
            QString text = line.value;
            // Keeps the meaning from giving the answer away: for "cat", "a cat sat" becomes "a ***
            // sat". The match is by exact case and also applies inside longer words.
            if (!word->WORD.isEmpty()) text.replace(word->WORD, mask, Qt::CaseSensitive);
            w_meaning.instantiate(scene(), content)->setText(text, std::nullopt);
        }
    }
    // The scroll area is reused, so a position left from the last word would hide the first
    // meanings.
    content_scroll->verticalScrollBar()->setValue(0);
    hideLetters();
    refreshShownWord();
}

QString QuizScript::makeMask(qsizetype count) {
    return count > 0 ? QString(count, u'*') : QString();
}

void QuizScript::hideLetters() {
    for (qsizetype i = 0; i < answerLetters_.size(); ++i) {
        const QChar c = answerLetters_.at(i);
        // Characters outside a-z are given from the start: "ice-cream" shows as "___-_____".
        shownLetters_[i] = isHidden(c) ? u'_' : c;
    }
}

void QuizScript::refreshShownWord() {
    QString text;
    text.reserve(shownLetters_.size() * 2);
    for (QChar c : std::as_const(shownLetters_)) {
        // The spaces keep neighbouring blanks apart: "c_t" is drawn as "c _ t ". fitWord() trims
        // the last one before measuring.
        text += c;
        text += u' ';
    }
    word_text->setText(text);
    fitWord();
}

void QuizScript::fitWord() {
    // A long word shrinks to fit its line before it wraps.
    constexpr int largest = 30;
    constexpr int smallest = 18;
    QFont font = word_text->font();
    int size = largest;
    font.setPixelSize(size);
    const int room = word_text->contentsRect().width();
    const QString text = word_text->text().trimmed();
    // Goes down one pixel at a time from 30 and stops at 18, where a text that is still too wide
    // wraps.
    while (size > smallest && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPixelSize(--size);
    // The stylesheet's size would win over a font set in code.
    const QString style = u"font-size: %1px;"_s.arg(size);
    // Setting a style sheet restyles the label and can resize it, which leads back here through
    // the event filter; skipping an unchanged style avoids that extra work.
    if (word_text->styleSheet() != style) word_text->setStyleSheet(style);
}

void QuizScript::update_showing(QChar letter) {
    if (!answerSet_) return;
    bool hit = false;
    // Goes through the whole word, because one tap reveals every occurrence: "t" in "letter" fills
    // both places.
    for (qsizetype i = 0; i < answerLetters_.size(); ++i) {
        if (answerLetters_.at(i) == letter) {
            shownLetters_[i] = letter;
            hit = true;
        }
    }
    refreshShownWord();
    if (!hit) wrong_key();
    // Tested after a miss as well, but a miss fills no blank, so a failed word with blanks left
    // does not also count as solved.
    if (!shownLetters_.contains(u'_')) showSolvedPopup();
}

void QuizScript::wrong_key() {
    --chances_;
    chance_value->setText(QString::number(chances_));
    // Testing for exactly 0 ends the word at the step that spends the last chance.
    if (chances_ == 0) {
        popup->setColor(failedColor);
        popup_overlay->show();
        popup_overlay->raise();
        popup_value->setText(u"Answer:"_s);
        popup_value2->setText(currentWord_ ? currentWord_->WORD : QString());
        finishWord(false);
    }
}

void QuizScript::showSolvedPopup() {
    popup->setColor(solvedColor);
    popup_overlay->show();
    popup_overlay->raise();
    // The praise depends on the chances left; any value not listed leaves the text that new_word()
    // cleared.
    if (chances_ == 5)
        popup_value->setText(u"Perfect!"_s);
    else if (chances_ == 3 || chances_ == 4)
        popup_value->setText(u"Excellent!"_s);
    else if (chances_ == 1 || chances_ == 2)
        popup_value->setText(u"Correct!"_s);
    finishWord(true);
    // The loop uses up chances_: with 3 left, stars 1 to 3 show, 4 and 5 stay hidden, and the
    // field ends at 0. Anything that needs the remaining chances has to run before it.
    for (TintImage* star : std::as_const(stars)) {
        if (chances_ > 0) {
            star->show();
            --chances_;
        } else {
            star->hide();
        }
    }
}

void QuizScript::onDictionaryClicked() {
    if (!currentWord_) return;
    // Noted on the review because the card reveals the word; once the word is finished, the review
    // ignores it.
    review_.cardOpened();
    if (auto* home = scene().find<HomeScript>()) home->showWord(currentWord_->WORD);
}

void QuizScript::onSettingsClicked() { quiz_setting_script->open(); }

void QuizScript::showFilterSummary() {
    if (!quiz_setting_script) return;
    settings_text->setFullText(quiz_setting_script->summary());
    if (auto* button = qobject_cast<PanelButton*>(settings)) button->refit();
}

QList<WordDetailScript*> QuizScript::rows() const {
    return content->rowComponents<WordDetailScript>();
}

KeyboardScript* QuizScript::key(QChar letter) const {
    for (KeyboardScript* key : keys)
        if (key->letter() == letter) return key;
    return nullptr;
}

// The board may own the keyboard only while its panel is visible and neither the filter popup nor
// a word card is open. Taking focus and handling keys both depend on this test.
bool QuizScript::holdsKeyboard() const {
    if (!host() || !host()->isVisible()) return false;
    if (quiz_setting_script && quiz_setting_script->isOpen()) return false;
    const auto* home = scene().find<HomeScript>();
    return !(home && home->isCardShown());
}

void QuizScript::takeKeyboard() {
    // The hasFocus() test matters because setFocus() raises focusChanged, which leads back to
    // onFocusChanged().
    if (holdsKeyboard() && !board->hasFocus()) board->setFocus(Qt::OtherFocusReason);
}

void QuizScript::onFocusChanged(QWidget* now) {
    if (!holdsKeyboard()) return;
    // Only a focus that went under the quiz (the home screen's search field) or nowhere is
    // taken back: a button pressed elsewhere keeps it, so its click is not lost.
    const auto* home = scene().find<HomeScript>();
    const bool underQuiz = now && home && home->host() && home->host()->isAncestorOf(now);
    if (now && !underQuiz) return;
    // Queued so that focus is not moved in the middle of the change being reported; takeKeyboard()
    // checks the conditions again when it runs.
    QMetaObject::invokeMethod(this, &QuizScript::takeKeyboard, Qt::QueuedConnection);
}

bool QuizScript::eventFilter(QObject* watched, QEvent* event) {
    // The resize is only observed and goes on to the base class below. A key press instead ends
    // here, and onKeyPress() decides whether it is consumed.
    if (watched == word_text && event->type() == QEvent::Resize) fitWord();
    if (watched == board && event->type() == QEvent::KeyPress)
        return onKeyPress(static_cast<QKeyEvent*>(event));
    return Component::eventFilter(watched, event);
}

bool QuizScript::onKeyPress(QKeyEvent* event) {
    if (!holdsKeyboard()) return false;
    const int k = event->key();
    // Shift and the keypad flag are allowed; with Ctrl, Alt or Meta the press is not a letter and
    // stays available to shortcuts.
    const bool letter = k >= Qt::Key_A && k <= Qt::Key_Z &&
                        (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0;
    if (popup_overlay->isVisible()) {
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space) {
            // A held Enter is consumed without a click, so it does not run through several words.
            if (!event->isAutoRepeat()) next->click();
            return true;
        }
        // The word is over: letters no longer touch it.
        return letter;
    }
    if (!letter) return false;
    // A held key would spend every chance on one letter.
    if (event->isAutoRepeat()) return true;
    // Qt's letter key codes are consecutive: Key_C minus Key_A is 2, which gives 'c' whether or
    // not Shift is down.
    const QChar typed(u'a' + (k - Qt::Key_A));
    for (KeyboardScript* key : std::as_const(keys)) {
        if (key->letter() == typed) {
            // Clicking the button gives typing the same effect as a tap: the quiz gets the letter
            // and the key turns grey.
            key->button->click();
            break;
        }
    }
    return true;
}
