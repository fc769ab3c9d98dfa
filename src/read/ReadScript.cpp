/*
 * Takes a text from the clipboard, a drop or a file to its coloured display. The ways in meet in
 * startJob(); update() then polls the job frame by frame and passes a finished analysis to
 * takeResult(), which stores the text and calls showKnown(). A recolouring takes a shorter path,
 * from recolour() through the job back to showKnown(), with the text left in place. known_ is the
 * shared result behind the bar, the legend, the goals and the view. The widgets exist only after
 * build(), so code that can run earlier has to check for them or force the build.
 */
#include "read/ReadScript.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPointer>
#include <QShortcut>
#include <QVBoxLayout>

#include "platform/Look.h"
#include "platform/Scene.h"
#include "platform/ScreenPanel.h"
#include "read/ReadTextList.h"
#include "shell/HomeScript.h"
#include "shell/MessageScript.h"
#include "shell/UndoableChanges.h"
#include "store/SingletonScript.h"

using namespace Qt::StringLiterals;

namespace {

// The most of the screen's height the answers take above the text in a narrow window.
constexpr double kSideShareNarrow = 0.42;
// At the narrowest side-by-side width of 760, the margins of 16 on each side, the gap of 12 and
// these 340 leave 376 for the text.
constexpr int kSideWidthWide = 340;

// Returns an empty string when the dialog is cancelled, which the open buttons take as nothing to
// do.
QString desktopFileDialog(QWidget* parent) {
    return QFileDialog::getOpenFileName(
        parent, QObject::tr("Open a text"), QString(),
        QObject::tr("Texts (*.txt *.text *.md *.markdown *.html *.htm *.xhtml *.epub);;"
                    "All files (*)"));
}

QString wordCount(int n) { return n == 1 ? QObject::tr("1 word") : QObject::tr("%1 words").arg(n); }

// A local file the drag or the clipboard carries, or "".
QString localFileOf(const QMimeData* mime) {
    if (!mime || !mime->hasUrls()) return {};
    // Takes the first local file and passes over web addresses, so of several dropped files one is
    // read.
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}

}  // namespace

ReadScript::ReadScript(Scene& scene, QWidget* panel) : Component(scene, panel) {
    chooseFile = desktopFileDialog;
    // The store has to be in the scene by now. Without it job_ stays null for good, and startJob()
    // and recolour() return without doing anything.
    if (auto* store = scene.find<SingletonScript>()) job_ = std::make_unique<ReadTextJob>(*store);
    panel->setAcceptDrops(true);
    // Drops, resizes and shows arrive at the panel, not at this component, so eventFilter() picks
    // them up there. It is installed before the widgets exist, so a file can be dropped early.
    panel->installEventFilter(this);
    // No other part of the app names the screen's widgets: they are made when it first shows,
    // or by the first call that needs them.
    ScreenPanel::buildAtFirstShow(panel, [this] { build(); });
}

ReadScript::~ReadScript() = default;

// The order matters: arrange() and connectControls() use widgets from all three build steps, so
// they come last. The text card has the stretch and the side has none, so spare room goes to the
// text. The side stays hidden until the first text is taken.
void ReadScript::build() {
    QWidget* panel = host();
    auto* outer = new QVBoxLayout(panel);
    outer->setContentsMargins(16, 20, 16, 16);
    outer->setSpacing(10);
    buildHead(outer, panel);
    body_ = new QBoxLayout(QBoxLayout::TopToBottom);
    body_->setSpacing(12);
    buildSide(panel);
    buildText(panel);
    body_->addWidget(side);
    body_->addWidget(text_card, 1);
    outer->addLayout(body_, 1);
    side->hide();
    arrange();
    connectControls();
}

void ReadScript::buildHead(QBoxLayout* outer, QWidget* panel) {
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(Look::plainLabel(tr("Read"), u"screen_title"_s, panel), 1);
    paste_button = Look::iconButton(u"paste_button"_s, tr("Paste a text"), Look::paste, panel, 22,
                                    Look::accent);
    open_button =
        Look::iconButton(u"open_button"_s, tr("Open a file"), Look::open, panel, 22, Look::accent);
    head->addWidget(paste_button);
    head->addWidget(open_button);
    outer->addLayout(head);

    progress_row = new QWidget(panel);
    progress_row->setObjectName(u"progress_row"_s);
    auto* row = new QHBoxLayout(progress_row);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    progress_bar = new QProgressBar(progress_row);
    progress_bar->setObjectName(u"progress_bar"_s);
    progress_bar->setRange(0, ReadTextJob::kProgressSteps);
    progress_bar->setTextVisible(false);
    progress_bar->setAccessibleName(tr("Reading the text"));
    row->addWidget(progress_bar, 1);
    cancel_button = new QPushButton(tr("Cancel"), progress_row);
    cancel_button->setObjectName(u"cancel_button"_s);
    cancel_button->setAccessibleName(tr("Cancel reading the text"));
    row->addWidget(cancel_button);
    progress_row->hide();
    outer->addWidget(progress_row);
}

void ReadScript::buildSide(QWidget* panel) {
    side = new QScrollArea(panel);
    side->setObjectName(u"read_side"_s);
    side->setWidgetResizable(true);
    side->setFrameShape(QFrame::NoFrame);
    side->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab goes to the controls in it; it scrolls to the one that takes the focus.
    side->setFocusPolicy(Qt::NoFocus);
    auto* page = new QWidget(side);
    page->setObjectName(u"read_side_page"_s);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 4, 0);
    layout->setSpacing(8);
    text_title = new ElidingLabel(page);
    text_title->setObjectName(u"text_title"_s);
    layout->addWidget(text_title);
    coverage_bar = new ReadCoverageBar(page);
    layout->addWidget(coverage_bar);
    legend = new QLabel(page);
    legend->setObjectName(u"legend"_s);
    legend->setWordWrap(true);
    // showKnown() writes the legend as HTML with coloured squares, so the format is fixed and not
    // guessed from the text.
    legend->setTextFormat(Qt::RichText);
    layout->addWidget(legend);
    proper_nouns = new QCheckBox(tr("Names count as known"), page);
    proper_nouns->setObjectName(u"proper_nouns"_s);
    // Set before connectControls() connects toggled, so this first check starts no recolouring.
    proper_nouns->setChecked(true);
    proper_nouns->setToolTip(
        tr("Capitalised words that are no word of the bank, as Paris or "
           "Holmes, count as known"));
    layout->addWidget(proper_nouns);
    no_words =
        Look::plainLabel(tr("This text has no English words to count."), u"no_words"_s, page);
    no_words->setWordWrap(true);
    no_words->setProperty("role", u"empty_hint"_s);
    layout->addWidget(no_words);
    goal_panel = new ReadGoalPanel(page);
    layout->addWidget(goal_panel);
    layout->addStretch(1);
    side->setWidget(page);
}

void ReadScript::buildText(QWidget* panel) {
    text_card = Look::styledBox(u"read_text_card"_s, u"card"_s, panel);
    auto* layout = new QVBoxLayout(text_card);
    layout->setContentsMargins(6, 6, 2, 6);
    // Until a text shows: what the tab does and the two ways in, named.
    empty_state = new QWidget(text_card);
    empty_state->setObjectName(u"read_empty_state"_s);
    auto* empty = new QVBoxLayout(empty_state);
    empty->setContentsMargins(0, 0, 0, 0);
    empty_hint = Look::plainLabel(
        tr("Paste a text, drop a file on this screen or open one: plain text, Markdown, HTML or "
           "an EPUB book. Every word shows in the colour of what you know of it."),
        u"read_empty"_s, empty_state);
    empty_hint->setWordWrap(true);
    empty_hint->setProperty("role", u"empty_hint"_s);
    empty->addWidget(empty_hint);
    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(6, 4, 6, 4);
    actions->setSpacing(10);
    paste_text_button = new QPushButton(tr("Paste a text"), empty_state);
    paste_text_button->setObjectName(u"paste_text_button"_s);
    open_file_button = new QPushButton(tr("Open a file"), empty_state);
    open_file_button->setObjectName(u"open_file_button"_s);
    actions->addWidget(paste_text_button);
    actions->addWidget(open_file_button);
    actions->addStretch(1);
    empty->addLayout(actions);
    empty->addStretch(1);
    layout->addWidget(empty_state, 1);
    text_view = new ReadTextView(text_card);
    // The view and empty_state share the card; takeResult() swaps them when the first text
    // arrives.
    text_view->hide();
    layout->addWidget(text_view, 1);
}

void ReadScript::connectControls() {
    // chooseFile is read at each click, so a replacement set after the build is used. An unset
    // function counts as a cancelled dialog.
    const auto open = [this] {
        const QString path = chooseFile ? chooseFile(host()) : QString();
        if (!path.isEmpty()) openFile(path);
    };
    connect(paste_button, &QPushButton::clicked, this, &ReadScript::pasteFromClipboard);
    connect(paste_text_button, &QPushButton::clicked, this, &ReadScript::pasteFromClipboard);
    connect(open_button, &QPushButton::clicked, this, open);
    connect(open_file_button, &QPushButton::clicked, this, open);
    connect(cancel_button, &QPushButton::clicked, this, &ReadScript::cancel);
    // Only the rule for names changes here, so the states already held are reused and the bank is
    // not read again.
    connect(proper_nouns, &QCheckBox::toggled, this, [this] { recolour(false); });
    connect(text_view, &ReadTextView::wordChosen, this, &ReadScript::showWord);
    connect(goal_panel, &ReadGoalPanel::wordChosen, this, &ReadScript::showWord);
    connect(goal_panel, &ReadGoalPanel::fileRequested, this, &ReadScript::fileWords);
    auto* paste = new QShortcut(QKeySequence::Paste, host());
    // Ctrl+V, or the platform's own paste key, works only while the focus is on the panel or a
    // widget inside it, so it stays out of other screens.
    paste->setContext(Qt::WidgetWithChildrenShortcut);
    connect(paste, &QShortcut::activated, this, &ReadScript::pasteFromClipboard);
}

// Each term stands for work that update() still has to do, so a new kind of work there needs its
// term here. busy() gives the same answer. The view is checked for null because it may not be
// built yet.
bool ReadScript::wantsUpdate() const {
    return analysing_ || goalsDirty_ || (job_ && job_->recolouring()) ||
           (text_view && text_view->filling());
}

// One step of the heavy ones per frame: the goals' words, a finished analysis, new states, or
// a slice of the view's filling.
void ReadScript::update(float) {
    // The goals come before everything else, so the frame after showKnown() goes to them alone.
    // The flag is cleared first, and the side's limits and the tab order are then set again.
    if (goalsDirty_) {
        goalsDirty_ = false;
        goal_panel->setGoals(known_);
        arrange();
        return;
    }
    if (analysing_ && job_) {
        progress_bar->setValue(static_cast<int>(job_->progress() * ReadTextJob::kProgressSteps));
        // The flag and the progress row are reset whether or not a result comes out. With no
        // result the frame goes on to the steps below.
        if (!job_->running()) {
            analysing_ = false;
            progress_row->hide();
            if (const std::optional<ReadTextResult> result = job_->takeResult()) {
                takeResult(*result);
                return;
            }
        }
    }
    if (job_) {
        if (const auto known = job_->takeKnown()) {
            // A recolouring counts only if it belongs to the analysis on show. One begun for an
            // earlier text that ends after a new text has been taken is dropped, or its states
            // would colour the wrong words.
            if (*known && known_ && (*known)->analysis == known_->analysis) {
                showKnown(*known);
                text_view->recolour((*known)->coverage->states());
            }
            return;
        }
    }
    if (text_view && text_view->filling()) text_view->fillSome(fillBudgetMs);
}

void ReadScript::openFile(const QString& path) {
    // The name waits in pendingSource_ and becomes source_ only when the text is taken, so a file
    // that fails to read leaves the shown title alone. "/books/emma.txt" gives "emma.txt".
    pendingSource_ = QFileInfo(path).fileName();
    startJob({path, {}, true});
}

void ReadScript::readText(const QString& text) {
    // With no file name, the heading falls back to the document's title or to "Pasted text".
    pendingSource_.clear();
    startJob({{}, text, true});
}

void ReadScript::pasteFromClipboard() {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    // A file goes before text because a copied file often carries its path as text too, and that
    // path would be read as the text. Text of blanks alone counts as nothing to paste.
    if (const QString file = localFileOf(mime); !file.isEmpty()) {
        openFile(file);
    } else if (mime && mime->hasText() && !mime->text().trimmed().isEmpty()) {
        readText(mime->text());
    } else {
        message(tr("There is no text to paste."), true);
    }
}

void ReadScript::startJob(ReadTextRequest request) {
    if (!job_) return;
    // A text can be opened before the tab has ever shown. The check box and the progress row used
    // below exist only after the build, so this line has to come first.
    ScreenPanel::buildNow(host());
    request.properNounsKnown = proper_nouns->isChecked();
    job_->start(std::move(request));
    analysing_ = true;
    progress_bar->setValue(0);
    progress_row->show();
    scene().requestFrames();
}

// Does nothing when no analysis runs. The text on show, its title and known_ stay as they were.
void ReadScript::cancel() {
    if (!job_ || !analysing_) return;
    job_->cancel();
    analysing_ = false;
    progress_row->hide();
}

void ReadScript::takeResult(const ReadTextResult& result) {
    // Checked before any member changes, so a text that cannot be read leaves the one on show
    // complete.
    if (!result.document.ok() || !result.known) {
        message(result.document.error, true);
        return;
    }
    text_ = result.document.text;
    title_ = result.document.title;
    source_ = pendingSource_;
    // This extra hold keeps the old result alive through showKnown(), which gives up its own,
    // until the view has been handed the new text. The title and source are set before that call
    // because it builds the heading from them.
    std::shared_ptr<const ReadTextKnown> old = known_;
    showKnown(result.known);
    empty_state->hide();
    text_view->show();
    text_view->showText(text_, known_->analysis, known_->coverage->states());
    side->show();
    // What the text before held is freed off the frame loop: a long text's spans take a while.
    ReadTextJob::releaseOffThread(std::move(old));
}

void ReadScript::showKnown(std::shared_ptr<const ReadTextKnown> known) {
    using State = ReadTextCoverage::State;
    std::shared_ptr<const ReadTextKnown> old = std::exchange(known_, std::move(known));
    const ReadTextCoverage& c = *known_->coverage;
    const QString name = !title_.isEmpty()    ? title_
                         : !source_.isEmpty() ? source_
                                              : tr("Pasted text");
    // Both values go into one arg() call, so a title that itself contains "%2" is not filled in a
    // second time.
    text_title->setFullText(tr("%1 · %2").arg(name, wordCount(c.total())));
    coverage_bar->setCoverage(c);
    QStringList parts;
    const std::pair<State, QString> names[] = {{State::Known, tr("known")},
                                               {State::Learning, tr("learning")},
                                               {State::New, tr("new")},
                                               {State::NotInBank, tr("not in the bank")}};
    for (const auto& [state, label] : names)
        parts.append(u"<span style=\"color:%1\">&#9632;</span>&nbsp;%2&nbsp;%3"_s.arg(
            ReadCoverageBar::colorOf(state).name(), ReadCoverageBar::percent(c.share(state)),
            label.toHtmlEscaped()));
    // No-break spaces hold each square, share and label together; the plain space at the end of
    // the separator is where the legend may wrap.
    legend->setText(parts.join(u"&nbsp;&nbsp; "_s));
    // Gives the shares in words in place of the markup. It has to follow setCoverage(), which
    // brings the bar up to date.
    legend->setAccessibleName(coverage_bar->accessibleDescription());
    // A text with no running words shows only the no_words line, and its goals are not sent to the
    // panel.
    const bool any = c.total() > 0;
    no_words->setVisible(!any);
    coverage_bar->setVisible(any);
    legend->setVisible(any);
    goal_panel->setVisible(any);
    // The goals' words in a frame of their own.
    goalsDirty_ = any;
    scene().requestFrames();
    ReadTextJob::releaseOffThread(std::move(old));
}

void ReadScript::recolour(bool freshStates) {
    if (!job_ || !known_) return;
    // Left empty, it tells the job to read the states from the bank; otherwise it carries the ones
    // from known_. Before the first text there is nothing to recolour, and startJob() reads the
    // check box for itself.
    std::optional<QHash<QString, Word>> states;
    if (!freshStates) states = known_->states;
    job_->recolour(known_->analysis, std::move(states), proper_nouns->isChecked());
    scene().requestFrames();
}

void ReadScript::refreshStates() { recolour(true); }

void ReadScript::fileWords(const QStringList& headwords) {
    auto* store = scene().find<SingletonScript>();
    if (!store || headwords.isEmpty()) return;
    // The plan splits the headwords: of 12 with 3 in a list already, f.words holds 9 and f.left is
    // 3. If f.words is empty, the test below succeeds without making a list, and the message says
    // that all of them stay where they are.
    const ReadTextList::Filing f =
        ReadTextList::planFiling(*store, ReadTextList::nameFor(title_, text_), headwords);
    // The list and the filing are one change the undo toast takes back.
    const bool filed =
        f.ok && (f.words.isEmpty() ||
                 Undoable::fileIntoNewList(scene(), f.listName, f.words, [self = QPointer(this)] {
                     if (self) self->refreshStates();
                 }));
    const int count = static_cast<int>(f.words.size());
    if (!filed) {
        message(tr("The words could not be filed. Please try again."), true);
    } else if (count == 0) {
        message(tr("All of them are in a list already and stay there."), false);
    } else {
        QString text = tr("%1 filed into the list “%2”.").arg(wordCount(count), f.listName);
        if (f.left > 0)
            text += u' ' + tr("%1 in a list already stayed there.").arg(wordCount(f.left));
        message(text, false);
    }
    // Brings a new result, and with it the goals' counts of words already in a list, so the file
    // button follows the filing.
    refreshStates();
}

void ReadScript::showWord(const QString& headword) {
    if (auto* home = scene().find<HomeScript>()) home->showWord(headword);
}

void ReadScript::message(const QString& text, bool error) {
    if (auto* popup = scene().find<MessageScript>())
        popup->show_message(text, error ? -1 : 0, error);
}

bool ReadScript::eventFilter(QObject* watched, QEvent* event) {
    if (watched == host()) {
        // body_ is null until build(), and arrange() needs the widgets. Resize and show events are
        // passed on afterwards; only a handled drag or drop stops here.
        if ((event->type() == QEvent::Resize || event->type() == QEvent::Show) && body_) arrange();
        if (handleDrop(event)) return true;
    }
    return Component::eventFilter(watched, event);
}

bool ReadScript::handleDrop(QEvent* event) {
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both types. Both are
        // accepted on the same test as the drop itself: a local file or some text.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        const QMimeData* mime = drag->mimeData();
        if (!localFileOf(mime).isEmpty() || (mime && mime->hasText())) {
            drag->acceptProposedAction();
            return true;
        }
        return false;
    }
    if (event->type() != QEvent::Drop) return false;
    auto* drop = static_cast<QDropEvent*>(event);
    const QMimeData* mime = drop->mimeData();
    if (const QString file = localFileOf(mime); !file.isEmpty())
        openFile(file);
    else if (mime && mime->hasText())
        readText(mime->text());
    else
        return false;
    drop->acceptProposedAction();
    return true;
}

// The side was added to body_ first, so RightToLeft puts it to the right of the text and
// TopToBottom puts it above. Must not run before the widgets are built.
void ReadScript::arrange() {
    const bool wide = host()->width() >= sideBySideWidth;
    body_->setDirection(wide ? QBoxLayout::RightToLeft : QBoxLayout::TopToBottom);
    if (wide) {
        side->setFixedWidth(kSideWidthWide);
        side->setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        // setFixedWidth() set both the minimum and the maximum, so both are undone here, or the
        // side would stay 340 wide after the window narrows. In a panel 800 high the side gets at
        // most 336.
        side->setMinimumWidth(0);
        side->setMaximumWidth(QWIDGETSIZE_MAX);
        // Its own size hint keeps it to its content below that.
        side->setMaximumHeight(static_cast<int>(host()->height() * kSideShareNarrow));
    }
    orderFocus();
}

void ReadScript::orderFocus() {
    // Reading order: the answers before the text when they stand above it, after it beside.
    const bool wide = host()->width() >= sideBySideWidth;
    QList<QWidget*> chain{paste_button, open_button, cancel_button, paste_text_button,
                          open_file_button};
    if (wide) chain.append(text_view);
    chain.append(proper_nouns);
    chain.append(goal_panel->focusOrder());
    if (!wide) chain.append(text_view);
    // Links each widget to the one after it, so the list order is the Tab order. The goal panel
    // adds 27 widgets (2 goals, 24 words, the file button), which makes 34 in the chain and 33
    // links.
    for (qsizetype i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}
