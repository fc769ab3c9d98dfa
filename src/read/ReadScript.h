#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QBoxLayout>
#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>

#include "platform/Component.h"
#include "platform/ElidingLabel.h"
#include "read/ReadCoverageBar.h"
#include "read/ReadGoalPanel.h"
#include "read/ReadTextCoverage.h"
#include "read/ReadTextJob.h"
#include "read/ReadTextView.h"

// The Read tab: open any English text and see what of it the learner can read.
//   ReadScript       the screen: a text pasted, dropped on it or opened through the file
//                    dialog is read and analysed off the frame loop (ReadTextJob, with a
//                    progress bar and a cancel button); the text then shows coloured by what
//                    the learner knows (ReadTextView), with the shares of its running words
//                    (ReadCoverageBar) and the fewest words to 95 % and 98 % (ReadGoalPanel);
//   ReadTextView     the coloured text, filled and coloured over frames, visible part first;
//   ReadCoverageBar  the bar of the shares known, learning, new and not in the bank;
//   ReadGoalPanel    the goals, their words and the button that files them into a new list.
//
// A tap on a word opens its card (HomeScript::showWord); when the card closes over the tab,
// the bank's study states are read again and the text, the bar and the goals recoloured. The
// tab keeps its text while the app runs. A text that cannot be read says why and changes
// nothing; a new text cancels the analysis of the one before.
//
// No frame does more than one heavy step: a finished analysis is taken in one frame, the goals'
// words are shown in the next, the view fills in slices after that; what the learner knows
// (coverage and goals) is worked out off the UI thread, and what a replaced text held is freed
// there too.
class ReadScript final : public Component {
    Q_OBJECT

public:
    ReadScript(Scene& scene, QWidget* panel);
    ~ReadScript() override;

    void update(float dt) override;
    bool wantsUpdate() const override;

    void openFile(const QString& path);
    void readText(const QString& text);
    // A file named on the clipboard, else its text.
    void pasteFromClipboard();
    void cancel();
    // Reads the study states again and recolours (the card closed over the tab).
    void refreshStates();
    void fileWords(const QStringList& headwords);

    bool analysing() const { return analysing_; }
    // Analysing, reading states, or filling and colouring the view.
    bool busy() const { return wantsUpdate(); }
    const ReadTextAnalysis* analysis() const { return known_ ? known_->analysis.get() : nullptr; }
    const QString& text() const { return text_; }
    const QString& title() const { return title_; }
    const ReadTextCoverage* coverage() const { return known_ ? known_->coverage.get() : nullptr; }
    ReadTextJob* job() const { return job_.get(); }

    // How the open button picks a file: the desktop's file dialog unless a test puts its own.
    std::function<QString(QWidget* parent)> chooseFile;
    // The time the view's filling may take of every frame.
    double fillBudgetMs = 4.0;
    // At least this width of the screen puts the answers beside the text.
    static constexpr int sideBySideWidth = 760;

    // The screen's widgets: null until it first shows or a text is read.
    QPushButton* paste_button = nullptr;
    QPushButton* open_button = nullptr;
    QWidget* progress_row = nullptr;
    QProgressBar* progress_bar = nullptr;
    QPushButton* cancel_button = nullptr;
    QScrollArea* side = nullptr;
    ElidingLabel* text_title = nullptr;
    ReadCoverageBar* coverage_bar = nullptr;
    QLabel* legend = nullptr;
    QCheckBox* proper_nouns = nullptr;
    QLabel* no_words = nullptr;
    ReadGoalPanel* goal_panel = nullptr;
    QWidget* text_card = nullptr;
    QWidget* empty_state = nullptr;
    QLabel* empty_hint = nullptr;
    QPushButton* paste_text_button = nullptr;
    QPushButton* open_file_button = nullptr;
    ReadTextView* text_view = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Makes the screen's widgets, once (ScreenPanel::buildAtFirstShow).
    void build();
    void connectControls();
    void buildHead(QBoxLayout* outer, QWidget* panel);
    void buildSide(QWidget* panel);
    void buildText(QWidget* panel);
    void arrange();
    void orderFocus();
    void startJob(ReadTextRequest request);
    void takeResult(const ReadTextResult& result);
    // Shows what the learner knows of the text: the bar and legend now, the view's colours over
    // the next frames and the goals in the next one.
    void showKnown(std::shared_ptr<const ReadTextKnown> known);
    // Works out what the learner knows again, off the UI thread: with fresh states from the
    // bank, or with the states there are.
    void recolour(bool freshStates);
    void showWord(const QString& headword);
    void message(const QString& text, bool error);
    bool handleDrop(QEvent* event);

    std::unique_ptr<ReadTextJob> job_;
    bool analysing_ = false;
    // The goals wait for the next frame.
    bool goalsDirty_ = false;
    QString text_;
    QString title_;
    QString source_;  // the file's name, or "" for a pasted text
    QString pendingSource_;
    std::shared_ptr<const ReadTextKnown> known_;
    QBoxLayout* body_ = nullptr;
};
