/*
 * Fetches entry points from shared libraries by module and symbol name, and checks that a failed
 * lookup or open comes back as null with its reason in the caller's string.
 */
#include <QString>
#include <gtest/gtest.h>

#include "platform/Module.h"
#include "read/ZipArchive.h"

namespace {

TEST(ModuleTest, AModuleThatIsNotThereGivesNullAndSaysWhy) {
    QString why;
    EXPECT_EQ(Module::symbol("no_such_part", "entry", &why), nullptr);
    EXPECT_TRUE(why.contains(QStringLiteral("libwordhoard_no_such_part.so"))) << why.toStdString();
    EXPECT_FALSE(Module::isLoaded("no_such_part"));
}

TEST(ModuleTest, TheZipModuleLoadsOnceAndGivesItsEntry) {
    QString why;
    void* entry = Module::symbol(kZipModule, kZipOpenSymbol, &why);
    ASSERT_NE(entry, nullptr) << why.toStdString();
    EXPECT_TRUE(Module::isLoaded(kZipModule));
    EXPECT_EQ(Module::symbol(kZipModule, kZipOpenSymbol), entry);
    // Emptied so that the reason checked below can come only from the next lookup, which fails in
    // a library already loaded.
    why.clear();
    EXPECT_EQ(Module::symbol(kZipModule, "wordhoard_zip_no_such_entry", &why), nullptr);
    EXPECT_TRUE(why.contains(QStringLiteral("wordhoard_zip_no_such_entry"))) << why.toStdString();
}

TEST(ModuleTest, BytesThatAreNoZipArchiveAreRefusedWithTheReason) {
    QString why;
    // The bytes begin with the signature of a zip entry, so a look at the first four alone would
    // not refuse them.
    const QByteArray bytes("PK\x03\x04 but nothing of an archive after it");
    EXPECT_EQ(ZipArchive::open(bytes, &why), nullptr);
    EXPECT_TRUE(why.startsWith(QStringLiteral("its zip archive is damaged"))) << why.toStdString();
}

}  // namespace
