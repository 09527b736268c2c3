/*
 * Tests Registry, which keeps keys and values in files under a folder taken from the environment;
 * RegistryFolder gives each test a temporary one. Keys are created or opened below a root with
 * case-insensitive paths, values keep their type and bytes, and every call returns a status code.
 */
#include "platform/Registry.h"

#include "support/RegistryFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(RegistryTest, FolderComesFromTheEnvironment)
{
    RegistryFolder folder;
    EXPECT_EQ(Registry::folder(), folder.path());
}

TEST(RegistryTest, CreateMakesParentsAndOpenFindsThemWithoutRegardToCase)
{
    RegistryFolder folder;
    Registry::Key key;
    // A failed open leaves key unopened, so closing it reports InvalidHandle.
    EXPECT_EQ(Registry::Key::open(Registry::CurrentUser, "Software\\Kelpa", key), Registry::FileNotFound);
    EXPECT_EQ(key.close(), Registry::InvalidHandle);

    // Creating the deepest key also makes Software and Software\Kelpa, as the opens below show.
    ASSERT_EQ(Registry::Key::create(Registry::CurrentUser, "Software\\Kelpa\\General", key), Registry::Success);
    EXPECT_EQ(key.close(), Registry::Success);
    for (const char *path : {"Software", "SOFTWARE\\kelpa", "software\\KELPA\\general"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Registry::Key::open(Registry::CurrentUser, path, key), Registry::Success);
        EXPECT_EQ(key.close(), Registry::Success);
    }
    // Roots are separate stores.
    EXPECT_EQ(Registry::Key::open(Registry::LocalMachine, "Software", key), Registry::FileNotFound);
    // A root value other than CurrentUser or LocalMachine is refused with InvalidHandle rather
    // than FileNotFound.
    EXPECT_EQ(Registry::Key::open(Registry::Root(0x80000004), "Software", key), Registry::InvalidHandle);
}

TEST(RegistryTest, ValuesKeepTypeAndBytesAndReportSizes)
{
    RegistryFolder folder;
    Registry::Key key;
    ASSERT_EQ(Registry::Key::create(Registry::CurrentUser, "Software\\Kelpa", key), Registry::Success);
    const char binary[3] = {'\0', '\xFF', 'x'};
    ASSERT_EQ(key.set("Blob", Registry::RegBinary, binary, 3), Registry::Success);
    ASSERT_EQ(key.close(), Registry::Success);

    ASSERT_EQ(Registry::Key::open(Registry::CurrentUser, "Software\\Kelpa", key), Registry::Success);
    Registry::ValueType type{};
    char buffer[8] = {};
    // size goes in as the buffer's room and comes out as the value's length. With room for 2 or 0
    // bytes the query gives MoreData and sets size to the needed 3. With 8 bytes it succeeds and
    // size holds the 3 bytes copied.
    std::uint32_t size = 2;
    EXPECT_EQ(key.query("blob", &type, buffer, size), Registry::MoreData);
    EXPECT_EQ(size, 3u);
    size = 0;
    EXPECT_EQ(key.query("BLOB", &type, buffer, size), Registry::MoreData);
    EXPECT_EQ(size, 3u);
    size = sizeof buffer;
    EXPECT_EQ(key.query("Blob", &type, buffer, size), Registry::Success);
    EXPECT_EQ(type, Registry::RegBinary);
    EXPECT_EQ(QByteArray(buffer, size), QByteArray(binary, 3));
    size = sizeof buffer;
    EXPECT_EQ(key.query("Missing", &type, buffer, size), Registry::FileNotFound);
    EXPECT_EQ(key.close(), Registry::Success);
    EXPECT_EQ(key.query("Blob", &type, buffer, size), Registry::InvalidHandle);
}

TEST(RegistryTest, SetReplacesAValueWithoutRegardToCase)
{
    RegistryFolder folder;
    Registry::Key key;
    ASSERT_EQ(Registry::Key::create(Registry::CurrentUser, "K", key), Registry::Success);
    ASSERT_EQ(key.set("Name", Registry::RegSz, "one", 4), Registry::Success);
    // A name differing only in case replaces both the value and its type: "one" as RegSz becomes
    // the DWORD 2.
    ASSERT_EQ(key.set("NAME", Registry::RegDword, "\x02\0\0\0", 4), Registry::Success);
    Registry::ValueType type{};
    char buffer[4] = {};
    std::uint32_t size = sizeof buffer;
    EXPECT_EQ(key.query("name", &type, buffer, size), Registry::Success);
    EXPECT_EQ(type, Registry::RegDword);
    EXPECT_EQ(buffer[0], 2);
    key.close();
}

TEST(RegistryTest, KeyNamesStayInsideTheStore)
{
    RegistryFolder folder;
    Registry::Key key;
    // Paths holding .. and a key named like a file are still created and written. None of their
    // files may land outside the store or outside its HKCU folder.
    for (const char *path : {"..\\..\\escape", "a/../../escape", "values.json"}) {
        SCOPED_TRACE(path);
        ASSERT_EQ(Registry::Key::create(Registry::CurrentUser, path, key), Registry::Success);
        EXPECT_EQ(key.set("v", Registry::RegSz, "x", 2), Registry::Success);
        key.close();
    }
    QDir parent(folder.path());
    parent.cdUp();
    EXPECT_FALSE(parent.exists("escape"));
    QDirIterator files(folder.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        EXPECT_TRUE(files.next().startsWith(folder.path() + "/HKCU/"));
}

} // namespace
