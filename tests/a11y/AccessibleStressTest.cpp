// A screen reader's view of the app while rows come and go. A long session (words searched,
// opened and filed into a list, the card closed, tabs switched, rows rebuilt, changes taken
// back) runs on the virtual clock while a stand-in for the platform's bridge watches every
// widget: each show, hide, focus change and reparenting is told to the accessibility layer and
// the source is read with its parents, as a screen reader does, and after every step the whole
// tree is read. No interface may outlive its widget: an id handed out for a widget that is gone
// must no longer lead to an interface.

#include <algorithm>

#include <QAccessible>
#include <QHash>
#include <QPointer>
#include <QTest>

#include "A11yFixture.h"
#include "calendar/CalScript.h"
#include "calendar/Cal_WordItemScript.h"
#include "card/Word_ListItemScript.h"
#include "daily/WidgetScript.h"
#include "lists/List_ListItemScript.h"
#include "lists/List_WordItemScript.h"
#include "platform/Sheet.h"
#include "shell/UndoScript.h"

using namespace Qt::StringLiterals;

namespace {

// What the platform's bridge does while a screen reader listens: it tells the accessibility
// layer what happened to a widget, reads the widget's interface and walks up to the window,
// remembering the id of every interface it met.
class ReaderBridge final : public QObject {
public:
    explicit ReaderBridge(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~ReaderBridge() override { qApp->removeEventFilter(this); }
    ReaderBridge(const ReaderBridge&) = delete;
    ReaderBridge& operator=(const ReaderBridge&) = delete;

    // Reads every widget of the window and the application.
    void readAll() {
        QList<QWidget*> widgets = window_->findChildren<QWidget*>();
        widgets.prepend(window_);
        for (QWidget* widget : widgets) {
            QAccessibleEvent changed(widget, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&changed);
            read(QAccessible::queryAccessibleInterface(widget), true);
        }
        read(QAccessible::queryAccessibleInterface(qApp), true);
    }

    // The interfaces the accessibility layer still holds whose object is gone: every id from
    // the first one handed out to well past the last one met is looked up. (An item view's
    // cells have no object of their own and stand for rows that may be gone; they are left out.)
    QStringList outlived() const {
        QStringList found;
        if (met_.isEmpty()) return found;
        const auto [first, last] = std::minmax_element(met_.keyBegin(), met_.keyEnd());
        for (QAccessible::Id id = *first; id <= *last + kSlack; ++id) {
            QAccessibleInterface* node = QAccessible::accessibleInterface(id);
            if (!node || node->isValid() || node->tableCellInterface()) continue;
            const auto seen = met_.constFind(id);
            found << (seen != met_.cend() ? seen->what : u"an interface never read"_s);
        }
        return found;
    }
    qsizetype metCount() const { return met_.size(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QAccessible::Event told = toldAs(event->type());
        if (told == QAccessible::InvalidEvent || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!window_ || widget->window() != window_) return false;
        if (told == QAccessible::StateChanged) {
            QAccessible::State changed;
            changed.disabled = true;
            QAccessibleStateChangeEvent tell(widget, changed);
            QAccessible::updateAccessibility(&tell);
        } else {
            QAccessibleEvent tell(widget, told);
            QAccessible::updateAccessibility(&tell);
        }
        for (QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget); node;
             node = node->parent()) {
            remember(node);
            (void)node->role();
            (void)node->state();
            if (node->object() == qApp) break;
        }
        return false;
    }

private:
    // Ids handed out after the last one met (to widgets made since, and to interfaces made
    // behind the reader's back) are looked up this far.
    static constexpr QAccessible::Id kSlack = 4000;

    struct Met {
        QPointer<QObject> object;
        QString what;
    };

    static QAccessible::Event toldAs(QEvent::Type type) {
        switch (type) {
            case QEvent::Show:
                return QAccessible::ObjectShow;
            case QEvent::Hide:
                return QAccessible::ObjectHide;
            case QEvent::FocusIn:
            case QEvent::FocusOut:
                return QAccessible::Focus;
            case QEvent::ParentChange:
                return QAccessible::ParentChanged;
            case QEvent::EnabledChange:
                return QAccessible::StateChanged;
            case QEvent::ToolTipChange:
                return QAccessible::DescriptionChanged;
            default:
                return QAccessible::InvalidEvent;
        }
    }

    void remember(QAccessibleInterface* node) {
        if (!node || !node->isValid() || !node->object()) return;
        const QAccessible::Id id = QAccessible::uniqueId(node);
        auto found = met_.find(id);
        if (found != met_.end() && found->object == node->object()) return;
        QObject* object = node->object();
        met_.insert(id, {object, QString::fromLatin1(object->metaObject()->className()) + u' ' +
                                     object->objectName()});
    }

    // What a screen reader asks of one interface and, with `deep`, of its neighbours.
    void read(QAccessibleInterface* node, bool deep) {
        if (!node || !node->isValid()) return;
        remember(node);
        for (const QAccessible::Text t :
             {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help})
            (void)node->text(t);
        (void)node->role();
        (void)node->state();
        (void)node->rect();
        (void)node->relations();
        (void)node->focusChild();
        if (QAccessibleValueInterface* value = node->valueInterface()) (void)value->currentValue();
        if (QAccessibleActionInterface* actions = node->actionInterface())
            (void)actions->actionNames();
        if (!deep) return;
        if (QAccessibleInterface* parent = node->parent()) read(parent, false);
        const int children = node->childCount();
        for (int i = 0; i < children; ++i) {
            QAccessibleInterface* child = node->child(i);
            read(child, false);
            if (child && child->isValid()) (void)node->indexOfChild(child);
        }
    }

    QPointer<QWidget> window_;
    QHash<QAccessible::Id, Met> met_;
};

class AccessibleStress : public A11yTest {
protected:
    void SetUp() override {
        A11yTest::SetUp();
        bridge = std::make_unique<ReaderBridge>(window());
        bridge->readAll();
    }
    void TearDown() override {
        // The window goes with the bridge still listening, as it does when the app quits.
        stop();
        bridge.reset();
    }

    // One step of the session, then a few frames, reading the whole tree after each.
    void step(const std::function<void()>& action) {
        action();
        bridge->readAll();
        for (int i = 0; i < 3; ++i) {
            scene->tick(1.0 / 60.0);
            settle();
            bridge->readAll();
        }
        const QStringList outlived = bridge->outlived();
        ASSERT_TRUE(outlived.isEmpty()) << outlived.join(u", "_s).toStdString();
    }
    // Frames until the lists and the calendar have built all their rows.
    void finishRows() {
        for (int frame = 0; frame < 600 && busy(); ++frame) step([] {});
    }
    bool busy() const {
        return (home->listScript && home->listScript->refreshing()) ||
               (home->calScript && home->calScript->pendingRows() > 0);
    }

    // Types the word into the search field a letter at a time (the suggestions follow each
    // letter) and presses Return.
    void search(const QString& word) {
        step([&] {
            home->search_text->setFocus();
            home->search_text->clear();
        });
        for (const QChar letter : word)
            step([&] { QTest::keyClick(home->search_text, letter.toLatin1()); });
        step([&] { pressEnter(home->search_text); });
    }
    // "Add to list" on the card and a tap on the list's row of the chooser; on a word that is
    // on a list the action takes it off, and no chooser opens.
    void fileInto(const QString& list) {
        step([&] { click(card->add_list); });
        if (!card->word_list->isOpen()) return;
        Word_ListItemScript* row = nullptr;
        for (Word_ListItemScript* item : card->list_content->rowComponents<Word_ListItemScript>())
            if (item->t1->text() == list) row = item;
        if (row) step([&] { click(row->button()); });
    }
    void escape() {
        step([&] {
            QWidget* focus = QApplication::focusWidget();
            pressKey(focus ? focus : window(), Qt::Key_Escape);
        });
    }
    // A tap on a button of the first row of `rows`, if there is one.
    template <typename Row>
    void tapFirst(const Container* rows, const std::function<QAbstractButton*(Row*)>& button) {
        const QList<Row*> found = rows->rowComponents<Row>();
        if (!found.isEmpty()) step([&] { click(button(found.first())); });
        finishRows();
    }
    void takeBack() {
        if (shown(app->undo->host())) step([&] { click(app->undo->undo_button); });
        finishRows();
    }

    std::unique_ptr<ReaderBridge> bridge;
};

TEST_F(AccessibleStress, NoInterfaceOutlivesItsWidget) {
    const QStringList words{u"bread"_s, u"fruit"_s, u"round"_s, u"apple"_s, u"dog"_s};
    for (int round = 0; round < 2; ++round) {
        // Each word searched, filed into the list (or taken off it, the second time round),
        // the chooser and the card closed with Esc, as a keyboard user does.
        for (const QString& word : words) {
            search(word);
            ASSERT_TRUE(shown(card->host())) << word.toStdString();
            fileInto(u"Animals"_s);
            escape();
            if (shown(card->host())) escape();
            EXPECT_EQ(stored(word).list, round == 0 ? 1 : 0) << word.toStdString();
        }
        takeBack();
        step([&] { click(home->listButton); });
        finishRows();
        // The list opened, a word ticked and the tick taken back.
        tapFirst<List_ListItemScript>(home->listScript->list_content,
                                      [](List_ListItemScript* row) { return row->button(); });
        tapFirst<List_WordItemScript>(home->listScript->word_content,
                                      [](List_WordItemScript* row) { return row->tick_button; });
        takeBack();
        step([&] { click(home->calButton); });
        finishRows();
        if (const auto rows = home->calScript->dayRows(); !rows.isEmpty())
            step([&] { click(rows.first()->tick_button); });
        finishRows();
        takeBack();
        step([&] { click(home->calScript->tab_overdue); });
        finishRows();
        if (const auto rows = home->calScript->overdueRows(); !rows.isEmpty())
            step([&] { click(rows.first()->button()); });
        escape();
        step([&] { click(home->calScript->tab_calendar); });
        finishRows();
        step([&] { click(home->quizButton); });
        step([&] { click(home->settingsButton); });
        step([&] { click(home->homeButton); });
        // The toast's time runs out.
        step([&] { scene->advance(11); });
    }
    EXPECT_GT(bridge->metCount(), 500);
}

// What is asked of a widget while it is destroyed (an event that reaches it as its children
// go) must make no interface: the accessibility layer would keep it after the widget is freed.
TEST_F(A11yTest, NoInterfaceIsMadeForTheToastAsItGoes) {
    QWidget* toast = app->undo->host();
    ASSERT_EQ(QAccessible::queryAccessibleInterface(toast)->role(), QAccessible::AlertMessage);
    QAccessible::Id madeAsItWent = 0;
    QObject::connect(toast, &QObject::destroyed, toast, [toast, &madeAsItWent] {
        if (QAccessibleInterface* node = QAccessible::queryAccessibleInterface(toast))
            madeAsItWent = QAccessible::uniqueId(node);
    });
    delete toast;
    EXPECT_EQ(madeAsItWent, 0u);
    EXPECT_EQ(QAccessible::accessibleInterface(madeAsItWent), nullptr);
}

}  // namespace
