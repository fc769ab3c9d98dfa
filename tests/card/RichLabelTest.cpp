/*
 * Exercises RichLabel by itself, without a card or a bank: how it parses link markup, paints
 * links, reports taps and computes its height. Tests that click or look at pixels first ask
 * linkRects() where a link lies, so they do not depend on the font's measures. For the same reason
 * they give the label a size before the text is laid out.
 */
#include <algorithm>

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/RichLabel.h"

using namespace Qt::StringLiterals;

namespace {

// Builds the one link form the label recognises: a colour written as a hex value, and a closing
// link tag with a blank before its bracket. The cases below show that a closing tag without the
// blank, or a colour given by name, leaves the whole markup visible as text.
QString link(const QString& colour, const QString& id, const QString& text) {
    return u"<color="_s + colour + u"><link="_s + id + u">"_s + text + u"</link ></color>"_s;
}

struct MarkupCase {
    const char* name;
    QString markup;
    QString shown;
    // Ids that must have at least one rectangle in the laid-out text; a case with no ids checks
    // the text alone.
    QStringList links;
};

void PrintTo(const MarkupCase& c, std::ostream* os) { *os << c.name; }

class RichLabelMarkup : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(RichLabelMarkup, ShowsLinkTextAndEverythingElseLiterally) {
    const MarkupCase& c = GetParam();
    RichLabel label;
    label.resize(300, 100);
    label.setText(c.markup);
    // text() gives the markup back unchanged, while plainText() is what the user reads.
    EXPECT_EQ(label.text(), c.markup);
    EXPECT_EQ(label.plainText(), c.shown);
    for (const QString& id : c.links)
        EXPECT_FALSE(label.linkRects(id).isEmpty()) << id.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RichLabelMarkup,
    ::testing::Values(
        MarkupCase{"Plain", u"a plain text"_s, u"a plain text"_s, {}},
        MarkupCase{
            "HtmlLooksLikeText", u"<b>bold</b> &amp; & <br>"_s, u"<b>bold</b> &amp; & <br>"_s, {}},
        MarkupCase{"OneLink",
                   u"Go "_s + link(u"#e33714"_s, u"home"_s, u"Home"_s) + u"."_s,
                   u"Go Home."_s,
                   {u"home"_s}},
        MarkupCase{"LinksSideBySide",
                   link(u"#000000"_s, u"go"_s, u"Go"_s) + link(u"#e38d14"_s, u"on"_s, u"on"_s),
                   u"Goon"_s,
                   {u"go"_s, u"on"_s}},
        MarkupCase{"TagWithoutTheBlankIsText",
                   u"<color=#000000><link=go>go</link></color>"_s,
                   u"<color=#000000><link=go>go</link></color>"_s,
                   {}},
        MarkupCase{"ColourThatIsNoHexIsText",
                   u"<color=red><link=go>go</link ></color>"_s,
                   u"<color=red><link=go>go</link ></color>"_s,
                   {}},
        MarkupCase{"LineBreaksKept", u"one\ntwo\n"_s, u"one\ntwo\n"_s, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichLabel, LinksAreColouredAndUnderlined) {
    RichLabel label;
    label.resize(300, 60);
    label.setText(link(u"#e33714"_s, u"home"_s, u"Home"_s) + u" plain"_s);
    EXPECT_EQ(label.linkColor(u"home"_s), QColor(0xe3, 0x37, 0x14));
    QImage image(label.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    label.render(&image);
    // The rectangle is widened to whole pixels and then clipped to the image, since pixelColor()
    // must not be asked for a point outside it.
    const QRect box = label.linkRects(u"home"_s).first().toAlignedRect() & image.rect();
    int widest = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        int inRow = 0;
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // The link colour has red 227, green 55 and blue 20 and passes. White fails on green,
            // black on red, so neither the background nor the plain text is counted.
            if (pixel.red() > 150 && pixel.green() < 120 && pixel.blue() < 120) ++inRow;
        }
        widest = std::max(widest, inRow);
    }
    // The underline: one row coloured across (nearly) the whole link, so that a link stands
    // out by more than its colour (a learnt word's is the text's own).
    EXPECT_GE(widest, box.width() * 8 / 10);
}

TEST(RichLabel, TapReportsTheLinkUnderTheReleaseOnly) {
    RichLabel label;
    label.resize(300, 60);
    label.setText(u"Go "_s + link(u"#000000"_s, u"home"_s, u"home"_s) + u" now"_s);
    // tapped fires for a tap anywhere on the label, linkTapped only when a link is under it, so
    // the two counts drift apart below.
    QStringList tapped;
    int taps = 0;
    QObject::connect(&label, &RichLabel::linkTapped, &label,
                     [&](const QString& id) { tapped.append(id); });
    QObject::connect(&label, &RichLabel::tapped, &label, [&] { ++taps; });
    const QPoint onLink = label.linkRects(u"home"_s).first().center().toPoint();
    QTest::mouseClick(&label, Qt::LeftButton, {}, onLink);
    EXPECT_EQ(tapped, QStringList{u"home"_s});
    EXPECT_EQ(label.linkAt(label.pointerPosition()), u"home"_s);

    // x = 2 lies on the word before the link: the second tap is counted, but no link is reported.
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(2, onLink.y()));
    EXPECT_EQ(tapped.size(), 1);
    EXPECT_EQ(taps, 2);

    // Pressed on the link, released beside it: no tap.
    QTest::mousePress(&label, Qt::LeftButton, {}, onLink);
    // Both points are inside the label, so releasing within it is not enough to make a tap.
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(2, onLink.y()));
    EXPECT_EQ(taps, 2);
}

TEST(RichLabel, HeightFollowsTheWidth) {
    RichLabel label;
    label.setText(u"many words that wrap onto several lines when the label is narrow"_s);
    EXPECT_TRUE(label.hasHeightForWidth());
    EXPECT_GT(label.heightForWidth(80), label.heightForWidth(800));
}

TEST(RichLabelHeight, FollowsTheTextTheFontAndTheWidth) {
    RichLabel label;
    const QString line = link(u"#e33714"_s, u"go"_s, u"Go"_s) + u" home and back again"_s;
    label.setText(line);
    const int oneLine = label.heightForWidth(600);
    EXPECT_EQ(label.heightForWidth(600), oneLine);
    EXPECT_GT(label.heightForWidth(40), oneLine);  // wraps
    // The first width is asked for again after another one, so a height worked out for 40 must not
    // be given for 600.
    EXPECT_EQ(label.heightForWidth(600), oneLine);

    QString longer;
    for (int i = 0; i < 20; ++i) longer += line + u" "_s;
    label.setText(longer);
    EXPECT_GT(label.heightForWidth(600), 2 * oneLine);

    // The short text is put back so that the font alone explains the growth.
    label.setText(line);
    QFont big = label.font();
    // pointSizeF() is -1 for a font sized in pixels, so this needs a label font sized in points.
    big.setPointSizeF(big.pointSizeF() * 3);
    label.setFont(big);
    EXPECT_GT(label.heightForWidth(600), 2 * oneLine);
}

}  // namespace
