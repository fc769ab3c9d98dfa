// The smallest Qt Widgets program that shows a window, built with the app's flags: the mark
// that the app's own start is compared with. Like the app with --exit-after-first-frame, it
// writes "first frame painted" once its window has painted, and exits 0.
#include <cstdio>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class Window final : public QWidget {
protected:
    bool event(QEvent* event) override {
        const bool handled = QWidget::event(event);
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            QTimer::singleShot(0, this, [] {
                std::fputs("first frame painted\n", stdout);
                std::fflush(stdout);
                QApplication::exit(0);
            });
        }
        return handled;
    }

private:
    bool painted_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Window window;
    window.resize(420, 860);
    window.show();
    return QApplication::exec();
}
