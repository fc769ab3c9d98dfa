/*
 * Installs the build once into a temporary prefix and examines the result from outside, as a
 * packager or desktop would. The suite's setup keeps the prefix and the outcome of the install in
 * static members, which the tests share; the first test reports whether the install itself
 * succeeded. The others read installed files directly, hand them to external validators, or start
 * the installed binary with special options. Every child process goes through one helper that
 * gathers its exit state and output.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString appId = u"io.github.wordhoard.Wordhoard"_s;

// What a child process did. The exit code means something only when finished is true, so the tests
// check both.
struct Outcome {
    bool finished = false;
    int exitCode = -1;
    QString output;
};

// Runs a program to its end and waits at most 90 seconds. A program that cannot start, crashes or
// runs out of time gives finished == false; one still running then is killed when the QProcess is
// destroyed.
Outcome run(const QString& program, const QStringList& arguments,
            const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(env);
    // Error output is merged into standard output, so one string holds everything a failed check
    // needs to print.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Outcome result;
    result.finished =
        process.waitForFinished(90000) && process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.output = QString::fromUtf8(process.readAll());
    return result;
}

// `cmake --install` of this build into a temporary prefix, once for the suite.
class InstallTest : public ::testing::Test {
protected:
    // The outcome is stored here and asserted in the first test, where a failure can print the
    // output of cmake.
    static void SetUpTestSuite() {
        prefix = new QTemporaryDir;
        installed = run(
            QStringLiteral(WORDHOARD_CMAKE),
            {u"--install"_s, QStringLiteral(WORDHOARD_BUILD_DIR), u"--prefix"_s, prefix->path()});
    }
    static void TearDownTestSuite() {
        // Deleting the QTemporaryDir also removes the installed tree from the disk, so this has to
        // wait until the last test is done.
        delete prefix;
        prefix = nullptr;
    }
    // Turns a path relative to the prefix into a full one; the path helpers below build on it and
    // do not check that the file exists.
    static QString at(const QString& relative) { return prefix->filePath(relative); }
    static QString desktopFile() { return at(u"share/applications/"_s + appId + u".desktop"_s); }
    static QString metainfoFile() { return at(u"share/metainfo/"_s + appId + u".metainfo.xml"_s); }
    static QString iconFile() {
        return at(u"share/icons/hicolor/scalable/apps/"_s + appId + u".svg"_s);
    }
    static QString binary() { return at(u"bin/wordhoard"_s); }
    static QString copyrightFile() { return at(u"share/doc/wordhoard/copyright"_s); }

    static QTemporaryDir* prefix;
    static Outcome installed;
};

QTemporaryDir* InstallTest::prefix = nullptr;
Outcome InstallTest::installed;

TEST_F(InstallTest, PutsItsFilesInTheStandardPlaces) {
    ASSERT_TRUE(installed.finished && installed.exitCode == 0) << installed.output.toStdString();
    for (const QString& file :
         {binary(), desktopFile(), metainfoFile(), iconFile(), copyrightFile()})
        EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
    EXPECT_TRUE(QFileInfo(binary()).isExecutable());
}

TEST_F(InstallTest, TheDesktopFilePassesItsValidatorAndStartsTheAppWithItsIcon) {
    const QString validator = QStandardPaths::findExecutable(u"desktop-file-validate"_s);
    ASSERT_FALSE(validator.isEmpty()) << "scripts/deps.sh installs desktop-file-utils";
    // The validator can print a warning and still exit with 0, so the test also demands empty
    // output.
    const Outcome check = run(validator, {desktopFile()});
    EXPECT_TRUE(check.finished);
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
    EXPECT_TRUE(check.output.trimmed().isEmpty()) << check.output.toStdString();

    // A desktop file has the group and key=value layout of an INI file, so QSettings can read it
    // once the format is given explicitly.
    QSettings entry(desktopFile(), QSettings::IniFormat);
    entry.beginGroup(u"Desktop Entry"_s);
    EXPECT_EQ(entry.value(u"Exec"_s).toString(), u"wordhoard"_s);
    EXPECT_EQ(entry.value(u"Icon"_s).toString(), appId);
}

// Under X11 Qt gives the window the application name as the class of its WM_CLASS; the entry's
// StartupWMClass must name it for docks to match the window with the entry.
TEST_F(InstallTest, TheDesktopEntryNamesTheWindowClassOfTheApp) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the binary start on a machine without a display.
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    const Outcome version = run(binary(), {u"--version"_s}, env);
    ASSERT_TRUE(version.finished && version.exitCode == 0) << version.output.toStdString();
    // The version line starts with the application name, so the first word is taken: "abc 1.0"
    // gives "abc".
    const QString applicationName = version.output.section(u' ', 0, 0);
    ASSERT_FALSE(applicationName.isEmpty());

    QSettings entry(desktopFile(), QSettings::IniFormat);
    entry.beginGroup(u"Desktop Entry"_s);
    EXPECT_EQ(entry.value(u"StartupWMClass"_s).toString(), applicationName);
}

// Debian's machine-readable format: a header naming the format, paragraphs of files each with
// a licence, and the text of every licence a paragraph names.
TEST_F(InstallTest, TheCopyrightFileIsMachineReadableAndHoldsEveryLicenceItNames) {
    QFile file(copyrightFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(file.readAll());
    // A blank line ends a paragraph. Parts left empty by extra blank lines at the end of the file
    // are dropped.
    const QStringList paragraphs = text.split(u"\n\n"_s, Qt::SkipEmptyParts);
    ASSERT_GT(paragraphs.size(), 1);
    EXPECT_TRUE(paragraphs.first().startsWith(
        u"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"_s));

    QSet<QString> named;     // licences of the Files paragraphs
    QSet<QString> withText;  // licences whose text is given
    for (const QString& paragraph : paragraphs) {
        const QStringList lines = paragraph.split(u'\n');
        // Gives the index of the first line that starts with the field's name and a colon, or -1.
        // Continuation lines start with a space and so cannot be mistaken for a field.
        const auto field = [&](const QString& name) -> qsizetype {
            for (qsizetype i = 0; i < lines.size(); ++i)
                if (lines[i].startsWith(name + u':')) return i;
            return -1;
        };
        const qsizetype license = field(u"License"_s);
        if (field(u"Files"_s) >= 0) {
            ASSERT_GE(field(u"Copyright"_s), 0) << paragraph.toStdString();
            ASSERT_GE(license, 0) << paragraph.toStdString();
            // The eight characters of "License:" are cut off. "License: GPL-3+ and ISC" leaves
            // "GPL-3+ and ISC", which adds GPL-3+ and ISC to the named set and skips the "and".
            const QString expression = lines[license].mid(8).trimmed();
            for (const QString& name : expression.split(u' '))
                if (name != u"and"_s && name != u"or"_s) named.insert(name);
        } else if (license >= 0 && license + 1 < lines.size() &&
                   lines[license + 1].startsWith(u' ')) {
            // Reached only for a paragraph without a Files field whose License line is followed by
            // an indented line, meaning that the text is really there. A bare License line does
            // not count.
            withText.insert(lines[license].mid(8).trimmed());
        }
    }
    // The sets are compared after the loop because a licence's text may come later in the file
    // than the paragraph that names it.
    for (const QString& name : named) EXPECT_TRUE(withText.contains(name)) << name.toStdString();
    for (const QString& bundled : {u"GPL-3+"_s, u"WordNet"_s, u"ISC"_s, u"Expat"_s, u"LGPL-3"_s})
        EXPECT_TRUE(named.contains(bundled)) << bundled.toStdString();
}

TEST_F(InstallTest, TheMetainfoPassesItsValidatorWithoutScreenshots) {
    const QString validator = QStandardPaths::findExecutable(u"appstreamcli"_s);
    ASSERT_FALSE(validator.isEmpty()) << "scripts/deps.sh installs appstream";
    // Without --no-net the validator would try to reach the links in the file, and the result
    // would depend on the network.
    const Outcome check = run(validator, {u"validate"_s, u"--no-net"_s, metainfoFile()});
    EXPECT_TRUE(check.finished);
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();

    QFile file(metainfoFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    EXPECT_FALSE(xml.contains("<screenshot"));
    EXPECT_TRUE(xml.contains("<project_license>GPL-3.0-or-later</project_license>"));
    EXPECT_TRUE(xml.contains("<launchable type=\"desktop-id\">" + appId.toUtf8() + ".desktop"));
    // The version is a compile-time string joined to its neighbours, so the metainfo must list the
    // very version this test was built with.
    EXPECT_TRUE(xml.contains("version=\"" WORDHOARD_VERSION "\""));
}

TEST_F(InstallTest, TheIconIsTheBundledSymbolComposedOnTheAccent) {
    QFile icon(iconFile());
    ASSERT_TRUE(icon.open(QIODevice::ReadOnly));
    const QByteArray svg = icon.readAll();
    QXmlStreamReader reader(svg);
    int paths = 0;
    // The loop also ends at malformed XML, because atEnd() is true after an error; hasError()
    // below tells that apart from a complete read.
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"path")
            ++paths;
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_GT(paths, 0);
    EXPECT_TRUE(svg.contains("fill=\"#0b74c4\""));
    // The glyph's own drawing, recoloured.
    QFile glyph(QStringLiteral(WORDHOARD_BUILD_DIR) +
                u"/resources/icons/accessories-dictionary-symbolic.svg"_s);
    ASSERT_TRUE(glyph.open(QIODevice::ReadOnly));
    const QByteArray glyphSvg = glyph.readAll();
    // The leading space keeps the search from matching the end of another attribute, such as id=".
    const qsizetype d = glyphSvg.indexOf(" d=\"");
    ASSERT_GE(d, 0);
    // Compares 60 bytes from the start of the attribute: four for its opening and up to 56 of the
    // path data.
    EXPECT_TRUE(svg.contains(glyphSvg.mid(d, 60)));
    EXPECT_FALSE(svg.contains("#474747"));
}

// The modules go to <libdir>/wordhoard, where the installed binary finds them.
TEST_F(InstallTest, TheInstalledBinaryFindsItsModules) {
    QStringList modules;
    QDirIterator it(prefix->path(), {u"libwordhoard_*.so"_s}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) modules.append(QDir(prefix->path()).relativeFilePath(it.next()));
    // The directory iterator promises no order, so sorting keeps the failure message the same from
    // run to run.
    modules.sort();
    ASSERT_EQ(modules.size(), 2) << modules.join(u' ').toStdString();
    // The library directory differs between systems, for example lib, lib64 or lib with an
    // architecture below it, so only its beginning and the wordhoard directory are fixed.
    for (const QString& module : modules)
        EXPECT_TRUE(module.startsWith(u"lib"_s) && module.contains(u"/wordhoard/libwordhoard_"_s))
            << module.toStdString();
    const Outcome check = run(binary(), {u"--check-modules"_s});
    EXPECT_TRUE(check.finished);
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
    EXPECT_TRUE(check.output.contains(u"module zip: loaded"_s)) << check.output.toStdString();
    EXPECT_TRUE(check.output.contains(u"module charts: loaded"_s));
}

TEST_F(InstallTest, TheInstalledBinaryPaintsItsFirstFrame) {
    // The data directory starts out empty, so an ENGLISH file found in it afterwards was put there
    // by this run.
    QTemporaryDir data;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    const Outcome start =
        run(binary(), {u"--exit-after-first-frame"_s, u"--data-dir"_s, data.path()}, env);
    EXPECT_TRUE(start.finished);
    EXPECT_EQ(start.exitCode, 0) << start.output.toStdString();
    EXPECT_TRUE(QFile::exists(data.filePath(u"ENGLISH"_s)));
}

}  // namespace
