// The data folder is always absolute, and an unset HOME never puts it under the root folder.
#include <QDir>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include "platform/Paths.h"

using namespace Qt::StringLiterals;

namespace {

// Sets (or, for a null value, unsets) environment variables for one test.
class Environment {
public:
    // The name is kept as a bare pointer until the destructor runs, so it has to live that long;
    // the tests pass literals.
    void set(const char* name, const char* value) {
        saved_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~Environment() {
        // Newest first: if a name was set twice, its oldest saved value, the one from before the
        // test, is written last and stays.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->wasSet)
                qputenv(it->name, it->value);
            else
                qunsetenv(it->name);
        }
    }

private:
    struct Saved {
        const char* name;
        // qgetenv gives an empty array for an unset variable as well as for an empty one; this
        // flag tells them apart on restoring.
        bool wasSet;
        QByteArray value;
    };
    std::vector<Saved> saved_;
};

TEST(PathsTest, ARelativeDataFolderIsTakenAgainstTheWorkingDirectory) {
    EXPECT_EQ(Paths::resolve(u"some/data"_s),
              QDir::cleanPath(QDir::currentPath() + u"/some/data"_s));
    EXPECT_EQ(Paths::resolve(u"/abs/./data/"_s), u"/abs/data"_s);
}

TEST(PathsTest, ARelativeXdgDataHomeIsTakenAgainstTheWorkingDirectory) {
    Environment env;
    env.set("XDG_DATA_HOME", "rel-share");
    const QString resolved = Paths::resolve(QString());
    EXPECT_TRUE(QDir::isAbsolutePath(resolved));
    EXPECT_TRUE(resolved.startsWith(QDir::cleanPath(QDir::currentPath() + u"/rel-share/"_s)))
        << resolved.toStdString();
}

TEST(PathsTest, AnUnsetHomeFallsBackToTheAccountsHomeNeverTheRoot) {
    Environment env;
    // A value here would decide the folder by itself, as in the test above, and HOME would not
    // matter.
    env.set("XDG_DATA_HOME", nullptr);
    env.set("HOME", nullptr);
    const QString resolved = Paths::resolve(QString());
    EXPECT_FALSE(resolved.startsWith(u"/.local"_s)) << resolved.toStdString();
    // The account database gives the home folder without HOME. The entry lies in the C library's
    // storage and must not be freed.
    const passwd* entry = ::getpwuid(::getuid());
    const QString home = entry ? QDir::cleanPath(QString::fromLocal8Bit(entry->pw_dir)) : QString();
    // An account can lack an entry or have the root folder as its home; the data folder then goes
    // under the temporary one.
    if (!home.isEmpty() && home != u"/"_s)
        EXPECT_TRUE(resolved.startsWith(home + u"/.local/share/"_s)) << resolved.toStdString();
    else
        EXPECT_TRUE(resolved.startsWith(QDir::tempPath() + u"/wordhoard-"_s))
            << resolved.toStdString();
}

}  // namespace
