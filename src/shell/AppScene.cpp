/*
 * Puts the whole window together in one constructor, with small helpers that make the panels and
 * tabs. The window's column holds the stage, which stacks the screens as layers, and the tab bar
 * below it. Each component is added to the scene once the widget it works on exists, so the order
 * of the steps matters. The home screen is made early, as the lowest layer, and gets its tab
 * buttons and the pointers to the other screens at the end. Last of all, a message is queued if
 * the store had to move its database aside.
 */
#include "shell/AppScene.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "card/WordScript.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "shell/BankStatus.h"
#include "shell/HomeScript.h"
#include "shell/MessageScript.h"
#include "shell/PluginScript.h"
#include "shell/SettingsScript.h"
#include "shell/ShellWidgets.h"
#include "shell/WebSiteScript.h"
#include "store/SingletonScript.h"

using namespace Qt::StringLiterals;

namespace {

// Content never grows wider than this, so that lines stay readable in a wide window.
constexpr int columnWidth = 600;

QWidget* makePanel(const QString& name, QWidget* parent) {
    return ShellWidgets::styledBox(name, u"screen"_s, parent);
}

// A screen whose controller is not built yet: its panel shows the screen's title.
QWidget* makeTitledPanel(const QString& name, const QString& title, QWidget* parent) {
    QWidget* panel = makePanel(name, parent);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(16, 20, 16, 16);
    layout->addWidget(ShellWidgets::plainLabel(title, u"screen_title"_s, panel));
    // Takes up the spare height, so that the title stays at the top.
    layout->addStretch(1);
    return panel;
}

// One tab of the bottom bar: an icon over a short label, both in the icon's tint.
QPushButton* makeTab(const QString& name, const QString& text, const QString& icon,
                     TintImage*& image, QWidget* parent) {
    // The new image is handed back through `image`, a reference to the caller's pointer, so that
    // the home screen can change the tint later. Button and image names come from `name`:
    // "homeButton" gives "homeButton_image".
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setProperty("role", u"tab"_s);
    // The button has no text of its own, as the label is a child widget, so assistive tools need
    // the name set here.
    button->setAccessibleName(text);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(56);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(button);
    layout->setContentsMargins(0, 6, 0, 5);
    layout->setSpacing(2);
    // The icon name is completed to a resource path: "go-home-symbolic" becomes
    // ":/icons/go-home-symbolic.svg".
    image = new TintImage(u":/icons/"_s + icon + u".svg"_s, button);
    image->setObjectName(name + u"_image"_s);
    image->setFixedSize(24, 24);
    // Image and label let the mouse through, otherwise they would take the clicks meant for the
    // button beneath them.
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    image->setColor(HomeScript::tabGrey);
    layout->addWidget(image, 0, Qt::AlignHCenter);
    auto* label = new QLabel(text, button);
    label->setObjectName(u"tab_label"_s);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(label);
    // Copies the image's tint to the label, so that recolouring the image is enough to recolour
    // the tab.
    const auto follow = [label](const QColor& color) {
        label->setStyleSheet(u"color: %1;"_s.arg(color.name()));
    };
    // Called once by hand for the colour already set above, because the connection below only
    // brings later changes. The label is the connection's context, so the connection ends with it.
    follow(image->color());
    QObject::connect(image, &TintImage::colorChanged, label, follow);
    return button;
}

// A stylesheet that cannot be read is logged and gives an empty string, so the app still starts,
// without its own styling.
QString styleSheet() {
    QFile file(u":/style.qss"_s);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcShell) << "Cannot read the stylesheet:" << file.errorString();
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

}  // namespace

QString AppScene::brokenDatabaseText(const QString& movedAsideName) {
    return u"The word database could not be read. It was kept as "_s + movedAsideName +
           u" and a fresh word bank was installed."_s;
}

AppScene::AppScene(Scene& scene) : scene(scene) {
    store = scene.add<SingletonScript>();
    plugin = scene.add<PluginScript>();

    QWidget* window = scene.window();
    window->setWindowTitle(u"Wordhoard"_s);
    window->setMinimumSize(360, 560);
    window->setStyleSheet(styleSheet());
    auto* windowLayout = new QVBoxLayout(window);
    windowLayout->setContentsMargins(0, 0, 0, 0);
    windowLayout->setSpacing(0);

    stage = new Stage(window);
    stage->setObjectName(u"stage"_s);
    stage->setColumnWidth(columnWidth);
    // The stretch of 1 gives the stage the height that the other rows of the window leave over.
    windowLayout->addWidget(stage, 1);

    homePanel = makePanel(u"home_panel"_s, stage);
    stage->addLayer(homePanel);
    home = scene.add<HomeScript>(homePanel);

    listPanel = makeTitledPanel(u"list_panel"_s, QObject::tr("Lists"), stage);
    quizPanel = makeTitledPanel(u"quiz_panel"_s, QObject::tr("Quiz"), stage);
    calPanel = makeTitledPanel(u"cal_panel"_s, QObject::tr("Calendar"), stage);
    settingsPanel = makePanel(u"settings_panel"_s, stage);
    wordPanel = makePanel(u"word_panel"_s, stage);
    // Layers are added in this order, the word card last. They start hidden, so that the home
    // screen is what shows first.
    for (QWidget* panel : {listPanel, quizPanel, calPanel, settingsPanel, wordPanel}) {
        stage->addLayer(panel);
        panel->hide();
    }
    settings = scene.add<SettingsScript>(settingsPanel);
    // Needs the settings screen to be there already, since it works on that screen's button.
    webSite = scene.add<WebSiteScript>(settings->web_button);
    word = scene.add<WordScript>(wordPanel);

    // Over everything; it hides itself when it first becomes active.
    messagePanel = new QWidget(stage);
    stage->addLayer(messagePanel, Stage::Placement::Toast);
    message = scene.add<MessageScript>(messagePanel);

    // A child of the window and not of the stage, so the tab bar is no layer and keeps its own row
    // below the screens.
    tabBar = new QWidget(window);
    tabBar->setObjectName(u"tab_bar"_s);
    tabBar->setAttribute(Qt::WA_StyledBackground);
    auto* barLayout = new QHBoxLayout(tabBar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    auto* tabs = new QWidget(tabBar);
    // The same limit as the stage's column: in a window 1000 wide the bar spans it all, but the
    // row of tabs stays 600.
    tabs->setMaximumWidth(columnWidth);
    barLayout->addWidget(tabs);
    auto* tabsLayout = new QHBoxLayout(tabs);
    tabsLayout->setContentsMargins(4, 0, 4, 0);
    tabsLayout->setSpacing(0);
    home->homeButton = makeTab(u"homeButton"_s, QObject::tr("Home"), u"go-home-symbolic"_s,
                               home->homeButton_image, tabs);
    home->listButton = makeTab(u"listButton"_s, QObject::tr("Lists"), u"view-list-symbolic"_s,
                               home->listButton_image, tabs);
    home->quizButton = makeTab(u"quizButton"_s, QObject::tr("Quiz"), u"dialog-question-symbolic"_s,
                               home->quizButton_image, tabs);
    home->calButton = makeTab(u"calButton"_s, QObject::tr("Calendar"),
                              u"x-office-calendar-symbolic"_s, home->calButton_image, tabs);
    home->settingsButton =
        makeTab(u"settingsButton"_s, QObject::tr("Settings"), u"preferences-system-symbolic"_s,
                home->settingsButton_image, tabs);
    for (QPushButton* tab : {home->homeButton, home->listButton, home->quizButton, home->calButton,
                             home->settingsButton})
        tabsLayout->addWidget(tab);
    windowLayout->addWidget(tabBar);
    // Must follow the window's layout, because the component puts its banner into it as the first
    // row, above the stage.
    bankStatus = scene.add<BankStatus>(window);

    // Set only now because the home screen is constructed before these exist; its constructor
    // cannot rely on them, nor on the tab buttons above.
    home->settingsScript = settings;
    home->wordScript = word;
    home->listPanel = listPanel;
    home->quizPanel = quizPanel;
    home->calPanel = calPanel;
    home->settingsPanel = settingsPanel;
    home->wordPanel = wordPanel;

    // Shown once the popup has been through its first activation, which clears it.
    if (store && !store->movedAsideDatabase().isEmpty()) {
        const QString text = brokenDatabaseText(store->movedAsideDatabase());
        // The lambda holds copies of the pointer and the text, since this constructor's locals may
        // be gone when it runs.
        scene.timers().invoke(message, u"showBrokenDatabase"_s, 0.0,
                              [popup = message, text] { popup->show_message(text, -1, true); });
    }
}
