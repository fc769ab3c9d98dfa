/*
 * Shows the bundled help page from a button and hands the same page to the browser as a file on
 * disk. A click opens a HelpSheet that is built once and kept; its browserWanted signal leads to
 * openWebPage, which has installHelpPage bring the copy in the data folder up to date and then
 * opens that copy by its file URL. What the copy should hold comes from helpPageText, so it can be
 * compared byte for byte.
 */
#include "shell/WebSiteScript.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "platform/AppTable.h"
#include "platform/FileError.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Scene.h"
#include "shell/HelpSheet.h"
#include "shell/HomeScript.h"
#include "shell/MessageScript.h"

using namespace Qt::StringLiterals;

const QString WebSiteScript::helpFileName = u"help.html"_s;

namespace {

QString helpPageResource() {
    QString resource = appTable().value(u"helpPage"_s).toString();
    // Only a page of the bundle.
    if (!resource.startsWith(u":/"_s)) {
        qCWarning(lcShell) << "app.json has no bundled helpPage";
        return {};
    }
    return resource;
}

}  // namespace

WebSiteScript::WebSiteScript(Scene& scene, QAbstractButton* button) : Component(scene, button) {}

void WebSiteScript::start() {
    if (auto* button = qobject_cast<QAbstractButton*>(host()))
        connect(button, &QAbstractButton::clicked, this, &WebSiteScript::showHelp);
}

void WebSiteScript::showHelp() {
    if (!sheet_) {
        // Over the screen the button is on.
        auto* home = scene().find<HomeScript>();
        // Without a HomeScript or its settingsPanel, the sheet goes over the button's own window.
        QWidget* panel = home && home->settingsPanel ? home->settingsPanel : host()->window();
        sheet_ = new HelpSheet(scene(), panel);
        connect(sheet_, &HelpSheet::browserWanted, this, &WebSiteScript::openWebPage);
    }
    sheet_->open();
}

QByteArray WebSiteScript::helpPageText(const Paths& paths) {
    const QString resource = helpPageResource();
    if (resource.isEmpty()) return {};
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcShell) << "Cannot read the help page" << resource << file.errorString();
        return {};
    }
    QString page = QString::fromUtf8(file.readAll());
    page.replace(u"{{VERSION}}"_s, QStringLiteral(WORDHOARD_VERSION));
    // The path lands in HTML, so it is escaped: the & of a folder named a&b could otherwise be
    // read as the start of an entity.
    page.replace(u"{{DATA_DIR}}"_s, QDir::toNativeSeparators(paths.dataDir()).toHtmlEscaped());
    return page.toUtf8();
}

QUrl WebSiteScript::installHelpPage(const Paths& paths, QString* error) {
    const QByteArray page = helpPageText(paths);
    if (page.isEmpty()) {
        *error = tr("the app has no help page");
        return {};
    }
    const QString path = paths.dataFile(helpFileName);
    QFile current(path);
    // A missing file fails to open and counts as out of date. The filled-in version and folder are
    // part of the bytes, so a change of either causes a rewrite too.
    const bool upToDate = current.open(QIODevice::ReadOnly) && current.readAll() == page;
    current.close();
    if (!upToDate) {
        // QSaveFile writes to a temporary file and replaces the page only in commit(), so a failed
        // write leaves the old page as it was.
        QSaveFile file(path);
        // Unbuffered: a buffered write that fails in the flush is committed as an empty file.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
            file.write(page) != page.size() || !file.commit()) {
            *error = FileError::ofWrite(0, paths.dataDir(), page.size(), file.errorString());
            return {};
        }
    }
    return QUrl::fromLocalFile(path);
}

void WebSiteScript::openWebPage() {
    QString error;
    const QUrl url = installHelpPage(scene().paths(), &error);
    QString failure;
    // An empty URL means `error` holds the reason. The opener answers only true or false, so its
    // message gives the path for opening the page by hand.
    if (url.isEmpty())
        failure = tr("The help page could not be written to %1: %2")
                      .arg(QDir::toNativeSeparators(scene().paths().dataFile(helpFileName)), error);
    else if (!scene().urlOpener().open(url))
        failure = tr("The help page could not be opened. It is at %1")
                      .arg(QDir::toNativeSeparators(url.toLocalFile()));
    if (failure.isEmpty()) return;
    qCWarning(lcShell) << failure;
    if (auto* message = scene().find<MessageScript>()) message->show_message(failure, -1, false);
}
