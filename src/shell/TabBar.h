#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;
class TintImage;

// The bar of bottom tabs: one button per tab, an icon over a caption, both in the icon's tint.
//
// Captions never touch or get cut: when every caption fits its button they are all shown; else
// the short captions when those all fit; else only the chosen tab carries its caption (and takes
// twice the room of the others), the others show their icon alone. Every button keeps its full
// caption as accessible name and tooltip.
class TabBar final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TabBar)

public:
    enum class Captions { Full, Short, ChosenOnly };

    // `columnWidth`: the bar's buttons never spread wider than this.
    TabBar(int columnWidth, QWidget* parent);

    // A new tab at the end of the bar; its picture, tinted `grey`, goes to `image`.
    QPushButton* addTab(const QString& name, const QString& caption, const QString& shortCaption,
                        const QString& picture, const QColor& grey, TintImage*& image);
    // The tab whose caption stays when only one may show.
    void choose(const QPushButton* tab);

    Captions captions() const { return captions_; }
    // The caption a tab shows now (empty when it shows its icon alone).
    QString shownCaption(const QPushButton* tab) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Entry {
        QPushButton* button;
        QLabel* label;
        QString caption;
        QString shortCaption;
    };
    void relabel();
    bool allFit(bool shortOnes, int buttonWidth) const;

    QWidget* row_ = nullptr;
    QHBoxLayout* rowLayout_ = nullptr;
    QList<Entry> entries_;
    const QPushButton* chosen_ = nullptr;
    Captions captions_ = Captions::Full;
};
