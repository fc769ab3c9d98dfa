/*
 * Builds the word card and keeps it in step with one record: the history entry at currentIndex_,
 * which displayWord copies into currentWord_ and paints. The constructor creates the widgets, and
 * start() then connects the signals and sets the speech speed. Opening a word or stepping through
 * the history moves the index before displayWord runs; the learn, calendar and list actions change
 * the shared record through Undoable::changeWord and redraw it with loadWord. The picture and
 * caption of an action button name what a press will do, so they are derived again from the record
 * on each redraw.
 */
#include "card/WordScript.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

#include "card/CardParts.h"
#include "card/MeaningSections.h"
#include "lists/ListName.h"
#include "platform/Accessible.h"
#include "platform/FlowLayout.h"
#include "platform/Log.h"
#include "platform/Look.h"
#include "platform/MeaningText.h"
#include "platform/PanelButton.h"
#include "platform/Scene.h"
#include "shell/HomeScript.h"
#include "shell/ReadRule.h"
#include "shell/UndoableChanges.h"
#include "shell/WriteRule.h"
#include "store/SingletonScript.h"

using namespace Qt::StringLiterals;
using namespace CardParts;

namespace {

// The slider holds speeds in twentieths: 2..20 is 0.1..1.0 in steps of 0.05.
constexpr int kSpeedSteps = 20;

// Turns a slider step into the speed shown beside it, with two decimals: 8 / 20 gives "0.40" and
// 20 / 20 gives "1.00".
QString speedText(int value) {
    return QString::number(static_cast<double>(value) / kSpeedSteps, 'f', 2);
}

}  // namespace

// The order matters: buildCard adds its body to the grid layout set on the panel here, and it
// creates `content`, which MeaningSections is then given to fill. The six picture names are copied
// from Look once and stay fixed for the card's life.
WordScript::WordScript(Scene& scene, QWidget* panel)
    : Component(scene, panel),
      cal_add(Look::cal_add),
      cal_minus(Look::cal_minus),
      list_add(Look::list_add),
      list_minus(Look::list_minus),
      tick_yes(Look::tick_yes),
      tick_no(Look::tick_no) {
    panel->setObjectName(u"word_card"_s);
    panel->setAttribute(Qt::WA_StyledBackground);
    auto* stack = new QGridLayout(panel);
    stack->setContentsMargins(0, 0, 0, 0);
    buildCard(panel);
    meaningSections_ = scene.add<MeaningSections>(content, w_type, w_meaning);
    buildChooser(panel);
    bindShortcuts(panel);
}

// Stacks the rows from top to bottom, so the order of these calls is the order on screen. Each
// builder also fills in the member pointers that start() and displayWord later use without a null
// check.
void WordScript::buildCard(QWidget* panel) {
    auto* body = new QWidget(panel);
    body->setObjectName(u"card_body"_s);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(12, 8, 12, 12);
    column->setSpacing(6);
    column->addLayout(buildNavigation(body));
    column->addLayout(buildHead(body));
    column->addWidget(buildStatusRow(body));
    column->addWidget(buildMemoryLine(body));
    column->addLayout(buildSpeed(body));
    content_scroll = Look::scrollingRows(u"content"_s, QMargins(2, 4, 6, 4), &content, body);
    // The stretch of 1 gives the spare height to the scrolling sections; the rows above and the
    // action bar below have none.
    column->addWidget(content_scroll, 1);
    column->addWidget(buildActions(body));
    // The cast relies on the QGridLayout that the constructor put on the panel; with another kind
    // of layout it would be undefined behaviour.
    static_cast<QGridLayout*>(panel->layout())->addWidget(body, 0, 0);
}

// The stretch keeps the back button at the left edge, and the forward and close buttons at the
// right. Both history buttons get their words from updateNavigation, which hides the one that has
// no entry to lead to.
QHBoxLayout* WordScript::buildNavigation(QWidget* body) {
    auto* nav = new QHBoxLayout;
    nav->setSpacing(4);
    backward = historyButton(u"backward"_s, Look::previous, &backward_text, true, body);
    backward->setToolTip(u"Back (Alt+Left)"_s);
    forward = historyButton(u"forward"_s, Look::next, &forward_text, false, body);
    forward->setToolTip(u"Forward (Alt+Right)"_s);
    close_button = Look::iconButton(QString(), u"Close (Esc)"_s, Look::close, body);
    close_button->setObjectName(u"close_button"_s);
    nav->addWidget(backward);
    nav->addStretch(1);
    nav->addWidget(forward);
    nav->addWidget(close_button);
    return nav;
}

QHBoxLayout* WordScript::buildHead(QWidget* body) {
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    w_word = new QLabel(body);
    w_word->setObjectName(u"w_word"_s);
    // Plain text keeps a word that contains markup characters from being read as rich text.
    w_word->setTextFormat(Qt::PlainText);
    w_word->setWordWrap(true);
    w_word->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A minimum of one pixel lets the layout make the label narrower than its text, so a long word
    // does not hold the window wide and fitTitle can shrink it instead.
    w_word->setMinimumWidth(1);
    // A change of the label's width comes back through eventFilter, which fits the title again.
    w_word->installEventFilter(this);
    head->addWidget(w_word, 1);
    speak_button = Look::iconButton(QString(), u"Speak the word"_s, Look::speaker, body, 28);
    speak_button->setObjectName(u"speak_button"_s);
    head->addWidget(speak_button, 0, Qt::AlignVCenter);
    return head;
}

QWidget* WordScript::buildStatusRow(QWidget* body) {
    // The chips wrap onto a second line in a narrow window rather than squeeze their text.
    auto* statusRow = new QWidget(body);
    statusRow->setObjectName(u"status_row"_s);
    auto* status = new FlowLayout(statusRow, 6);
    // The level, state, calendar and list chips start with an empty text; displayWord fills them
    // from the record.
    status->addWidget(
        chip<QLabel>(u"status_level"_s, QString(), &status_level_value, QString(), statusRow));
    status_level_value->setObjectName(u"status_level_value"_s);
    status_tick = chip<QLabel>(u"status_tick"_s, Look::learnt, nullptr, u"Learnt"_s, statusRow);
    status->addWidget(status_tick);
    status_state =
        chip<QLabel>(u"status_state"_s, QString(), &status_state_value, QString(), statusRow);
    status->addWidget(status_state);
    status_cal = chip(u"status_cal"_s, Look::calendar, &status_cal_value, QString(), statusRow);
    status_cal_value->setObjectName(u"status_cal_value"_s);
    status->addWidget(status_cal);
    status_list = chip(u"status_list"_s, Look::lists, &status_list_value, QString(), statusRow);
    status_list_value->setObjectName(u"status_list_value"_s);
    status->addWidget(status_list);
    return statusRow;
}

QHBoxLayout* WordScript::buildSpeed(QWidget* body) {
    auto* speed = new QHBoxLayout;
    speed->setSpacing(8);
    auto* speedCaption = new QLabel(u"Speech speed"_s, body);
    speedCaption->setObjectName(u"speed_caption"_s);
    speed->addWidget(speedCaption);
    speed_slider = new ScaledSlider(Qt::Horizontal, body);
    speed_slider->setObjectName(u"speed_slider"_s);
    // The range must be set before start() sets the value, since a slider clamps to its range. The
    // low end is 2, a speed of 0.10, so speech can never be set to zero.
    speed_slider->setRange(2, kSpeedSteps);
    speed_slider->setSingleStep(1);
    speed_slider->setPageStep(2);
    speed_slider->setMinimumHeight(32);
    Accessible::setValueScale(speed_slider, 1.0 / kSpeedSteps);
    speedCaption->setBuddy(speed_slider);
    // A click on the track moves the handle there, not one page towards it.
    speed_slider->installEventFilter(this);
    speed->addWidget(speed_slider, 1);
    speed_value = new QLabel(body);
    speed_value->setObjectName(u"speed_value"_s);
    // Room for four characters is reserved, as each speed is shown with four, so the slider does
    // not change its width while the number changes.
    speed_value->setMinimumWidth(speed_value->fontMetrics().horizontalAdvance(u"0.00"_s) + 4);
    speed->addWidget(speed_value);
    return speed;
}

QWidget* WordScript::buildActions(QWidget* body) {
    actionRow_ = new QWidget(body);
    actionRow_->setObjectName(u"card_actions"_s);
    auto* actions = new QHBoxLayout(actionRow_);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(8);
    mark_learn = actionButton(u"mark_learn"_s, &tick_image, &mark_learn_text, actionRow_);
    add_cal = actionButton(u"add_cal"_s, &cal_image, &add_cal_text, actionRow_);
    add_list = actionButton(u"add_list"_s, &list_image, &add_list_text, actionRow_);
    mark_learn->setToolTip(u"Learnt or not learnt (L)"_s);
    add_cal->setToolTip(u"Review today, or off the calendar (R)"_s);
    add_list->setToolTip(u"Add to a list, or take off it (A)"_s);
    tick_image->setObjectName(u"tick_image"_s);
    cal_image->setObjectName(u"cal_image"_s);
    list_image->setObjectName(u"list_image"_s);
    actions->addWidget(mark_learn);
    actions->addWidget(add_cal);
    actions->addWidget(add_list);
    return actionRow_;
}

// Builds the chooser once, without rows; onListToggle fills it afresh each time it opens. The
// sheet is a child of the panel rather than of the card body, so it can lie over the body.
void WordScript::buildChooser(QWidget* panel) {
    word_list = new Sheet(u"word_list"_s, u"Add to a list"_s, panel);
    word_list_close_button = word_list->closeButton();
    QScrollArea* scroll =
        Look::scrollingRows(u"list_content"_s, QMargins(0, 0, 8, 0), &list_content, word_list);
    QWidget* page = scroll->widget();
    list_empty = Look::wrappedLabel(
        u"No lists yet. Make one on the Lists tab, then file words here."_s, u"list_empty"_s, page);
    // Under the (empty) rows, above the page's closing stretch.
    static_cast<QBoxLayout*>(page->layout())->insertWidget(1, list_empty);
    scroll->setMinimumHeight(160);
    word_list->contentLayout()->addWidget(scroll, 1);
}

void WordScript::bindShortcuts(QWidget* panel) {
    // Window context lets the keys work wherever the focus is in the window. The panel is the
    // shortcut's parent, and Qt does not fire a shortcut whose parent widget is hidden, so a
    // closed card does not take these keys.
    auto bind = [&](const QKeySequence& keys, void (WordScript::*handler)()) {
        auto* shortcut = new QShortcut(keys, panel);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, handler);
    };
    // These three also work while the list chooser is open: Escape then closes the chooser alone,
    // and the Alt keys change the word beneath it.
    bind(QKeySequence(Qt::Key_Escape), &WordScript::onEscape);
    bind(QKeySequence(Qt::ALT | Qt::Key_Left), &WordScript::onBackward);
    bind(QKeySequence(Qt::ALT | Qt::Key_Right), &WordScript::onForward);
    // The action keys: the card's own, never the quiz's letters under it, and not while the
    // list chooser lies over the card.
    const auto action = [&](Qt::Key key, void (WordScript::*handler)()) {
        auto* shortcut = new QShortcut(QKeySequence(key), panel);
        shortcut->setContext(Qt::WindowShortcut);
        // The conditions are tested at each key press, not when the key is bound, because both the
        // sheet and the shown word change later.
        connect(shortcut, &QShortcut::activated, this, [this, handler] {
            if (!word_list->isOpen() && currentWord_) (this->*handler)();
        });
    };
    action(Qt::Key_L, &WordScript::onMarkLearn);
    action(Qt::Key_R, &WordScript::onCalendarToggle);
    action(Qt::Key_A, &WordScript::onListToggle);
}

// Serves the filters set on the title and the slider, and from start() on the one on the whole
// application. It therefore sees events for objects outside the card too, and each branch must
// first check what is being watched.
bool WordScript::eventFilter(QObject* watched, QEvent* event) {
    if (watched == w_word && event->type() == QEvent::Resize) fitTitle();
    if (watched == speed_slider && event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        const QRect handle = speed_slider->style()->subControlRect(
            QStyle::CC_Slider, nullptr, QStyle::SC_SliderHandle, speed_slider);
        if (press->button() == Qt::LeftButton && !handle.contains(press->position().toPoint())) {
            // Maps the x position linearly onto the range and clamps it at the ends. On a slider
            // 400 pixels wide, a press at 200 gives 2 + 18 * 200 / 400 = 11, a speed of 0.55. The
            // press is not consumed here but goes on to the base filter.
            speed_slider->setValue(QStyle::sliderValueFromPosition(
                speed_slider->minimum(), speed_slider->maximum(), qRound(press->position().x()),
                speed_slider->width()));
        }
    }
    // The mouse's back and forward buttons step the history, anywhere on the open card.
    if (event->type() == QEvent::MouseButtonRelease && host()->isVisible()) {
        auto* release = static_cast<QMouseEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        // The application's filter also gets events of other windows and of objects that are not
        // widgets, for which the cast gives null; only the panel and its descendants count as the
        // card.
        const bool onCard = widget && (widget == host() || host()->isAncestorOf(widget));
        if (onCard && release->button() == Qt::BackButton) {
            onBackward();
            // Returning true ends the delivery, so the child under the pointer does not also
            // handle the release.
            return true;
        }
        if (onCard && release->button() == Qt::ForwardButton) {
            onForward();
            return true;
        }
    }
    return Component::eventFilter(watched, event);
}

void WordScript::fitTitle() {
    // A long word shrinks to fit the line rather than break mid-word or be cut off.
    constexpr int largest = 30;
    constexpr int smallest = 16;
    QFont font = w_word->font();
    font.setWeight(QFont::DemiBold);
    const int room = w_word->contentsRect().width();
    int size = largest;
    // Tries 30 pixels down to 17 and takes the first size whose text fits the width. If none does,
    // the loop ends at 16 without measuring it, and a text still too wide is left to the label's
    // word wrap.
    for (; size > smallest; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(w_word->text()) <= room) break;
    }
    titleSize_ = size;
    applyTitleStyle();
}

// titleColour_ holds the colour before theming, and it is adapted to the theme here, so a theme
// change needs only this call and no full redraw.
void WordScript::applyTitleStyle() {
    // The stylesheet owns the label's font, so the size goes there with the state colour.
    const QString style =
        u"color: %1; font-size: %2px;"_s.arg(Look::themed(QColor(titleColour_)).name())
            .arg(titleSize_);
    // Setting a style sheet polishes the label again and can resize it, which leads back to
    // fitTitle through the event filter. Skipping an unchanged style ends that circle.
    if (w_word->styleSheet() != style) w_word->setStyleSheet(style);
}

void WordScript::start() {
    connect(&Look::themeChanges(), &Look::ThemeChanges::changed, this,
            &WordScript::applyTitleStyle);
    connect(speak_button, &QPushButton::clicked, this, &WordScript::onSpeak);
    connect(close_button, &QPushButton::clicked, this, &WordScript::onClose);
    connect(backward, &QPushButton::clicked, this, &WordScript::onBackward);
    connect(forward, &QPushButton::clicked, this, &WordScript::onForward);
    connect(add_cal, &QPushButton::clicked, this, &WordScript::onCalendarToggle);
    connect(add_list, &QPushButton::clicked, this, &WordScript::onListToggle);
    connect(mark_learn, &QPushButton::clicked, this, &WordScript::onMarkLearn);
    // Mouse buttons reach the card's children first; the app's filter sees them all.
    qApp->installEventFilter(this);

    // Without a store the speed is 0.4, which is step 8. Rounding is needed because a float such
    // as 0.4 times 20 may land just beside the whole step, and plain truncation could then lose
    // one.
    auto* store = scene().find<SingletonScript>();
    const float speed = store ? store->getSpeed() : 0.4f;
    speed_slider->setValue(qRound(speed * kSpeedSteps));
    speed_value->setText(speedText(speed_slider->value()));
    // Listening only now keeps the initial value from being written back.
    connect(speed_slider, &QSlider::valueChanged, this, &WordScript::onSpeedChanged);
}

// A null word is ignored when isNew is set. Otherwise the argument does not matter, and the entry
// at currentIndex_ is drawn, so callers that step must move the index first.
void WordScript::loadWord(const WordPtr& word, bool isNew) {
    cal_image->setColor(Qt::white);
    list_image->setColor(Qt::white);
    qCInfo(lcCard).noquote() << u"isNew : "_s + (isNew ? u"True"_s : u"False"_s) +
                                    u",currentIndex : "_s + QString::number(currentIndex_);
    if (isNew) {
        if (!word) return;
        // Opening a word after stepping back drops the entries ahead. With A, B, C and index 1,
        // opening D cuts the history to A, B, then appends D and moves the index to 2. At -1 the
        // history is still empty and there is nothing to cut. The same word opened twice gets two
        // entries.
        if (currentIndex_ != -1) wordHistory_.resize(currentIndex_ + 1);
        wordHistory_.append(word);
        ++currentIndex_;
        updateNavigation();
    }
    displayWord();
}

// Labels each history button with the word it leads to: at index 1 of A, B, C they read A and C.
// The visibility tests also guard the at() calls, which must not go out of range. It has to run
// after each change of the index or the history.
void WordScript::updateNavigation() {
    const bool back = currentIndex_ > 0;
    backward->setVisible(back);
    if (back) {
        backward_text->setText(wordHistory_.at(currentIndex_ - 1)->WORD);
        refit(backward);
    }
    const bool ahead = currentIndex_ + 1 < wordHistory_.size();
    forward->setVisible(ahead);
    if (ahead) {
        forward_text->setText(wordHistory_.at(currentIndex_ + 1)->WORD);
        refit(forward);
    }
}

// At the oldest entry the index stays put and the card is merely redrawn; with an empty history
// nothing happens.
void WordScript::onBackward() {
    if (currentIndex_ < 0) return;
    if (currentIndex_ > 0) {
        --currentIndex_;
        loadWord(wordHistory_.at(currentIndex_), false);
        updateNavigation();
    }
    displayWord();
}

// Mirrors onBackward: at the newest entry the index stays and the card is redrawn.
void WordScript::onForward() {
    if (currentIndex_ < 0) return;
    if (currentIndex_ + 1 < wordHistory_.size()) {
        ++currentIndex_;
        loadWord(wordHistory_.at(currentIndex_), false);
        updateNavigation();
    }
    displayWord();
}

void WordScript::displayWord() {
    if (currentIndex_ < 0 || currentIndex_ >= wordHistory_.size()) return;
    // The one place where currentWord_ is set. It shares the record with the history entry, so a
    // change made by an action is still there when the user steps away and back.
    currentWord_ = wordHistory_.at(currentIndex_);
    const Word& word = *currentWord_;
    qCInfo(lcCard).noquote() << u"display_word : "_s + word.WORD;
    w_word->setText(word.WORD);
    // The text must be set first, because fitTitle measures it. The title's colour follows below,
    // once the state is known.
    fitTitle();

    meaningSections_->show(word.MEANING);

    QColor colour;
    if (word.LEARNT == 1) {
        status_tick->show();
        tick_image->setPicture(tick_no);
        mark_learn_text->setText(u"Mark not learnt"_s);
        colour = SingletonScript::COLOR_LEARNED_C;
    } else {
        status_tick->hide();
        tick_image->setPicture(tick_yes);
        mark_learn_text->setText(u"Mark learnt"_s);
        // A word that is not learnt counts as being learnt when it is in a list or on the
        // calendar. With LIST 3 and no date it takes the learning colour; with LIST 0 and WYEAR 0,
        // the colour of a new word.
        colour = (word.LIST != 0 || word.WYEAR != 0) ? SingletonScript::COLOR_LEARNING_C
                                                     : SingletonScript::COLOR_NEW_C;
    }
    titleColour_ = colour.name();
    applyTitleStyle();
    showState(status_state, status_state_value, word);

    // A WYEAR of 0 means the word has no calendar date. The parts are joined without leading
    // zeros, so the fifth of March 2024 reads "2024-3-5".
    if (word.WYEAR != 0) {
        status_cal->show();
        status_cal_value->setText(QString::number(word.WYEAR) + u"-"_s +
                                  QString::number(word.WMONTH) + u"-"_s +
                                  QString::number(word.WDAY));
        cal_image->setPicture(cal_minus);
        add_cal_text->setText(u"Unschedule"_s);
    } else {
        status_cal->hide();
        cal_image->setPicture(cal_add);
        add_cal_text->setText(u"Review today"_s);
    }

    if (word.LIST != 0) {
        auto* store = scene().find<SingletonScript>();
        const WLISTPtr list = store ? store->list_get(word.LIST) : nullptr;
        // A list that could not be read is told, not taken for a deleted one.
        ReadRule::failed(scene());
        if (list) {
            status_list->show();
            status_list_value->setFullText(ListName::shown(list->LDESC));
        } else {
            // Only the chip goes when the list is not found. The record still carries its LIST
            // number, so the button below keeps offering to take the word off.
            status_list->hide();
        }
        list_image->setPicture(list_minus);
        add_list_text->setText(u"Take off list"_s);
    } else {
        status_list->hide();
        list_image->setPicture(list_add);
        add_list_text->setText(u"Add to list"_s);
    }

    // LEVEL counts from 0 and is shown from 1: a stored 0 reads "Level 1".
    status_level_value->setText(u"Level "_s + QString::number(word.LEVEL + 1));
    // These are refitted only now, after their texts have been set. The level chip has no member
    // of its own, so it is reached through its label's parent.
    const QList<QWidget*> holders{
        status_level_value->parentWidget(), status_cal, status_list, mark_learn, add_cal, add_list};
    for (QWidget* holder : holders) refit(holder);
    showMemoryLine(word);
    // Each redraw goes back to the top of the sections, also the one that follows an action or an
    // undo.
    content_scroll->verticalScrollBar()->setValue(0);
    // Sent last, so that listeners find the title, chips and buttons already showing this word.
    emit wordDisplayed(currentWord_);
}

QList<WordDetailScript*> WordScript::sections() const { return meaningSections_->sections(); }

// Does nothing before the first word is opened or when the scene has no store.
void WordScript::onSpeak() {
    if (!currentWord_) return;
    if (auto* store = scene().find<SingletonScript>()) store->readText(currentWord_->WORD);
}

void WordScript::onSpeedChanged(int value) {
    speed_value->setText(speedText(value));
    auto* store = scene().find<SingletonScript>();
    // A value of 10 is stored as 0.5. A true result from setSpeed means that it was stored, and
    // the label set above then stands.
    if (!store || store->setSpeed(static_cast<float>(value) / kSpeedSteps)) return;
    // Not stored: the slider shows the speed that is, and speech uses.
    WriteRule::reportFailure(scene());
    // Without the blocker, setValue would call this slot again and try to store once more. As the
    // slot is silenced, the label has to be set by hand afterwards.
    const QSignalBlocker quiet(speed_slider);
    speed_slider->setValue(qRound(store->getSpeed() * kSpeedSteps));
    speed_value->setText(speedText(speed_slider->value()));
}

// Only hides the panel: the history, the index and currentWord_ are kept, so the next word opened
// is added after the one last shown.
void WordScript::close() {
    if (auto* home = scene().find<HomeScript>()) home->update_opened_list();
    host()->hide();
}

void WordScript::onClose() { close(); }

void WordScript::onEscape() {
    if (word_list->isOpen())
        onCloseListChooser();
    else
        onClose();
}

// Every action changes the shown record through the write rule and offers its undo: a change
// the store did not save is undone on the record and said; the card is redrawn from the record
// either way, and again after an undo.
void WordScript::onMarkLearn() {
    if (!currentWord_) return;
    // LEARNT changes from 0 to 1, and any other value goes back to 0.
    Undoable::changeWord(
        scene(), currentWord_, [](Word& word) { word.LEARNT = word.LEARNT == 0 ? 1 : 0; },
        redrawCard());
    loadWord(currentWord_, false);
}

void WordScript::onCalendarToggle() {
    if (!currentWord_) return;
    // Today comes from the scene's clock and is read once, so the three date fields cannot come
    // from different days.
    const QDate today = scene().clock().today();
    Undoable::changeWord(
        scene(), currentWord_,
        [today](Word& word) {
            if (word.WYEAR != 0) {
                // All three parts are cleared together; WYEAR alone is what this function and
                // displayWord test.
                word.WYEAR = word.WMONTH = word.WDAY = 0;
            } else {
                word.WYEAR = today.year();
                word.WMONTH = today.month();
                word.WDAY = today.day();
            }
        },
        redrawCard());
    loadWord(currentWord_, false);
}

void WordScript::onListToggle() {
    if (!currentWord_) return;
    auto* store = scene().find<SingletonScript>();
    // The button works in two ways. For a word in no list it only opens the chooser and leaves the
    // record alone until a row calls update_list; for a word in a list it removes it at once.
    if (currentWord_->LIST == 0) {
        word_list->open();
        // The rows of the last opening must go first, or each list would appear again for every
        // time the chooser was opened.
        list_content->destroyAllChildren();
        const QList<WLISTPtr> lists = store ? store->list_all() : QList<WLISTPtr>();
        for (const WLISTPtr& list : lists)
            list_item.instantiate(scene(), list_content)->set_list(list);
        // Lists that could not be read are not "no lists yet": the chooser shows none.
        list_empty->setVisible(!ReadRule::failed(scene()) && lists.isEmpty());
        return;
    }
    Undoable::changeWord(
        scene(), currentWord_, [](Word& word) { word.LIST = 0; }, redrawCard());
    loadWord(currentWord_, false);
}

// Files the word shown at the moment of the tap, which may differ from the one the chooser was
// opened for, since the history can be stepped while it is open. A LIST number already in the
// record is replaced.
void WordScript::update_list(const WLIST& list) {
    if (!currentWord_) return;
    // The lambda takes a copy of the number instead of holding the reference to `list`, so it does
    // not depend on how long that object lives.
    Undoable::changeWord(
        scene(), currentWord_, [id = list.LIST_ID](Word& word) { word.LIST = id; }, redrawCard());
    word_list->close();
    loadWord(currentWord_, false);
}

void WordScript::onCloseListChooser() { word_list->close(); }

// The callback reads currentWord_ when it runs, not when it is made: an undo that comes after
// stepping to another word redraws the word then shown. It holds a plain `this`, so it must not be
// called once the card is gone.
std::function<void()> WordScript::redrawCard() {
    return [this] {
        if (currentIndex_ >= 0) loadWord(currentWord_, false);
    };
}
