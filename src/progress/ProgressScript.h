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
// the figures on a worker thread; the charts are filled when it ends (the screen shows what it
// had until then). The cards sit two abreast in a wide window and one above the other in a
// narrow one.
class ProgressScript final : public Component {
    Q_OBJECT

public:
    explicit ProgressScript(Scene& scene, QWidget* panel);
    ~ProgressScript() override;

    void start() override;

    // Reads the history again and refills every chart when the figures are ready.
    void reload();
    // Waits for the figures of the latest reload and fills the charts now (tests, benchmarks).
    void finishLoading();
    // Whether the latest reload's figures are shown.
    bool isLoaded() const { return loaded_; }
    const ProgressStats* stats() const { return stats_.get(); }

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
    void buildMapCard(QWidget* page);
    void fill(std::shared_ptr<const ProgressStats> stats);
    void fillMap(const ProgressStats& stats);
    // Places the cards in one or two columns for the page's width.
    void arrange();
    void onExport();

    QWidget* page_ = nullptr;
    QGridLayout* grid_ = nullptr;
    int columns_ = 0;
    QFuture<std::shared_ptr<const ProgressStats>> future_;
    QFutureWatcher<std::shared_ptr<const ProgressStats>> watcher_;
    std::shared_ptr<const ProgressStats> stats_;
    bool loaded_ = false;
};
