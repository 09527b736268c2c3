/*
 * Checks how the settings store picks a store from a location string and how it reads and writes
 * both an INI file and a registry store set up by the modRegistryRegistryTest fixture. ResolveRoot
 * maps root names and ordinary files to a number. ReadValue and WriteValue take a type letter and
 * return a status. WriteValues saves a batch as text and reports failures through a SaveFailure.
 * The INI fixture writes a fresh file for each test, and checks compare whole file bytes, so any
 * edit must leave the rest of the file untouched.
 */
#include "settings/modRegistry.h"

#include "platform/Registry.h"
#include "support/RegistryFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Returns empty bytes when the file can't be opened, so a missing file compares as empty.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Same value and same kind (text, number or Boolean).
void expectSame(const QVariant &actual, const QVariant &expected)
{
    // The type is compared first, so a value of the wrong kind fails even where QVariant equality
    // alone would accept it.
    EXPECT_EQ(actual.typeId(), expected.typeId()) << actual.typeName() << " vs " << expected.typeName();
    EXPECT_EQ(actual, expected);
}

// Root names match in any letter case; a trailing space, an unknown root or an empty string gives
// 0. An existing regular file that is not a dot-file gives 1; a missing file, a folder, a dot-file
// or a path with a NUL appended gives 0.
TEST(modRegistryTest, ResolveRootNamesRootsAndOrdinaryFiles)
{
    QTemporaryDir dir;
    writeAll(dir.filePath("kelpa2600.ini"), "[General]\n");
    writeAll(dir.filePath(".hidden.ini"), "[General]\n");
    QDir(dir.path()).mkdir("folder.ini");
    const struct
    {
        QString location;
        std::int32_t expected;
    } cases[] = {
        {"HKCU", Registry::CurrentUser},
        {"hkcu", Registry::CurrentUser},
        {"HkLm", Registry::LocalMachine},
        {"HKU", Registry::Users},
        {"hkdd", Registry::DynData},
        {"HKCC", Registry::CurrentConfig},
        {"HKCR", Registry::ClassesRoot},
        {"HKPD", 0},
        {"HKCU ", 0},
        {"", 0},
        {dir.filePath("kelpa2600.ini"), 1},
        {dir.filePath("missing.ini"), 0},
        {dir.filePath("folder.ini"), 0},
        {dir.filePath(".hidden.ini"), 0},
        {dir.filePath("kelpa2600.ini") + QChar(u'\0'), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.location.toStdString());
        EXPECT_EQ(modRegistry::ResolveRoot(c.location), c.expected);
    }
}

class modRegistryIniTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_file = m_dir.filePath("kelpa2600.ini");
        // CRLF lines, a 300-character value, and Latin-1 bytes that the read test expects back as
        // "Opções".
        m_content = "[General]\r\nRomDir=C:\\roms\r\nNumber=12abc\r\nLong=" + QByteArray(300, 'x')
                    + "\r\n[Language]\r\nString01=Op\xE7\xF5" "es\r\n";
        writeAll(m_file, m_content);
    }

    QTemporaryDir m_dir;
    QString m_file;
    QByteArray m_content;
};

// Every read of an existing file returns status 0, found or not. Section, key and type letter
// match in any case. A missing text key gives the default as text, so 5 reads as "5", and a long
// value is cut to 254 characters. Any type letter other than S reads the leading number through
// Val: "12abc" gives 12, "C:\roms" gives 0, and a missing key gives 0 whatever the default.
TEST_F(modRegistryIniTest, ReadStatusAndValue)
{
    const struct
    {
        const char *section;
        const char *key;
        const char *type;
        QVariant defaultValue;
        QVariant expected;
    } cases[] = {
        {"General", "RomDir", "S", "", QString("C:\\roms")},
        {"general", "ROMDIR", "s", "", QString("C:\\roms")},
        {"General", "Missing", "S", "", QString("")},
        {"General", "Missing", "S", 5, QString("5")},
        {"General", "Missing", "S", -12, QString("-12")},
        {"General", "Long", "S", "", QString(254, QLatin1Char('x'))},
        {"Language", "String01", "S", "", QStringLiteral(u"Opções")},
        {"General", "Number", "D", "", 12},
        {"General", "Number", "b", true, 12},
        {"General", "Number", "X", "", 12},
        {"General", "Missing", "D", 5, 0},
        {"General", "RomDir", "D", 5, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " as " + c.type);
        // Pre-filled, so each case shows that ReadValue overwrites the output.
        QVariant value = "left over";
        EXPECT_EQ(modRegistry::ReadValue(m_file, c.section, c.key, c.type, c.defaultValue, value), 0);
        expectSame(value, c.expected);
    }
}

// Only type letter S, in either case, writes, and a number is stored as text; B, D and other
// letters return 99 and leave the file as it was.
TEST_F(modRegistryIniTest, OnlyTextIsWritten)
{
    const struct
    {
        const char *type;
        QVariant value;
        std::int32_t status;
        QByteArray stored; // empty: the file stays as it was
    } cases[] = {
        {"S", "D:\\games", 0, "D:\\games"},
        {"s", "lower", 0, "lower"},
        {"S", 5, 0, "5"},
        {"B", true, 99, {}},
        {"D", 5, 99, {}},
        {"X", "text", 99, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        // The file is reset for each case so each expectation starts from the same bytes.
        writeAll(m_file, m_content);
        EXPECT_EQ(modRegistry::WriteValue(m_file, "General", "RomDir", c.type, c.value), c.status);
        QByteArray expected = m_content;
        // Only the RomDir line may change; the CRLF endings, the long value and the Latin-1 bytes
        // must survive byte for byte.
        if (!c.stored.isEmpty())
            expected.replace("RomDir=C:\\roms", "RomDir=" + c.stored);
        EXPECT_EQ(readAll(m_file), expected);
    }
}

// With the write bits removed, WriteValue still returns 0 and the bytes stay unchanged.
TEST_F(modRegistryIniTest, WriteStatusIgnoresAFileThatCannotBeWritten)
{
    ASSERT_TRUE(QFile::setPermissions(m_file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    EXPECT_EQ(modRegistry::WriteValue(m_file, "General", "RomDir", "S", "new"), 0);
    EXPECT_EQ(readAll(m_file), m_content);
}

// A missing file, a folder, a dot-file, an empty string and an unknown root all have no store:
// reads return 99 with the default in its own kind, so int 7 stays an int, and writes return 99
// and create nothing.
TEST_F(modRegistryIniTest, NoStoreReadsTheDefaultAndWritesNothing)
{
    writeAll(m_dir.filePath(".hidden.ini"), "[General]\nKey=hidden\n");
    QDir(m_dir.path()).mkdir("folder.ini");
    const QString locations[] = {m_dir.filePath("missing.ini"), m_dir.filePath("folder.ini"),
                                 m_dir.filePath(".hidden.ini"), "", "HKPD"};
    for (const QString &location : locations) {
        SCOPED_TRACE(location.toStdString());
        for (const QVariant &defaultValue : {QVariant(7), QVariant("seven")}) {
            QVariant value;
            EXPECT_EQ(modRegistry::ReadValue(location, "General", "Key", "S", defaultValue, value), 99);
            expectSame(value, defaultValue);
        }
        EXPECT_EQ(modRegistry::WriteValue(location, "General", "Key", "S", "v"), 99);
    }
    EXPECT_FALSE(QFile::exists(m_dir.filePath("missing.ini")));
    EXPECT_TRUE(QDir(m_dir.filePath("folder.ini")).isEmpty());
    EXPECT_EQ(readAll(m_dir.filePath(".hidden.ini")), "[General]\nKey=hidden\n");
}

TEST_F(modRegistryIniTest, WriteValuesSavesEveryValueAsText)
{
    // other is preset so the check below shows that a full success leaves the SaveFailure
    // untouched.
    SaveFailure error{.other = "untouched"};
    EXPECT_TRUE(modRegistry::WriteValues(m_file,
                                         {{"General", "RomDir", "D:\\games"},
                                          {"General", "Fullscreen", true},
                                          {"general", "NUMBER", QVariant()},
                                          {"Video", "Mode", 5}},
                                         &error));
    EXPECT_EQ(englishReason(error), "untouched");
    // true is saved as "True" and a null QVariant as empty text. "NUMBER" replaces the existing
    // Number line and keeps its spelling, a new key goes after the last line of General, and a new
    // section goes at the end.
    EXPECT_EQ(readAll(m_file), "[General]\r\nRomDir=D:\\games\r\nNumber=\r\nLong=" + QByteArray(300, 'x')
                                   + "\r\nFullscreen=True\r\n[Language]\r\nString01=Op\xE7\xF5" "es\r\n"
                                     "[Video]\r\nMode=5\r\n");
}

TEST_F(modRegistryIniTest, WriteValuesSaysWhatWasNotStored)
{
    // A value with a line break is left out; the others are still saved.
    SaveFailure error;
    EXPECT_FALSE(modRegistry::WriteValues(m_file, {{"General", "RomDir", "a\r\nPlanted=1"}, {"General", "Added", 1}},
                                          &error));
    // The reason names the refused key, and the file gains Added at the end of General while
    // RomDir keeps its old value.
    EXPECT_TRUE(englishReason(error).contains("RomDir")) << englishReason(error).toStdString();
    QByteArray expected = m_content;
    expected.replace("Long=" + QByteArray(300, 'x') + "\r\n", "Long=" + QByteArray(300, 'x') + "\r\nAdded=1\r\n");
    EXPECT_EQ(readAll(m_file), expected);

    writeAll(m_file, m_content);
    // Unlike WriteValue, WriteValues reports a read-only file: it returns false, gives a non-empty
    // reason and leaves the bytes unchanged.
    ASSERT_TRUE(QFile::setPermissions(m_file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    error = {};
    EXPECT_FALSE(modRegistry::WriteValues(m_file, {{"General", "RomDir", "new"}}, &error));
    EXPECT_FALSE(englishReason(error).isEmpty());
    EXPECT_EQ(readAll(m_file), m_content);

    // Every location without a store fails with a reason, and neither the missing file nor
    // anything inside the folder is created.
    QDir(m_dir.path()).mkdir("folder.ini");
    for (const QString &location : {m_dir.filePath("missing.ini"), m_dir.filePath("folder.ini"), QString(),
                                    QStringLiteral("HKPD")}) {
        SCOPED_TRACE(location.toStdString());
        error = {};
        EXPECT_FALSE(modRegistry::WriteValues(location, {{"General", "Key", "v"}}, &error));
        EXPECT_FALSE(englishReason(error).isEmpty());
    }
    EXPECT_FALSE(QFile::exists(m_dir.filePath("missing.ini")));
    EXPECT_TRUE(QDir(m_dir.filePath("folder.ini")).isEmpty());
}

class modRegistryRegistryTest : public ::testing::Test
{
protected:
    RegistryFolder m_registry;
};

// Each case uses its description as the value name, so cases never read each other's values.
TEST_F(modRegistryRegistryTest, WriteThenReadStatusAndValue)
{
    const struct
    {
        const char *what;
        const char *location;
        const char *writeType;
        QVariant written;
        std::int32_t writeStatus;
        const char *readType;
        QVariant defaultValue;
        std::int32_t readStatus;
        QVariant expected;
    } cases[] = {
        {"text", "HKCU", "S", QStringLiteral(u"C:\\jogos\\Opções"), 0, "S", "d", 0, QStringLiteral(u"C:\\jogos\\Opções")},
        {"lower-case root and type", "hkcu", "s", "x", 0, "s", "d", 0, QString("x")},
        {"empty text", "HKLM", "S", "", 0, "S", "d", 0, QString("")},
        {"number as text", "HKU", "S", 5, 0, "S", "d", 0, QString("5")},
        {"Boolean true", "HKCU", "B", true, 0, "B", false, 0, true},
        {"Boolean false", "HKCU", "B", false, 0, "B", true, 0, false},
        {"Boolean spelled", "HKCU", "B", "tRUE", 0, "B", false, 0, true},
        {"Boolean spelled false", "HKCU", "B", " False ", 0, "B", true, 0, false},
        {"Boolean from text number", "HKCU", "B", "-1", 0, "B", false, 0, true},
        {"Boolean from zero", "HKCU", "B", 0, 0, "B", true, 0, false},
        {"Boolean from number", "HKCU", "B", 2, 0, "B", false, 0, true},
        {"Boolean not convertible", "HKCU", "B", "yes", 0, "B", "d", 2, "d"},
        {"number", "HKCC", "D", 1234, 0, "D", 0, 0, 1234},
        {"smallest number", "HKCU", "D", -32768, 0, "D", 0, 0, -32768},
        {"largest number as text", "HKCU", "D", "32767", 0, "D", 0, 0, 32767},
        {"number beyond 16 bits", "HKCU", "D", 32768, 0, "D", 7, 2, 7},
        {"text number beyond 16 bits", "HKCU", "D", "-40000", 0, "D", 7, 2, 7},
        {"number not convertible", "HKCU", "D", "12abc", 0, "D", 7, 2, 7},
        {"text read as number", "HKCU", "S", "hello", 0, "D", 7, 234, 7},
        {"number read as Boolean", "HKCU", "D", 5, 0, "B", "d", 234, "d"},
        {"other type stores nothing", "HKCU", "X", "x", 0, "S", "d", 2, "d"},
        {"other type reads nothing", "HKCU", "S", "x", 0, "X", "d", 0, "d"},
    };
    // Write status is 0 even when nothing usable is stored: "yes" as Boolean, 32768 as a number
    // and type X all read back status 2 with the default. Booleans accept true or false in any
    // case with spaces, and numbers, where nonzero is true. Numbers must fit in -32768 to 32767.
    // Reading stored text as a number, or a number as Boolean, gives 234, and reading with type X
    // gives 0 and the default.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString section = QStringLiteral("Software\\Kelpa");
        EXPECT_EQ(modRegistry::WriteValue(c.location, section, c.what, c.writeType, c.written), c.writeStatus);
        QVariant value;
        EXPECT_EQ(modRegistry::ReadValue(c.location, section, c.what, c.readType, c.defaultValue, value),
                  c.readStatus);
        expectSame(value, c.expected);
    }
}

// A missing subkey and a missing value in an existing subkey both give status 2, and the default
// comes back in its own kind.
TEST_F(modRegistryRegistryTest, MissingSubKeyOrValueGivesNotFoundAndTheDefault)
{
    QVariant value;
    EXPECT_EQ(modRegistry::ReadValue("HKCU", "Software\\Missing", "Key", "S", "d", value), 2);
    expectSame(value, QVariant("d"));
    ASSERT_EQ(modRegistry::WriteValue("HKCU", "Software\\Kelpa", "Other", "S", "x"), 0);
    EXPECT_EQ(modRegistry::ReadValue("HKCU", "Software\\Kelpa", "Key", "D", 3, value), 2);
    expectSame(value, QVariant(3));
}

// A lower-case root works for batch saves too; each value, true and 5 included, reads back as
// text, and the nested subkey is created.
TEST_F(modRegistryRegistryTest, WriteValuesStoresEachValueAsText)
{
    SaveFailure error{.other = "untouched"};
    EXPECT_TRUE(modRegistry::WriteValues("hkcu",
                                         {{"Software\\Kelpa", "RomDir", QStringLiteral(u"C:\\jogos\\Opções")},
                                          {"Software\\Kelpa", "Fullscreen", true},
                                          {"Software\\Kelpa\\Video", "Mode", 5}},
                                         &error));
    EXPECT_EQ(englishReason(error), "untouched");
    const struct
    {
        const char *section;
        const char *key;
        QString expected;
    } stored[] = {
        {"Software\\Kelpa", "RomDir", QStringLiteral(u"C:\\jogos\\Opções")},
        {"Software\\Kelpa", "Fullscreen", "True"},
        {"Software\\Kelpa\\Video", "Mode", "5"},
    };
    for (const auto &c : stored) {
        SCOPED_TRACE(c.key);
        QVariant value;
        EXPECT_EQ(modRegistry::ReadValue("HKCU", c.section, c.key, "S", "d", value), 0);
        expectSame(value, c.expected);
    }
}

TEST_F(modRegistryRegistryTest, WriteValuesSaysWhenTheStoreCannotBeCreated)
{
    // A regular file is put where the registry folder variable points, so the store can't create
    // its keys there.
    const QString blocker = m_registry.path() + "/blocked";
    writeAll(blocker, "");
    qputenv("KELPA_REGISTRY_DIR", QFile::encodeName(blocker));
    SaveFailure error;
    EXPECT_FALSE(modRegistry::WriteValues("HKCU", {{"Software\\Kelpa", "A", "1"}, {"Software\\Kelpa", "B", "2"}},
                                          &error));
    // The batch fails with a reason that contains "access denied".
    EXPECT_TRUE(englishReason(error).contains("access denied")) << englishReason(error).toStdString();
}

TEST_F(modRegistryRegistryTest, StoreThatCannotBeCreatedReportsTheError)
{
    // A file where the store's folder should be makes every key creation fail.
    const QString blocker = m_registry.path() + "/blocked";
    writeAll(blocker, "");
    qputenv("KELPA_REGISTRY_DIR", QFile::encodeName(blocker));
    // A single write reports AccessDenied, and a read reports FileNotFound and returns the
    // default.
    EXPECT_EQ(modRegistry::WriteValue("HKCU", "Software\\Kelpa", "Key", "S", "x"), Registry::AccessDenied);
    QVariant value;
    EXPECT_EQ(modRegistry::ReadValue("HKCU", "Software\\Kelpa", "Key", "S", "d", value), Registry::FileNotFound);
    expectSame(value, QVariant("d"));
}

} // namespace
