// Settings files no one should have but someone will: binary junk, empty, very large, or a
// folder in the file's place. The launcher starts, reads what the INI rules give, and its exit
// writes touch nothing but their own keys.

#include "settings/IniSettings.h"
#include "support/TestBytes.h"
#include "support/TestProgramFolder.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>

namespace {

// Binary junk with line breaks but no '[' (so no section hides in it).
QByteArray junk(qsizetype size, quint32 seed)
{
    // Lines in the junk break it up, so a reader meets many short junk lines rather than one long
    // one; the last two arguments name the bracket characters kept out of the output.
    return testbytes::noise(size, seed, '[', ']');
}

// The window's place as the exit writes it back: on the screen, above its smallest size.
const QByteArray kPlaceKeys = "WindowLeft=40\nWindowTop=30\nWindowWidth=600\nWindowHeight=400\n"
                              "WindowMaximised=0\nFavouritesOnly=0\n";

// The keys the exit writes, already present, between junk.
QByteArray generalBetween(const QByteArray &before, const QByteArray &language, const QByteArray &after)
{
    // The same builder makes both the file written and the file expected, so the two can only
    // differ in the Language value; kPlaceKeys ends in its own '\n', so `after` follows it
    // directly.
    return before + "\n[General]\nRomDir=/roms/a b\nDificultyP1=1\nDificultyP2=0\nLanguage=" + language
         + "\nLastGame=\n" + kPlaceKeys + after;
}

// One case: a label for SCOPED_TRACE and the raw bytes placed before and after the [General]
// section.
struct BadFile
{
    const char *what;
    QByteArray before;
    QByteArray after;
};

} // namespace

TEST(BadSettingsFile, JunkAroundTheKeysIsKeptByteForByteAtExit)
{
    // The NUL case passes an explicit length of 7 because the literal holds "\0", which would end
    // a length-less copy at the first byte; 5 << 20 is 5,242,880 bytes per side, and 1 << 19
    // newlines, each replaced by two bytes, give 1,048,576 bytes per side.
    const BadFile cases[] = {
        {"binary junk", junk(4096, 1), junk(4096, 2)},
        {"NUL bytes and lone CRs", QByteArray(64, '\0') + "\r\r\r=\r", QByteArray("\0=\0\r\n\xFF\xFE", 7)},
        {"10 MB", junk(5 << 20, 3), junk(5 << 20, 4)},
        {"1 MB of lines without '='", QByteArray(1 << 19, '\n').replace("\n", "x\n"),
         QByteArray(1 << 19, '\n').replace("\n", "y\n")},
    };
    for (const BadFile &c : cases) {
        SCOPED_TRACE(c.what);
        TestProgramFolder folder;
        // "Old" is written as the language, but the expected file uses whatever the selector shows
        // after loading, read back below.
        folder.writeSettings(generalBetween(c.before, "Old", c.after));

        QString language;
        {
            // The window lives only in this block, so it is destroyed before the file is read
            // back.
            auto w = folder.openMainWindow();
            EXPECT_EQ(w->ini.iniRomDir, QStringLiteral("/roms/a b"));
            EXPECT_EQ(w->ini.iniDificultyP1, QStringLiteral("1"));
            // DificultyP1=1 must reach the combo box as index 1, not just the stored string.
            EXPECT_EQ(child<QComboBox>(w.get(), "cboDificultyP1")->currentIndex(), 1);
            language = child<QComboBox>(w.get(), "cboLang")->currentData().toString();
            w->show();
            w->close();
        }
        // Only the language value may differ: the difficulties are written back as they were.
        EXPECT_TRUE(folder.readSettings() == generalBetween(c.before, language.toUtf8(), c.after));
    }
}

TEST(BadSettingsFile, EmptyFileGetsJustTheExitKeys)
{
    TestProgramFolder folder;
    folder.writeSettings({});
    QString language;
    QRect place;
    {
        auto w = folder.openMainWindow();
        // Every key but Language must hold its default; Language is taken from the selector
        // instead, because the window picks one even when the file names none.
        for (const SettingKey &k : SettingKeys) {
            if (k.field != &IniSettings::iniLanguage)
                EXPECT_EQ(w->ini.*k.field, QLatin1String(k.defaultValue)) << k.key;
        }
        language = child<QComboBox>(w.get(), "cboLang")->currentData().toString();
        w->show();
        // Read while shown and before closing, since the exit writes this geometry and an empty
        // file gives no place to predict it from.
        place = w->normalGeometry();
        w->close();
    }
    const QByteArray placeKeys = QStringLiteral("WindowLeft=%1\nWindowTop=%2\nWindowWidth=%3\nWindowHeight=%4\n")
                                     .arg(place.left()).arg(place.top()).arg(place.width()).arg(place.height())
                                     .toUtf8();
    // With an empty file the exit writes no RomDir line, only the keys listed here.
    EXPECT_EQ(folder.readSettings(), "[General]\nDificultyP1=0\nDificultyP2=0\nLanguage=" + language.toUtf8()
                                         + "\nLastGame=\n" + placeKeys + "WindowMaximised=0\nFavouritesOnly=0\n");
}

TEST(BadSettingsFile, FolderInThePlaceOfTheFileIsNoStoreAndStaysAFolder)
{
    TestProgramFolder folder;
    // A folder named like the settings file takes its place, holding one file whose name looks
    // like a section header.
    folder.write(QStringLiteral("kelpa2600.ini/[General]"), "RomDir=/x\n");
    {
        auto w = folder.openMainWindow();
        // Defaults everywhere show that RomDir=/x inside the folder was not read as a setting.
        for (const SettingKey &k : SettingKeys) {
            if (k.field != &IniSettings::iniLanguage)
                EXPECT_EQ(w->ini.*k.field, QLatin1String(k.defaultValue)) << k.key;
        }
        w->show();
        w->close();
    }
    EXPECT_TRUE(QFileInfo(folder.settingsFile()).isDir());
    // Hidden entries are listed too, so the exit must add nothing at all inside the folder.
    EXPECT_EQ(QDir(folder.settingsFile()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("[General]")});
    EXPECT_EQ(folder.read(QStringLiteral("kelpa2600.ini/[General]")), "RomDir=/x\n");
}


TEST(BadSettingsFile, Utf16FileStaysUtf16WithOnlyTheChangedDifficulty)
{
    // CRLF line ends, a comment line, non-ASCII text and a second [Video] section all have to
    // survive the exit write unchanged.
    const QString before = QStringLiteral(
        u"; Configura\u00E7\u00F5es\r\n[General]\r\nRomDir=/roms/Jogos a\u00E7\u00E3o\r\nDificultyP1=1\r\n"
        u"DificultyP2=0\r\nLanguage=Portugues\r\nLastGame=\r\nWindowLeft=40\r\nWindowTop=30\r\nWindowWidth=600\r\n"
        u"WindowHeight=400\r\nWindowMaximised=0\r\nFavouritesOnly=0\r\n\r\n[Video]\r\nMode=3\r\nFullScreen=1\r\n");
    QString after = before;
    // The only change the exit may write, caused by moving the combo box to index 0 below.
    after.replace(QStringLiteral("DificultyP1=1"), QStringLiteral("DificultyP1=0"));
    const struct
    {
        const char *what;
        bool bigEndian;
        // Appended after the UTF-16 text, this single byte leaves an odd byte count, which must be
        // read past and written back as it was.
        QByteArray oddByte;
    } cases[] = {
        {"little-endian", false, {}},
        {"big-endian", true, {}},
        {"little-endian, odd last byte", false, "\x1A"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TestProgramFolder folder;
        folder.writeSettings(testbytes::utf16(before, c.bigEndian) + c.oddByte);
        {
            auto w = folder.openMainWindow();
            EXPECT_EQ(w->ini.iniRomDir, QStringLiteral(u"/roms/Jogos a\u00E7\u00E3o"));
            EXPECT_EQ(w->ini.iniMode, QStringLiteral("3"));
            EXPECT_EQ(child<QComboBox>(w.get(), "cboLang")->currentData().toString(), QStringLiteral("Portugues"));
            auto *difficulty = child<QComboBox>(w.get(), "cboDificultyP1");
            // Index 1 confirms the UTF-16 value was parsed before it is changed.
            EXPECT_EQ(difficulty->currentIndex(), 1);
            difficulty->setCurrentIndex(0);
            w->show();
            w->close();
        }
        // Byte order, line ends and the trailing odd byte must all come back, with only the
        // difficulty digit differing.
        EXPECT_TRUE(folder.readSettings() == testbytes::utf16(after, c.bigEndian) + c.oddByte);
    }
}
