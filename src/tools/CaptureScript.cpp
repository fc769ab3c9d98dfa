#include "tools/CaptureScript.h"

#include <algorithm>
#include <cmath>

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLayout>
#include <QPixmap>
#include <QSaveFile>
#include <QShortcut>
#include <QWidget>

#include "platform/FileError.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "shell/MessageScript.h"
#include "shell/WriteRule.h"
#include "store/StoredPreferences.h"

using namespace Qt::StringLiterals;

QPointer<CaptureScript> CaptureScript::instance;
int CaptureScript::serial = 0;
const QString CaptureScript::sceneName = u"Main"_s;
const QString CaptureScript::folder = u"SC_IMG"_s;
// StoredPreferences::captureButtonKey (spelt out: the order of static initialisation across files
// is not defined).
const QString CaptureScript::shownKey = u"CAPTURE_BUTTON"_s;

namespace {

constexpr int cornerMargin = 6;
constexpr int dockMargin = 2;

// The free name for an earlier file `path`: its base name with the file's time, and a counter
// when that is taken too.
QString keptName(const QString& path) {
    const QFileInfo info(path);
    const QString stem = info.path() + u'/' + info.completeBaseName() + u'-' +
                         info.lastModified().toString(u"yyyyMMdd-HHmmss"_s);
    QString name = stem + u".png"_s;
    for (int i = 2; QFileInfo::exists(name); ++i)
        name = stem + u'-' + QString::number(i) + u".png"_s;
    return name;
}

}  // namespace

CaptureScript::CaptureScript(Scene& scene, QPushButton* button)
    : Component(scene, button), button_(button) {}

CaptureScript::~CaptureScript() {
    // The run of the one instance is over with it.
    if (instance == this) {
        instance = nullptr;
        serial = 0;
    }
}

void CaptureScript::awake() {
    if (!instance) {
        instance = this;
        setUp();
    } else if (instance != this) {
        scene().destroy(this);
    }
    // The app has one scene, so surviving a change of scenes asks for nothing more.
}

void CaptureScript::setUp() {
    connect(button_, &QPushButton::clicked, this, &CaptureScript::onCaptureClicked);
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F12), scene().window());
    shortcut->setContext(Qt::ApplicationShortcut);
    connect(shortcut, &QShortcut::activated, this, &CaptureScript::onCaptureClicked);

    const QString path = scene().paths().dataFile(folder);
    if (!QFileInfo(path).isDir() && !QDir().mkpath(path))
        qCWarning(lcTools) << "Cannot create the screenshot folder" << path;
    button_->setToolTip(tr("Save a screenshot in %1 (F12)").arg(QDir::toNativeSeparators(path)));

    wanted_ = StoredPreferences(scene().prefs()).captureButtonShown();
    button_->setVisible(wanted_);
    button_->raise();
    scene().window()->installEventFilter(this);
    placeButton();
}

QString CaptureScript::screenshotFileName() const {
    const QWidget* window = scene().window();
    const qreal dpr = window->devicePixelRatioF();
    const QString width = QString::number(std::lround(window->width() * dpr));
    const QString height = QString::number(std::lround(window->height() * dpr));
    return folder + u'/' + width + u'_' + height + u'_' + QString::number(serial) + u'_' +
           sceneName + u'_' + height + u".png"_s;
}

bool CaptureScript::setButtonWanted(bool wanted) {
    StoredPreferences prefs(scene().prefs());
    const bool stored = prefs.setCaptureButtonShown(wanted);
    // What is stored is what the next start shows: the button follows it, not the wish.
    wanted_ = prefs.captureButtonShown();
    if (!stored) WriteRule::reportFailure(scene());
    button_->setVisible(wanted_ && !capturing_);
    placeButton();
    return stored;
}

void CaptureScript::dockIn(QWidget* bar) {
    if (dock_) dock_->removeEventFilter(this);
    dock_ = bar;
    if (dock_) dock_->installEventFilter(this);
    placeButton();
}

void CaptureScript::onCaptureClicked() {
    ++serial;
    const QString fileName = screenshotFileName();
    capturing_ = true;
    button_->hide();
    // After the frame that hid the button.
    scene().timers().invoke(this, u"capture"_s, 0.0, [this, fileName] { capture(fileName); });
    scene().timers().cancel(this, u"showButtonAgain"_s);
    scene().timers().invoke(this, u"showButtonAgain"_s, 1.0, [this] { showButtonAgain(); });
}

void CaptureScript::capture(const QString& fileName) {
    const QString path = scene().paths().dataFile(fileName);
    const QString dir = QFileInfo(path).path();
    if (!QFileInfo(dir).isDir() && !QDir().mkpath(dir)) {
        fail(tr("The screenshot could not be saved: the folder %1 cannot be created.")
                 .arg(QDir::toNativeSeparators(dir)));
        return;
    }
    // An earlier run's file of the same name is the user's: keep it.
    if (QFileInfo::exists(path)) {
        const QString kept = keptName(path);
        if (!QFile::rename(path, kept)) {
            fail(tr("The screenshot could not be saved: %1 exists and cannot be renamed.")
                     .arg(QDir::toNativeSeparators(path)));
            return;
        }
        qCInfo(lcTools) << "Kept the earlier screenshot as" << kept;
    }
    const QPixmap shot = scene().window()->grab();
    // Encoded first: a write that fails can then be told apart from a full disk.
    QByteArray png;
    QBuffer buffer(&png);
    const bool encoded =
        !shot.isNull() && buffer.open(QIODevice::WriteOnly) && shot.save(&buffer, "PNG");
    QSaveFile file(path);
    // Unbuffered: a buffered write that fails in the flush is committed as a cut file.
    const bool saved = encoded && file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                       file.write(png) == png.size() && file.commit();
    if (!saved) {
        const QString reason = !encoded
                                   ? tr("the picture could not be made")
                                   : FileError::ofWrite(0, dir, png.size(),
                                                        file.errorString().isEmpty()
                                                            ? tr("the picture could not be written")
                                                            : file.errorString());
        fail(tr("The screenshot could not be saved as %1: %2")
                 .arg(QDir::toNativeSeparators(path), reason));
        return;
    }
    qCInfo(lcTools) << "Saved the screenshot" << path;
}

void CaptureScript::fail(const QString& text) {
    qCWarning(lcTools) << text;
    if (auto* message = scene().find<MessageScript>()) message->show_message(text, -1, false);
}

void CaptureScript::showButtonAgain() {
    capturing_ = false;
    button_->setVisible(wanted_);
    button_->raise();
}

void CaptureScript::placeButton() {
    const QWidget* window = scene().window();
    const QSize size = button_->sizeHint().expandedTo(button_->minimumSize());
    button_->resize(size);
    if (!dock_) {
        button_->move(window->width() - size.width() - cornerMargin, cornerMargin);
        return;
    }
    // The bar's content (its first child) may be narrower than the bar; room for the button is
    // made only where the free space at its side is too small. The room stays while the button
    // hides for a picture, so that the tabs do not move in it.
    if (QLayout* layout = dock_->layout()) {
        const QWidget* row = layout->count() > 0 ? layout->itemAt(0)->widget() : nullptr;
        const int rowWidth = row ? std::min(row->maximumWidth(), dock_->width()) : dock_->width();
        const int free = (dock_->width() - rowWidth) / 2;
        const int room = wanted_ ? std::max(0, size.width() + 2 * dockMargin - free) : 0;
        QMargins margins = layout->contentsMargins();
        if (margins.right() != room) {
            margins.setRight(room);
            layout->setContentsMargins(margins);
        }
    }
    const QRect bar = dock_->geometry();
    button_->move(bar.right() + 1 - size.width() - dockMargin,
                  bar.top() + (bar.height() - size.height()) / 2);
    button_->raise();
}

bool CaptureScript::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if ((watched == scene().window() || watched == dock_) &&
        (type == QEvent::Resize || type == QEvent::Move || type == QEvent::Show))
        placeButton();
    return Component::eventFilter(watched, event);
}
