#pragma once

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

// A popup sheet lying over one panel: a dimmed backdrop (the Sheet itself, named `name`) that
// covers its parent panel, with a white sheet ("<name>_sheet") at the bottom holding a title
// ("<name>_title"), a close button ("<name>_close_button") and the popup's own content.
//
// open() shows it over everything else in the panel; close() hides it and emits `closed`, once
// per opening. Its close button, Esc (while the focus is in the sheet) and a tap on the dimmed
// backdrop close it. Hiding the panel under it does not close it: it is there again when the
// panel shows.
class Sheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Sheet)

public:
    Sheet(const QString& name, const QString& title, QWidget* panel);

    QLabel* titleLabel() const { return title_; }
    QPushButton* closeButton() const { return closeButton_; }
    QFrame* sheet() const { return sheet_; }
    // Where the popup builds its content, under the title.
    QVBoxLayout* contentLayout() const { return content_; }

    void setTitle(const QString& title);
    // How much of the panel's height the sheet takes at most, as a share of 1 (default 2/3); the
    // sheet is never shorter than what its content needs.
    void setHeightShare(double share);

    void open();
    void close();
    bool isOpen() const { return open_; }

    void setVisible(bool visible) override;

signals:
    void closed();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void cover();

    QFrame* sheet_ = nullptr;
    QLabel* title_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QVBoxLayout* content_ = nullptr;
    QVBoxLayout* backdrop_ = nullptr;
    bool open_ = false;
    QPointer<QWidget> focusBefore_;
};
