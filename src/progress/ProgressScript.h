#pragma once

#include <memory>

#include <QFuture>
#include <QFutureWatcher>

#include "platform/Component.h"

class ChartCard;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class ProgressStats;
class YearMap;

// The progress screen: the learner's history as charts. reload() reads the history and computes
// the figures on a worker thread; when it ends the charts are filled, one card a frame (a chart
// with its axes takes a good part of a frame to build and lay out), and until then each shows
// what it had. The cards sit two abreast in a wide window and one above the other in a narrow
// one.
class ProgressScript final : public Component {
    Q_OBJECT

public:
    explicit ProgressScript(Scene& scene, QWidget* panel);
    ~ProgressScript() override;

    void start() override;
    void update(float dt) override;
    bool wantsUpdate() const override { return (filling_ && !loaded_) || retiring_; }

    // Reads the history again and refills every chart when the figures are ready.
    void reload();
    // Waits for the figures of the latest reload and fills the charts now (tests, benchmarks).
    void finishLoading();
    // Whether the latest reload's figures are shown on every card.
    bool isLoaded() const { return loaded_; }
    const ProgressStats* stats() const { return stats_.get(); }

    // The screen's widgets: null until it first shows or its figures are filled in.
    QScrollArea* progress_scroll = nullptr;
    QPushButton* export_button = nullptr;
    ChartCard* map_card = nullptr;
    YearMap* year_map = nullptr;
    QLabel* streak = nullptr;
    ChartCard* reviews_card = nullptr;
    ChartCard* retention_card = nullptr;
    ChartCard* forecast_card = nullptr;
    ChartCard* known_card = nullptr;
    ChartCard* learnt_card = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Makes the screen's widgets, once (ScreenPanel::buildAtFirstShow).
    void build();
    void buildMapCard(QWidget* page);
    // Takes the figures of a reload; the cards are filled in the frames after.
    void take(std::shared_ptr<const ProgressStats> stats);
    // Fills the next card with the figures taken; true when every card is filled.
    bool fillNext();
    // Deletes one chart a card no longer shows; false when none is left.
    bool dropRetired();
    QList<ChartCard*> chartCards() const;
    void fillMap(const ProgressStats& stats);
    // Places the cards in one or two columns for the page's width.
    void arrange();
    void onExport();

    QWidget* page_ = nullptr;
    QGridLayout* grid_ = nullptr;
    int columns_ = 0;
    QFuture<std::shared_ptr<const ProgressStats>> future_;
    QFutureWatcher<std::shared_ptr<const ProgressStats>> watcher_;
    // The figures shown once every card has them, and those the cards are being filled with.
    std::shared_ptr<const ProgressStats> stats_;
    std::shared_ptr<const ProgressStats> filling_;
    int filled_ = 0;  // cards filled with filling_
    // Whether cards still hold the charts they showed before.
    bool retiring_ = false;
    bool loaded_ = false;
};
