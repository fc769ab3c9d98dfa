#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

// The area of the window where the screens lie on top of each other: the first layer added
// (the home screen) is the bottom one, every later layer lies over the earlier ones. Layers are
// shown and hidden by their owners; the stage only places them.
//
// Fill layers cover the stage, kept to a readable column width and centred when the window is
// wide. A Toast layer (the message popup) sits at the bottom of that column at its preferred
// height for the column width; toasts shown at once stack upwards in the order they were added.
//
// The keyboard stays in front: a widget under the front layer (the last shown Fill or Wide
// layer) or under an open sheet never keeps the focus. When the focus lands there (Tab, a
// layer that opens over it, a call of setFocus) it moves on to the next widget in front, and
// a layer that closes gives the focus back to where it was when the layer opened.
class Stage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Stage)

public:
    enum class Placement { Fill, Toast, Wide };

    explicit Stage(QWidget* parent = nullptr);

    // Makes `layer` a child of the stage, on top of every earlier layer.
    void addLayer(QWidget* layer, Placement placement = Placement::Fill);

    int columnWidth() const { return columnWidth_; }
    void setColumnWidth(int width);

    // The rectangle of the content column within the stage.
    QRect columnRect() const;
    // The widest a Wide layer grows: five thirds of the column width.
    int wideWidth() const { return columnWidth_ * 5 / 3; }

    // While `widget` shows, a toast sits above it instead of over it (the card's action row:
    // a message never covers the buttons that caused it).
    void keepToastClearOf(QWidget* widget);

    // The layer the user sees on top (the message popup aside), or null.
    QWidget* frontLayer() const;
    // True when `widget` lies in the stage under the front layer or under an open sheet.
    bool isCovered(const QWidget* widget) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The wheel over the side margins scrolls what lies in the column at the same height.
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Layer {
        QPointer<QWidget> widget;
        Placement placement;
        QPointer<QWidget> focusBefore;
    };
    void placeLayers();
    void layerShown(QWidget* layer);
    void layerHidden(QWidget* layer);
    void moveFocusToFront(QWidget* from, bool backward);
    void placeToasts();
    void place(const Layer& layer) const;

    QList<Layer> layers_;
    QList<QPointer<QWidget>> keepClear_;
    int columnWidth_ = 600;
    bool movingFocus_ = false;
};
