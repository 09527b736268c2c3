// Launches with the real unzip library, the real 7-Zip and a stand-in z26 that records its
// arguments.

#include "launcher/LaunchRig.h"

#include <QComboBox>


using namespace launchtest;

namespace {

// Two ROMs, so that a test can tell which file was started when both are offered.
const QByteArray kRom = romBytes(4096, 1);
const QByteArray kOtherRom = romBytes(4096, 2);


} // namespace

TEST(GameLaunch, EachDifficultySelectorReachesItsOwnSwitch)
{
    // Index 1 in a difficulty box adds that player's switch, "-0" for P1 and "-1" for P2, after
    // the ROM and before the rig's fixed options; index 0 adds nothing.
    const struct
    {
        int p1, p2;
        QStringList difficulties;
    } cases[] = {
        {0, 0, {}},
        {1, 0, {"-0"}},
        {0, 1, {"-1"}},
        {1, 1, {"-0", "-1"}},
    };
    for (const auto &c : cases) {
        // Names the case in any failure message.
        SCOPED_TRACE(testing::Message() << "P1 " << c.p1 << ", P2 " << c.p2);
        LaunchRig rig;
        rig.writeRom(QStringLiteral("Game.bin"), kRom);
        auto w = rig.open();
        // Found by object name and set before play, since the launch reads the boxes at that
        // moment.
        child<QComboBox>(w.get(), "cboDificultyP1")->setCurrentIndex(c.p1);
        child<QComboBox>(w.get(), "cboDificultyP2")->setCurrentIndex(c.p2);
        LaunchRig::play(*w, QStringLiteral("Game.bin"));
        EXPECT_EQ(rig.waitForLaunch(),
                  QStringList{rig.romDir() + QStringLiteral("/Game.bin")} + c.difficulties + kRigOptions);
    }
}

TEST(GameLaunch, PlainEntriesStartTheRomFolderFileAsItStands)
{
    // Only the last ending decides, so "MyGame.zip.a26" is a plain ROM: each entry starts from the
    // ROM folder as it stands, with no extraction folder made and nothing said.
    for (const char *entry : {"MyGame.bin", "MyGame.a26", "MyGame.BIN", "MyGame.zip.a26"}) {
        SCOPED_TRACE(entry);
        LaunchRig rig;
        rig.writeRom(QLatin1String(entry), kRom);
        auto w = rig.open();
        LaunchRig::play(*w, QLatin1String(entry));
        EXPECT_EQ(rig.waitForLaunch(),
                  rigArguments(rig.romDir() + QLatin1Char('/') + QLatin1String(entry)));
        EXPECT_FALSE(QFileInfo::exists(rig.extractionFolder()));
        EXPECT_TRUE(rig.program.prompts.calls().isEmpty());
    }
}

TEST(GameLaunch, ArchiveEndingsInAnyCaseAreUnpacked)
{
    // DOS-era sets are full of upper-case names; z26 itself never reads archives.
    LaunchRig rig;
    // Upper- and mixed-case endings are all unpacked; one window serves the three launches in
    // turn.
    rig.makeZip(QStringLiteral("GAME.ZIP"), {{"GAME.BIN", kRom}});
    rig.makeZip(QStringLiteral("x.Zip"), {{"x.a26", kRom}});
    rig.make7z(QStringLiteral("y.7Z"), {{"y.bin", kRom}});
    auto w = rig.open();
    const struct { const char *entry; const char *started; } cases[] = {
        {"GAME.ZIP", "GAME.BIN"}, {"x.Zip", "x.a26"}, {"y.7Z", "y.bin"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        LaunchRig::play(*w, QLatin1String(c.entry));
        EXPECT_EQ(rig.waitForLaunch(),
                  rigArguments(rig.extractionFolder() + QLatin1Char('/') + QLatin1String(c.started)));
    }
    EXPECT_TRUE(rig.program.prompts.calls().isEmpty());
}

TEST(GameLaunch, TheKeyboardPicksAndStartsAGame)
{
    const struct
    {
        const char *what;
        QStringList games;
        QList<Qt::Key> keys; // pressed in the list right after start, then Enter
        const char *started; // nullptr: nothing starts, the list asks for a pick
    } cases[] = {
        {"Home on one game", {"Only.bin"}, {Qt::Key_Home}, "Only.bin"},
        {"Up on one game", {"Only.bin"}, {Qt::Key_Up}, "Only.bin"},
        {"End on three games", {"A.bin", "B.bin", "C.bin"}, {Qt::Key_End}, "C.bin"},
        {"End, then Home", {"A.bin", "B.bin", "C.bin"}, {Qt::Key_End, Qt::Key_Home}, "A.bin"},
        {"Page Down", {"A.bin", "B.bin", "C.bin"}, {Qt::Key_PageDown}, "C.bin"},
        {"Down from the first row", {"A.bin", "B.bin", "C.bin"}, {Qt::Key_Down}, "B.bin"},
        {"Enter alone", {"A.bin", "B.bin"}, {}, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LaunchRig rig;
        for (const QString &game : c.games)
            rig.writeRom(game, kRom);
        auto w = rig.open();
        auto *list = child<QListWidget>(w.get(), "lstGames");
        // Nothing is selected at start, so Enter with no key pressed asks for a pick instead of
        // starting the first row.
        EXPECT_TRUE(list->selectedItems().isEmpty()); // nothing is picked for the user
        // Home, Up, End, Page Down and Down move the current row; the Enter that follows starts
        // it.
        for (Qt::Key key : c.keys)
            QTest::keyClick(list, key);
        QTest::keyClick(list, Qt::Key_Return);
        // With no pick there is exactly the one prompt, and z26 stays unstarted for 300 ms.
        if (!c.started) {
            ASSERT_EQ(rig.program.prompts.calls().size(), 1);
            EXPECT_EQ(rig.program.prompts.calls().first().text,
                      QStringLiteral("Please select a game in the list first."));
            EXPECT_FALSE(rig.launchedWithin(300));
            continue;
        }
        EXPECT_EQ(rig.waitForLaunch(),
                  rigArguments(rig.romDir() + QLatin1Char('/') + QLatin1String(c.started)));
        EXPECT_TRUE(rig.program.prompts.calls().isEmpty());
    }
}

TEST(GameLaunch, DoubleClickOnAnEmptyListStartsTheRomFolderItself)
{
    LaunchRig rig;
    auto w = rig.open();
    auto *list = child<QListWidget>(w.get(), "lstGames");
    ASSERT_EQ(list->count(), 0);
    // With no rows, the launch hands z26 the ROM folder path ending in '/' as its entry.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton);
    EXPECT_EQ(rig.waitForLaunch(), rigArguments(rig.romDir() + QLatin1Char('/')));
    EXPECT_TRUE(rig.program.prompts.calls().isEmpty());
}

TEST(GameLaunch, DoubleClickOnAnEntryStartsIt)
{
    LaunchRig rig;
    rig.writeRom(QStringLiteral("A.bin"), kRom);
    rig.writeRom(QStringLiteral("B.a26"), kRom);
    auto w = rig.open();
    auto *list = child<QListWidget>(w.get(), "lstGames");
    // The second row's rectangle, so that both clicks land on B.a26.
    const QRect second = list->visualItemRect(list->item(1));
    // The single click selects the row before the double-click starts it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(rig.waitForLaunch(), rigArguments(rig.romDir() + QStringLiteral("/B.a26")));
}

TEST(GameLaunch, ZipStartsTheRomItHolds)
{
    // Choice rules: .a26 wins over .bin, a top-level ROM wins over a nested one whatever its
    // ending, and the zip way keeps the archive's folders below the extraction folder.
    const struct
    {
        const char *what;
        Entries entries;
        const char *started; // below the extraction folder
    } cases[] = {
        {"one ROM", {{"MyGame.bin", kRom}}, "MyGame.bin"},
        {".a26 wins over .bin", {{"x.bin", kOtherRom}, {"y.a26", kRom}}, "y.a26"},
        {"ROM in a folder", {{"readme.txt", "hi"}, {"games/deep/Game.bin", kRom}}, "games/deep/Game.bin"},
        {"top level first", {{"sub/Other.a26", kOtherRom}, {"Top.bin", kRom}}, "Top.bin"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LaunchRig rig;
        rig.makeZip(QStringLiteral("MyGame.zip"), c.entries);
        // The launch without its window, driven by requests directly.
        auto launch = rig.openLaunch();
        launch->start(rig.request(QStringLiteral("MyGame.zip")));
        const QString rom = rig.extractionFolder() + QLatin1Char('/') + QLatin1String(c.started);
        EXPECT_EQ(rig.waitForLaunch(), rigArguments(rom));
        EXPECT_TRUE(rig.program.prompts.calls().isEmpty());
        // The unpacked files stay while the emulator uses them.
        EXPECT_EQ(readFile(rom), kRom);
        // The launch is no longer busy once z26 has started.
        EXPECT_FALSE(launch->isBusy());
    }
}

TEST(GameLaunch, ALaunchNeverStartsAnEarlierLaunchsRom)
{
    LaunchRig rig;
    rig.makeZip(QStringLiteral("A.zip"), {{"a.a26", kOtherRom}});
    rig.makeZip(QStringLiteral("B.zip"), {{"b.bin", kRom}});
    rig.makeZip(QStringLiteral("C.zip"), {{"notes.txt", "no ROM here"}});
    rig.make7z(QStringLiteral("D.7z"), {{"notes.txt", "no ROM here either"}});
    auto launch = rig.openLaunch();

    // A.zip unpacks a.a26 into the extraction folder.
    launch->start(rig.request(QStringLiteral("A.zip")));
    EXPECT_EQ(rig.waitForLaunch().value(0), rig.extractionFolder() + QStringLiteral("/a.a26"));
    // a.a26 would win over b.bin if it were still there.
    launch->start(rig.request(QStringLiteral("B.zip")));
    EXPECT_EQ(rig.waitForLaunch().value(0), rig.extractionFolder() + QStringLiteral("/b.bin"));
    // Each archive launch empties the extraction folder first, so the earlier ROM is gone.
    EXPECT_FALSE(QFileInfo::exists(rig.extractionFolder() + QStringLiteral("/a.a26")));

    for (const char *entry : {"C.zip", "D.7z"}) {
        SCOPED_TRACE(entry);
        // Clears earlier prompts, so the first one seen is this entry's.
        rig.program.prompts.clearCalls();
        launch->start(rig.request(QLatin1String(entry)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.program.prompts.calls().isEmpty(); }, 10000));
        const PromptCall call = rig.program.prompts.calls().first();
        EXPECT_EQ(call.text, QStringLiteral("No ROM (.bin or .a26 file) was found in %1.")
                                 .arg(rig.romDir() + QLatin1Char('/') + QLatin1String(entry)));
        EXPECT_EQ(call.icon, PromptIcon::Critical);
        EXPECT_FALSE(rig.launchedWithin(300));
        // A failed search leaves no extracted ROM name behind.
        EXPECT_TRUE(launch->extractedRomName().isEmpty());
    }
}

TEST(GameLaunch, SevenZipArchiveStartsItsRomOnce7ZipHasEnded)
{
    LaunchRig rig;
    rig.make7z(QStringLiteral("MyGame.7z"), {{"MyGame.bin", kRom}, {"notes.txt", "hello"}});
    auto launch = rig.openLaunch();
    launch->start(rig.request(QStringLiteral("MyGame.7z")));
    // 7-Zip runs on its own; the event loop goes on meanwhile.
    EXPECT_TRUE(launch->isBusy());
    EXPECT_FALSE(QFileInfo::exists(rig.argumentsFile()));

    const QString rom = rig.extractionFolder() + QStringLiteral("/MyGame.bin");
    // Once 7-Zip has ended, z26 gets the unpacked ROM, whose content matches the packed one.
    EXPECT_EQ(rig.waitForLaunch(), rigArguments(rom));
    EXPECT_EQ(readFile(rom), kRom);
    EXPECT_FALSE(launch->isBusy());
    EXPECT_TRUE(rig.program.prompts.calls().isEmpty());
}

TEST(GameLaunch, SevenZipArchiveWithItsRomInAFolderStillStarts)
{
    LaunchRig rig;
    rig.make7z(QStringLiteral("Nested.7z"), {{"games/Nested.a26", kRom}});
    auto launch = rig.openLaunch();
    launch->start(rig.request(QStringLiteral("Nested.7z")));
    // 7-Zip's "e" drops the archive's folders, so the ROM lands at the top level.
    const QString rom = rig.extractionFolder() + QStringLiteral("/Nested.a26");
    EXPECT_EQ(rig.waitForLaunch(), rigArguments(rom));
    EXPECT_TRUE(rig.program.prompts.calls().isEmpty());
}

TEST(GameLaunch, PlayWhile7ZipIsStillUnpackingIsIgnored)
{
    LaunchRig rig;
    rig.make7z(QStringLiteral("MyGame.7z"), {{"MyGame.bin", kRom}});
    rig.writeRom(QStringLiteral("Other.bin"), kOtherRom);
    auto launch = rig.openLaunch();
    launch->start(rig.request(QStringLiteral("MyGame.7z")));
    // Requested while 7-Zip still runs, so it is dropped: only MyGame.bin reaches z26, and no
    // second launch follows within 300 ms.
    launch->start(rig.request(QStringLiteral("Other.bin")));
    EXPECT_EQ(rig.waitForLaunch().value(0), rig.extractionFolder() + QStringLiteral("/MyGame.bin"));
    EXPECT_FALSE(rig.launchedWithin(300));
}

TEST(GameLaunch, Broken7zGivesThe7ZipMessageAndNoEmulator)
{
    LaunchRig rig;
    // A file with the 7z ending but no archive inside.
    rig.writeRom(QStringLiteral("Broken.7z"), "this is not a 7z archive");
    auto launch = rig.openLaunch();
    launch->start(rig.request(QStringLiteral("Broken.7z")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.program.prompts.calls().isEmpty(); }, 10000));
    ASSERT_EQ(rig.program.prompts.calls().size(), 1);
    const PromptCall call = rig.program.prompts.calls().first();
    // The message opens with the archive's full path and 7-Zip's exit code 2; the text after that
    // is not checked here.
    EXPECT_TRUE(call.text.startsWith(QStringLiteral("7-Zip could not unpack %1 (exit code 2).\n\n")
                                         .arg(rig.romDir() + QStringLiteral("/Broken.7z"))))
        << call.text.toStdString();
    EXPECT_EQ(call.icon, PromptIcon::Critical);
    EXPECT_EQ(call.title, QStringLiteral("Kelpa 2600"));
    // The failure ends the launch and starts nothing.
    EXPECT_FALSE(launch->isBusy());
    EXPECT_FALSE(rig.launchedWithin(300));
}

TEST(GameLaunch, EmulatorFolderWithASpace)
{
    LaunchRig rig(QStringLiteral("my emulators/z26 4.07"));
    rig.writeRom(QStringLiteral("MyGame.bin"), kRom);
    rig.makeZip(QStringLiteral("Zipped.zip"), {{"Zipped.a26", kRom}});
    auto launch = rig.openLaunch();
    // Plain and zip launches still reach z26 when the emulator's folder path holds spaces.
    launch->start(rig.request(QStringLiteral("MyGame.bin")));
    EXPECT_EQ(rig.waitForLaunch().value(0), rig.romDir() + QStringLiteral("/MyGame.bin"));
    launch->start(rig.request(QStringLiteral("Zipped.zip")));
    EXPECT_EQ(rig.waitForLaunch().value(0), rig.extractionFolder() + QStringLiteral("/Zipped.a26"));
}

TEST(GameLaunch, HostileNamesAreOneArgumentAndRunNothing)
{
    // Quotes, $( ), backticks and a semicolon: if any name passed through a shell, touch would
    // create x, y or z.
    const QString hostile = QStringLiteral("a\"b $(touch x) `touch y`; touch z");
    LaunchRig rig;
    rig.writeRom(hostile + QStringLiteral(".bin"), kRom);
    rig.makeZip(hostile + QStringLiteral(".zip"), {{hostile + QStringLiteral(".a26"), kRom}});
    rig.make7z(hostile + QStringLiteral(".7z"), {{hostile + QStringLiteral(" 2.bin"), kRom}});
    auto launch = rig.openLaunch();

    const struct { const char *entry; QString started; } launches[] = {
        {".bin", rig.romDir() + QLatin1Char('/') + hostile + QStringLiteral(".bin")},
        {".zip", rig.extractionFolder() + QLatin1Char('/') + hostile + QStringLiteral(".a26")},
        {".7z", rig.extractionFolder() + QLatin1Char('/') + hostile + QStringLiteral(" 2.bin")},
    };
    for (const auto &l : launches) {
        SCOPED_TRACE(l.entry);
        launch->start(rig.request(hostile + QLatin1String(l.entry)));
        // Each name arrives as one whole argument, exactly as written.
        EXPECT_EQ(rig.waitForLaunch(), rigArguments(l.started));
    }

    EXPECT_TRUE(rig.program.prompts.calls().isEmpty());
    // None of the files the names would make exists in the working folder, the ROM folder, z26's
    // folder or the program's folder.
    for (const QString &folder : {QDir::currentPath(), rig.romDir(), rig.z26Dir(), rig.program.path()})
        for (const char *made : {"x", "y", "z"})
            EXPECT_FALSE(QFileInfo::exists(folder + QLatin1Char('/') + QLatin1String(made)))
                << folder.toStdString() << made;
}

TEST(GameLaunch, ExtractionFolderStaysAfterALaunchAndIsGoneAtExit)
{
    LaunchRig rig;
    rig.makeZip(QStringLiteral("MyGame.zip"), {{"MyGame.bin", kRom}});
    auto w = rig.open();
    LaunchRig::play(*w, QStringLiteral("MyGame.zip"));
    ASSERT_FALSE(rig.waitForLaunch().isEmpty());
    // The unpacked ROM stays while the window is open and the game may still be reading it.
    EXPECT_TRUE(QFileInfo::exists(rig.extractionFolder() + QStringLiteral("/MyGame.bin")));
    w->close();
    // Closing the window removes the extraction folder.
    EXPECT_FALSE(QFileInfo::exists(rig.extractionFolder()));
}

TEST(GameLaunch, ExtractionFolderThatIsALinkIsReplacedNotFollowed)
{
    LaunchRig rig;
    rig.makeZip(QStringLiteral("MyGame.zip"), {{"MyGame.bin", kRom}});
    QTemporaryDir elsewhere;
    writeFile(elsewhere.filePath(QStringLiteral("keep.a26")), kOtherRom);
    // The extraction folder's path is made a link to another folder before the launch.
    ASSERT_TRUE(QFile::link(elsewhere.path(), rig.extractionFolder()));
    auto launch = rig.openLaunch();
    launch->start(rig.request(QStringLiteral("MyGame.zip")));
    EXPECT_EQ(rig.waitForLaunch().value(0), rig.extractionFolder() + QStringLiteral("/MyGame.bin"));
    // The launch replaced the link with a real folder and unpacked into that, so the other
    // folder's file is untouched.
    EXPECT_FALSE(QFileInfo(rig.extractionFolder()).isSymLink());
    EXPECT_EQ(readFile(elsewhere.filePath(QStringLiteral("keep.a26"))), kOtherRom);
}

TEST(GameLaunch, SampleRomsEachStart)
{
    // KELPA_PROGRAM_DIR comes from the build; the test is skipped when no samples were made.
    const QString samples = QStringLiteral(KELPA_PROGRAM_DIR "/roms");
    if (!QFileInfo::exists(samples))
        GTEST_SKIP() << "no sample ROMs were built";
    // Plain samples start from roms/ as they stand, archives from _tmp, the extraction folder.
    const struct { const char *entry; const char *started; } cases[] = {
        {"Bars.bin", "roms/Bars.bin"},
        {"Rainbow.a26", "roms/Rainbow.a26"},
        {"Rainbow.zip", "_tmp/Rainbow.bin"},
        {"Bars.7z", "_tmp/Bars.bin"},
    };
    LaunchRig rig;
    // Points the rig's ROM folder at the built samples.
    rig.setRomDir(samples);
    auto w = rig.open();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        LaunchRig::play(*w, QLatin1String(c.entry));
        const QStringList arguments = rig.waitForLaunch();
        ASSERT_FALSE(arguments.isEmpty());
        EXPECT_TRUE(arguments.first().endsWith(QLatin1Char('/') + QLatin1String(c.started)))
            << arguments.first().toStdString();
        // A 2600 cartridge image: 2 or 4 KB.
        const qint64 size = QFileInfo(arguments.first()).size();
        EXPECT_TRUE(size == 2048 || size == 4096) << size;
    }
    EXPECT_TRUE(rig.program.prompts.calls().isEmpty());
}

TEST(GameLaunch, SaysWhichEntryStartedTheEmulatorAndNothingWhenALaunchFails)
{
    LaunchRig rig;
    rig.writeRom(QStringLiteral("Plain.bin"), kRom);
    rig.makeZip(QStringLiteral("Zipped.zip"), {{"Zipped.a26", kRom}});
    rig.make7z(QStringLiteral("Packed.7z"), {{"Packed.bin", kRom}});
    rig.makeZip(QStringLiteral("Empty.zip"), {{"notes.txt", "no ROM here"}});
    auto launch = rig.openLaunch();
    QStringList started;
    // Records the entry each emulatorStarted signal carries.
    QObject::connect(launch.get(), &GameLaunch::emulatorStarted,
                     [&](const QString &entry) { started << entry; });

    for (const char *entry : {"Plain.bin", "Zipped.zip", "Packed.7z"}) {
        SCOPED_TRACE(entry);
        launch->start(rig.request(QLatin1String(entry)));
        ASSERT_FALSE(rig.waitForLaunch().isEmpty());
        // One signal per launch, carrying the entry as listed, not the path of the unpacked ROM.
        EXPECT_EQ(started, QStringList{QLatin1String(entry)});
        started.clear();
    }

    launch->start(rig.request(QStringLiteral("Empty.zip")));
    // The zip unpacks on a worker: the failure comes when it has ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !launch->isBusy(); }, 10000));
    ASSERT_EQ(rig.program.prompts.calls().size(), 1);
    // A failed launch emits nothing, though its one message is shown.
    EXPECT_TRUE(started.isEmpty());
}

namespace {

// The messages logged while it lives.
class LoggedMessages
{
public:
    // Installs keep as Qt's message handler, keeps the handler it replaced and empties the shared
    // list; two instances alive at once would share and clear the same list.
    LoggedMessages() : m_previous(qInstallMessageHandler(&LoggedMessages::keep)) { s_lines.clear(); }
    // Puts the earlier handler back; messages caught meanwhile were not passed on to it.
    ~LoggedMessages() { qInstallMessageHandler(m_previous); }
    // All caught lines, joined with newlines.
    QString text() const { return s_lines.join(u'\n'); }

private:
    // A plain static function, as Qt's handler type requires, so lines go into a static list; the
    // type and context are dropped.
    static void keep(QtMsgType, const QMessageLogContext &, const QString &line) { s_lines << line; }
    // Static, so the handler, which gets no object, can reach it.
    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};

} // namespace

// The unzip warns of an entry it changed or left out and unpacks the rest: the game plays when
// its ROM came out, and the warning is logged; when no ROM came out it fails with its words.
TEST(GameLaunch, AZipThatUnzipsWithAWarningStillPlays)
{
    const struct
    {
        const char *what;
        QByteArray placeholder, entryName; // an entry renamed after zip made it
        bool link;                          // and a symbolic link beside it
        const char *started;                // below the extraction folder; none: the launch fails
        const char *logged;
    } cases[] = {
        {"\"../\" stripped", "xx_Game.bin", "../Game.bin", false, "Game.bin", "\"../\" path component(s)"},
        {"link left out", "Game.bin", "Game.bin", true, "Game.bin", "symbolic link not created"},
        {"only a link", {}, {}, true, nullptr, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LaunchRig rig;
        // The archive's full path, which the failure message quotes.
        const QString archive = rig.romDir() + QStringLiteral("/Warned.zip");
        QTemporaryDir links;
        if (c.link) {
            // With -y, zip stores the link itself rather than the file it points at; the unzip
            // then leaves it out with a warning.
            ASSERT_TRUE(QFile::link(QStringLiteral("/etc/passwd"), links.filePath(QStringLiteral("Link.bin"))));
            unziptest::runZip(links.path(), {QStringLiteral("-y"), archive, QStringLiteral("Link.bin")});
        }
        // The "only a link" case has no placeholder, so its archive holds the link alone.
        if (!c.placeholder.isEmpty()) {
            rig.makeZip(QStringLiteral("Warned.zip"), {{QString::fromLatin1(c.placeholder), kRom}});
            // Equal names mean no rename; the "../" case writes "../Game.bin" into the archive
            // after zip made it as "xx_Game.bin".
            if (c.entryName != c.placeholder)
                unziptest::renameEntries(archive, c.placeholder, c.entryName);
        }
        // Installed before the launch, so the unzip's warnings are caught.
        LoggedMessages log;
        auto launch = rig.openLaunch();
        launch->start(rig.request(QStringLiteral("Warned.zip")));

        // With a ROM out, the game plays and nothing is shown; only the log carries the warning.
        if (c.started) {
            const QString rom = rig.extractionFolder() + QLatin1Char('/') + QLatin1String(c.started);
            EXPECT_EQ(rig.waitForLaunch(), rigArguments(rom));
            EXPECT_EQ(readFile(rom), kRom);
            EXPECT_TRUE(rig.program.prompts.calls().isEmpty());
            EXPECT_TRUE(log.text().contains(QLatin1String(c.logged))) << log.text().toStdString();
            continue;
        }
        // No ROM came out: the unzip's own failure, result code 1, is shown and z26 is not
        // started.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.program.prompts.calls().isEmpty(); }, 10000));
        EXPECT_TRUE(rig.program.prompts.calls().first().text.startsWith(
            QStringLiteral("%1 could not be unpacked (result code 1).").arg(archive)))
            << rig.program.prompts.calls().first().text.toStdString();
        EXPECT_FALSE(rig.launchedWithin(300));
    }
}
