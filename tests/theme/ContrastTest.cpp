// Every text the user can see reads at 4.5:1 or more against what it stands on, in both
// themes. The text colour is the one the polished widget paints with (its palette's colour for
// its role, or a link's colour); what it stands on is read off the painted window under it, so
// backgrounds of parents, cards and shades all count. The only exceptions are the store's
// word-state colours in the light theme (the title of the card, the cloud's words, the links of
// meanings); the dark theme has none.
#include <algorithm>
#include <cmath>
#include <tuple>

#include <QCheckBox>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "lists/List_ListItemScript.h"
#include "platform/Accessible.h"
#include "platform/Container.h"
#include "platform/RichLabel.h"
#include "shell/MessageScript.h"
#include "shell/TabBar.h"
#include "store/SingletonScript.h"
#include "theme/ThemeFixture.h"

using namespace Qt::StringLiterals;

double contrastRatio(const QColor& a, const QColor& b) {
    const auto channel = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const auto luminance = [&](const QColor& c) {
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace {

int distance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

}  // namespace

QColor backgroundUnder(const QImage& image, const QRect& box, const QColor& ink) {
    QHash<QRgb, int> counts;
    const QRect inside = box & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb pixel = image.pixel(x, y) | 0xff000000u;
            if (distance(pixel, ink.rgb()) > 6) ++counts[pixel];
        }
    QRgb most = 0;
    int mostCount = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > mostCount) {
            most = it.key();
            mostCount = it.value();
        }
    return mostCount < 0 ? QColor() : QColor(most);
}

int inkPixels(const QImage& image, const QRect& box, const QColor& ink) {
    int count = 0;
    const QRect inside = box & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (distance(image.pixel(x, y), ink.rgb()) <= 24) ++count;
    return count;
}

namespace {

QString describe(const QWidget* widget) {
    QString path = widget->objectName().isEmpty()
                       ? QString::fromLatin1(widget->metaObject()->className())
                       : widget->objectName();
    for (const QObject* p = widget->parent(); p; p = p->parent())
        if (!p->objectName().isEmpty()) {
            path = p->objectName() + u'/' + path;
            break;
        }
    return path;
}

// One text on the screen: where it is drawn (window coordinates) and in which colour.
struct Text {
    const QWidget* widget;
    QString what;
    QRect box;
    QColor ink;
};

// The texts a widget draws itself, with the colours it draws them in.
void textsOf(const QWidget* w, const QRect& box, QList<Text>& out) {
    const QPalette& p = w->palette();
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (!label->text().trimmed().isEmpty() && label->pixmap().isNull())
            out.append({w, label->text(), box, p.color(w->foregroundRole())});
    } else if (const auto* rich = qobject_cast<const RichLabel*>(w)) {
        if (!rich->plainText().trimmed().isEmpty())
            out.append({w, rich->plainText().left(30), box, p.color(w->foregroundRole())});
        for (const QString& id : rich->plainText().toLower().split(QRegularExpression(u"\\W+"_s)))
            if (rich->linkColor(id).isValid())
                for (const QRectF& r : rich->linkRects(id))
                    out.append({w, id, r.toAlignedRect().translated(box.topLeft()) & box,
                                rich->linkColor(id)});
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        if (!edit->text().isEmpty()) out.append({w, edit->text(), box, p.color(QPalette::Text)});
    } else if (const auto* check = qobject_cast<const QCheckBox*>(w)) {
        if (!check->text().isEmpty())
            out.append({w, check->text(), box, p.color(w->foregroundRole())});
    } else if (const auto* button = qobject_cast<const QPushButton*>(w)) {
        // A button laid out from labels (PanelButton) draws no text of its own.
        if (!button->text().trimmed().isEmpty() && !w->inherits("PanelButton"))
            out.append({w, button->text(), box, p.color(QPalette::ButtonText)});
    }
}

using Screen = Place;

const Screen kScreens[] = {
    {"Home", [](A11yTest&) {}},
    {"Lists", [](A11yTest& a) { a.click(a.home->listButton); }},
    {"OpenList",
     [](A11yTest& a) {
         a.click(a.home->listButton);
         const QList<QWidget*> rows = a.home->listScript->list_content->rows();
         if (!rows.isEmpty()) a.click(rows.first()->findChild<List_ListItemScript*>()->button());
     }},
    {"Quiz", [](A11yTest& a) { a.click(a.home->quizButton); }},
    {"Calendar", [](A11yTest& a) { a.click(a.home->calButton); }},
    {"Read", [](A11yTest& a) { a.click(a.home->tabButton(u"READ"_s)); }},
    {"Progress", [](A11yTest& a) { a.click(a.home->tabButton(u"PROGRESS"_s)); }},
    {"Settings", [](A11yTest& a) { a.click(a.home->settingsButton); }},
    {"CardLearnt", [](A11yTest& a) { a.open(u"apple"_s); }},
    {"CardNew", [](A11yTest& a) { a.open(u"bread"_s); }},
    {"CardLearning", [](A11yTest& a) { a.open(u"cat"_s); }},
    {"ListChooser",
     [](A11yTest& a) {
         a.open(u"bread"_s);
         a.click(a.home->wordScript->add_list);
     }},
    {"ListEditPopup",
     [](A11yTest& a) {
         a.click(a.home->listButton);
         a.click(a.home->listScript->add_button);
     }},
    {"ErrorMessage",
     [](A11yTest& a) {
         a.scene->find<MessageScript>()->show_message(u"Could not save the change."_s, -1, true);
     }},
    {"SuccessMessage",
     [](A11yTest& a) {
         a.scene->find<MessageScript>()->show_message(u"Saved the screenshot."_s, 0, true);
     }},
    {"QuizFilter",
     [](A11yTest& a) {
         a.click(a.home->quizButton);
         a.click(a.home->quizScript->settings);
     }},
};

using Case = std::tuple<Look::Theme, int, Screen>;

class ContrastTest : public ThemeTest, public ::testing::WithParamInterface<Case> {
protected:
    // The store's word-state colours, which keep their values in the light theme.
    static bool exempt(Look::Theme theme, const QColor& ink) {
        return theme == Look::Theme::Light &&
               (ink == SingletonScript::COLOR_LEARNING_C || ink == SingletonScript::COLOR_NEW_C ||
                ink == QColor(SingletonScript::COLOR_LEARNING) ||
                ink == QColor(SingletonScript::COLOR_NEW));
    }
};

TEST_P(ContrastTest, EveryTextReadsOnWhatItStandsOn) {
    const auto& [theme, width, screen] = GetParam();
    window()->resize(width, 860);
    settle();
    showIn(theme);
    screen.go(*this);
    settle();
    scene->tick(1.0 / 60.0);
    settle();
    saveShot(u"contrast_%1_%2_%3"_s.arg(QString::fromLatin1(themeName(theme)))
                 .arg(width)
                 .arg(QString::fromLatin1(screen.name)));
    const QImage image = painted();
    QList<Text> texts;
    for (QWidget* w : window()->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window()) || !w->isEnabled() || stage()->isCovered(w)) continue;
        // Texts shown whole: one cut by a scrolling page's edge is judged once scrolled in.
        if (w->visibleRegion().boundingRect() != w->rect()) continue;
        const QRect box(w->mapTo(window(), QPoint(0, 0)), w->size());
        if (!window()->rect().contains(box)) continue;
        textsOf(w, box, texts);
    }
    QStringList faults;
    int checked = 0;
    for (const Text& t : texts) {
        if (t.box.width() < 2 || t.box.height() < 2) continue;
        if (exempt(theme, t.ink)) continue;
        const QColor ground = backgroundUnder(image, t.box, t.ink);
        ++checked;
        const QString where = describe(t.widget) + u" \""_s + t.what.left(30) + u"\" "_s +
                              t.ink.name() + u" on "_s + ground.name();
        const int inked = inkPixels(image, t.box, t.ink);
        // No pixel of the colour, or the colour of most of the box: what is drawn is not what
        // the widget says it draws in.
        if (inked == 0 || inked * 2 > t.box.width() * t.box.height()) {
            faults << where + u": not drawn in its colour"_s;
            continue;
        }
        const double ratio = contrastRatio(t.ink, ground);
        if (ratio < 4.5) faults << where + u": "_s + QString::number(ratio, 'f', 2) + u":1"_s;
    }
    EXPECT_GE(checked, 3) << "too few texts found to judge";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u"\n"_s).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ContrastTest,
    ::testing::Combine(::testing::Values(Look::Theme::Light, Look::Theme::Dark),
                       ::testing::Values(360, 420, 1280), ::testing::ValuesIn(kScreens)),
    [](const auto& info) {
        return std::string(themeName(std::get<0>(info.param))) +
               std::to_string(std::get<1>(info.param)) + std::get<2>(info.param).name;
    });

}  // namespace

namespace {

class TabCaptions : public ThemeTest, public ::testing::WithParamInterface<int> {};

// The captions the tab bar shows keep 8 px or more between their texts.
TEST_P(TabCaptions, NeverTouch) {
    window()->resize(GetParam(), 860);
    settle();
    click(home->calButton);
    QList<std::pair<int, int>> spans;
    for (QPushButton* tab : home->tabBar->findChildren<QPushButton*>()) {
        auto* label = tab->findChild<QLabel*>(u"tab_label"_s);
        if (!label || !shown(label) || label->text().isEmpty()) continue;
        const int advance = label->fontMetrics().horizontalAdvance(label->text());
        const int middle = label->mapTo(window(), label->rect().center()).x();
        spans.append({middle - advance / 2, middle + advance / 2});
    }
    ASSERT_FALSE(spans.isEmpty());
    std::sort(spans.begin(), spans.end());
    for (qsizetype i = 1; i < spans.size(); ++i)
        EXPECT_GE(spans[i].first - spans[i - 1].second, 8) << "caption " << i;
}

INSTANTIATE_TEST_SUITE_P(Widths, TabCaptions, ::testing::Values(360, 420, 1280));

}  // namespace
