/*
 * Shows the bundled help page on a sheet and decides where each clicked link leads. The
 * constructor builds the widgets once; open() loads the page again at each showing, and clicks on
 * its links come back through follow(). The button does no work here: it passes its click on as
 * browserWanted().
 */
#include "shell/HelpSheet.h"

#include <QScrollBar>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "shell/MessageScript.h"
#include "shell/WebSiteScript.h"

using namespace Qt::StringLiterals;

namespace {

// A relative link has an empty scheme and so is not outside; without a fragment, follow() refuses
// it, as it does a file: link.
bool isOutside(const QUrl& link) {
    const QString scheme = link.scheme().toLower();
    return scheme == u"http"_s || scheme == u"https"_s || scheme == u"mailto"_s;
}

}  // namespace

HelpSheet::HelpSheet(Scene& scene, QWidget* panel) : QObject(panel), scene_(scene) {
    sheet_ = new Sheet(u"help_sheet"_s, tr("Help"), panel);
    sheet_->setHeightShare(0.92);
    text_ = new QTextBrowser(sheet_->sheet());
    text_->setObjectName(u"help_text"_s);
    text_->setAccessibleName(tr("Help"));
    text_->setFrameShape(QFrame::NoFrame);
    // Every link is followed here: the page's own ones scroll, the others go to the opener.
    text_->setOpenLinks(false);
    text_->setOpenExternalLinks(false);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sheet_->contentLayout()->addWidget(text_, 1);
    browser_ = new QPushButton(tr("Open in browser"), sheet_->sheet());
    browser_->setObjectName(u"help_browser_button"_s);
    browser_->setCursor(Qt::PointingHandCursor);
    sheet_->contentLayout()->addWidget(browser_);
    connect(text_, &QTextBrowser::anchorClicked, this, &HelpSheet::follow);
    connect(browser_, &QPushButton::clicked, this, &HelpSheet::browserWanted);
}

void HelpSheet::open() {
    const QByteArray page = WebSiteScript::helpPageText(scene_.paths());
    text_->setHtml(page.isEmpty() ? tr("The app has no help page.") : QString::fromUtf8(page));
    sheet_->open();
    // The same text browser serves each opening, so the place reached last time must not carry
    // over.
    text_->verticalScrollBar()->setValue(0);
    text_->setFocus(Qt::PopupFocusReason);
}

void HelpSheet::follow(const QUrl& link) {
    // Only the fragment is used: "#quiz" and "other.html#quiz" both scroll to "quiz" in the page
    // already shown.
    if (link.isRelative() && link.hasFragment()) {
        text_->scrollToAnchor(link.fragment());
        return;
    }
    if (!isOutside(link)) {
        qCWarning(lcShell) << "The help page's link" << link << "is not followed";
        return;
    }
    if (scene_.urlOpener().open(link)) return;
    const QString failure = tr("The address could not be opened: %1").arg(link.toString());
    qCWarning(lcShell) << failure;
    if (auto* message = scene_.find<MessageScript>()) message->show_message(failure, -1, false);
}
