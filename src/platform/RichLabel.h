#pragma once

#include <QHash>
#include <QList>
#include <QPoint>
#include <QRectF>
#include <QString>
#include <QTextDocument>
#include <QWidget>

// A wrapping text label for the store's word-link markup:
//   <color=#rrggbb><link=id>shown text</link ></color>
// Each such tag becomes a link drawn in its colour (its counterpart in the dark theme), underlined,
// with a pointing-hand cursor over it. Every other character is shown exactly as written, so "<b>"
// or "&" in a meaning stays text. A left-button tap (press and release over the same spot of the
// label) emits tapped() with its position, and linkTapped() when both ends hit the same link.
//
// The links are reached from the keyboard too: Tab and Shift+Tab step through them (a frame
// marks the current one) and Enter or Space taps it, as a tap in its middle would.
class RichLabel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RichLabel)

public:
    explicit RichLabel(QWidget* parent = nullptr);
    ~RichLabel() override;

    // Sets the marked-up text; text() returns it unchanged.
    void setText(const QString& markup);
    QString text() const { return markup_; }
    // Draws the links again in the colours of the theme shown, when they were drawn for another.
    void restyle();
    // What the label shows, without any markup.
    QString plainText() const;

    // The id of the link under a position in the label's coordinates, or "" when none.
    QString linkAt(const QPoint& pos) const;
    // Where the links with this id are drawn, in the label's coordinates, in text order.
    QList<QRectF> linkRects(const QString& id) const;
    // The colour a link with this id is drawn in (invalid when there is none).
    QColor linkColor(const QString& id) const;

    // How many links the text holds, and the id of the one the keyboard is on ("" when none).
    int linkCount() const { return static_cast<int>(links_.size()); }
    QString focusedLink() const;

    // The position of the latest mouse press or release on the label.
    QPoint pointerPosition() const { return pointer_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void tapped(const QPoint& pos);
    void linkTapped(const QString& id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Link {
        int position = 0;
        QString id;
    };
    QList<QRectF> linkRectsAt(int position) const;
    void rebuild();
    void layoutFor(int width) const;
    QPointF documentOrigin() const;
    void updateCursor(const QPoint& pos);

    QString markup_;
    mutable QTextDocument doc_;
    // The text's height for each text width asked so far, for the current text and font: a
    // layout asks for several widths in turn, and each new width lays the whole text out again.
    mutable QHash<int, int> heightForWidth_;
    QPoint pointer_;
    QString pressedLink_;
    bool pressed_ = false;
    QList<Link> links_;
    int focusedLink_ = -1;
    // The theme the links' colours were chosen for.
    int builtIn_ = -1;
};
