#pragma once

#include <QWidget>

// The place of the carousel's pages: every page lies over the whole of it, one shown at a time,
// and it is as high as its highest page at its width, so that it keeps its height from page to
// page.
class PageStack final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageStack)

public:
    explicit PageStack(QWidget* parent = nullptr);

    void addPage(QWidget* page);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<QWidget*> pages_;
};
