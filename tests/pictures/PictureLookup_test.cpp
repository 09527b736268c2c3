// Which files the launcher takes for a game's picture: every folder and layout it looks in, the
// names it tries, case, the order of kinds, and the index of each folder kept up to date.

#include "pictures/PictureIndex.h"
#include "pictures/PictureLookup.h"
#include "pictures/PictureNames.h"
#include "platform/ProgramPlaces.h"
#include "support/ScopedEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// A machine of its own: $HOME and $XDG_CONFIG_HOME in a temporary folder, the launcher's
// snapshots and the user's chosen folder beside them.
struct PictureMachine
{
    // Every path of the machine lies below this folder.
    QTemporaryDir root;
    // Declared after root, so it is destroyed before the temporary folder is.
    ScopedEnvironment environment;

    // RetroArch's folder is then home/config/retroarch and ES-DE's is under home, matching the
    // relative paths the tests create.
    PictureMachine()
    {
        environment.set("HOME", QFile::encodeName(path("home")));
        environment.set("XDG_CONFIG_HOME", QFile::encodeName(path("home/config")));
    }

    QString path(const QString &relative) const { return root.filePath(relative); }

    // An empty file is enough here: the lookup never opens one.
    QString put(const QString &relative) const
    {
        const QString file = path(relative);
        // QFile does not create missing folders, so the parent chain is made first.
        QDir().mkpath(QFileInfo(file).path());
        QFile(file).open(QIODevice::WriteOnly);
        // The absolute path is returned so tests can compare it with a candidate's path.
        return file;
    }

    // Built afresh on every call, after the constructor has set HOME and XDG_CONFIG_HOME.
    QList<PictureFolder> folders() const
    {
        return pictureFolders(
            PictureSources::from(UserFolders::fromEnvironment(), path("snaps"), path("chosen")));
    }

    QList<PictureCandidate> candidates(const QString &entry, const QString &title,
                                       PictureKind first = PictureKind::BoxArt)
    {
        // Every call passes the same index, so repeated lookups in one test share what it has
        // read.
        return pictureCandidates(folders(), kindOrder(first), PictureNames::forGame(entry, title), index);
    }

    // One per machine, so each test starts with an empty index and can count its reads.
    PictureIndex index;
};

// Sets a folder's time an hour back, as a folder nobody touched lately has.
void ageFolder(const QString &folder)
{
    // Element 0 is the access time and element 1 the modification time; both are set to one hour
    // ago.
    struct timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 3600;
    times[1] = times[0];
    // Flags 0 make utimensat follow a symlink, which is harmless here because the test only passes
    // real folders.
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0), 0);
}

} // namespace

TEST(PictureLookup, EveryFolderAndLayoutIsLookedIn)
{
    struct Case
    {
        const char *file;
        PictureKind kind;
    };
    const Case cases[] = {
        {"snaps/River Raid.png", PictureKind::Snapshot},
        {"chosen/Named_Boxarts/River Raid.png", PictureKind::BoxArt},
        {"chosen/Named_Titles/River Raid.png", PictureKind::TitleScreen},
        {"chosen/Named_Snaps/River Raid.png", PictureKind::Snapshot},
        {"chosen/covers/River Raid.png", PictureKind::BoxArt},
        {"chosen/titlescreens/River Raid.png", PictureKind::TitleScreen},
        {"chosen/screenshots/River Raid.png", PictureKind::Snapshot},
        {"chosen/River Raid.png", PictureKind::Unsorted},
        {"home/config/retroarch/thumbnails/Atari - 2600/Named_Boxarts/River Raid.png", PictureKind::BoxArt},
        {"home/config/retroarch/thumbnails/Atari - 2600/Named_Titles/River Raid.png", PictureKind::TitleScreen},
        {"home/config/retroarch/thumbnails/Atari - 2600/Named_Snaps/River Raid.png", PictureKind::Snapshot},
        {"home/.var/app/org.libretro.RetroArch/config/retroarch/thumbnails/Atari - 2600/Named_Boxarts/River Raid.png",
         PictureKind::BoxArt},
        {"home/.var/app/org.libretro.RetroArch/config/retroarch/thumbnails/Atari - 2600/Named_Snaps/River Raid.png",
         PictureKind::Snapshot},
        {"home/ES-DE/downloaded_media/atari2600/covers/River Raid.png", PictureKind::BoxArt},
        {"home/ES-DE/downloaded_media/atari2600/titlescreens/River Raid.png", PictureKind::TitleScreen},
        {"home/ES-DE/downloaded_media/atari2600/screenshots/River Raid.png", PictureKind::Snapshot},
        {"home/.emulationstation/downloaded_media/atari2600/covers/River Raid.png", PictureKind::BoxArt},
        {"home/.emulationstation/downloaded_media/atari2600/screenshots/River Raid.png", PictureKind::Snapshot},
    };
    // A fresh machine for each case means exactly one folder holds a River Raid picture.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        PictureMachine machine;
        const QString file = machine.put(QLatin1String(c.file));
        // A picture of another game beside it is not taken.
        machine.put(QFileInfo(QLatin1String(c.file)).path() + QStringLiteral("/Pitfall!.png"));
        const QList<PictureCandidate> found = machine.candidates(QStringLiteral("riverrai.bin"),
                                                                 QStringLiteral("River Raid"));
        // The Pitfall! picture in the same folder must not raise the count above one.
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(found.first(), (PictureCandidate{file, c.kind}));
    }
}

TEST(PictureLookup, NameFormsAndCase)
{
    struct Case
    {
        const char *what;
        const char *entry;
        const char *title;
        const char *file; // in the chosen folder's box art
    };
    // Traced examples: "RIVERR02.BIN" with "River Raid (CCE)" is also tried as "River Raid"; in
    // "Spy Hunter: Part 1/2 & \"More\"?" each of : / & " ? becomes "_", while ! and ' are kept.
    const Case cases[] = {
        {"file name without its ending", "RIVERRAI.BIN", "River Raid", "RIVERRAI.png"},
        {"an archive's own name", "River Raid (1982).zip", "", "River Raid (1982).png"},
        {"a name with dots keeps all but its ending", "river.raid.v2.a26", "", "river.raid.v2.png"},
        {"the title", "RIVERRAI.BIN", "River Raid", "River Raid.png"},
        {"the title with its tags", "RIVERR02.BIN", "River Raid (CCE)", "River Raid (CCE).png"},
        {"the title cut before its tags", "RIVERR02.BIN", "River Raid (CCE)", "River Raid.png"},
        {"characters a file cannot hold", "SPYHUNT.BIN", "Spy Hunter: Part 1/2 & \"More\"?",
         "Spy Hunter_ Part 1_2 _ _More__.png"},
        {"cut title replaced", "X.BIN", "Q*bert's Qubes (PAL)", "Q_bert's Qubes.png"},
        {"a file name replaced", "Pitfall! <hack>.bin", "", "Pitfall! _hack_.png"},
        {"case of the name", "riverrai.bin", "River Raid", "RIVER RAID.png"},
        {"case of the ending", "riverrai.bin", "", "riverrai.PNG"},
        {"jpg", "riverrai.bin", "", "riverrai.jpg"},
        {"jpeg", "riverrai.bin", "", "riverrai.JPEG"},
        {"bmp", "riverrai.bin", "", "riverrai.bmp"},
        {"accents fold too", "ÉTÉ.BIN", "", "été.png"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PictureMachine machine;
        // fromUtf8 keeps accented names such as "été.png" intact.
        const QString file = machine.put(QStringLiteral("chosen/Named_Boxarts/") + QString::fromUtf8(c.file));
        const QList<PictureCandidate> found = machine.candidates(QString::fromUtf8(c.entry), QString::fromUtf8(c.title));
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(found.first().path, file);
    }
    // Names that only look alike are not taken.
    PictureMachine machine;
    // "River Raid II" is not an exact name match, "riverrai.bin" keeps its ending, and .gif is not
    // among the endings tried.
    machine.put(QStringLiteral("chosen/Named_Boxarts/River Raid II.png"));
    machine.put(QStringLiteral("chosen/Named_Boxarts/riverrai.bin.png"));
    machine.put(QStringLiteral("chosen/Named_Boxarts/riverrai.gif"));
    EXPECT_TRUE(machine.candidates(QStringLiteral("riverrai.bin"), QStringLiteral("River Raid")).isEmpty());
}

// A version's game is looked for by the game's title, then by its other versions' file names and
// titles, never again by the version's own names.
TEST(PictureLookup, AVersionsGameByItsTitleThenItsOtherVersions)
{
    // JAGD.ZIP adds nothing, because its name without the ending and its title are already among
    // the version's own names; the names come back folded to lower case.
    const QStringList own = PictureNames::forGame(QStringLiteral("JAGD.BIN"), QStringLiteral("River Raid - Jagdflieger (PAL)"));
    EXPECT_EQ(PictureNames::forItsGame(QStringLiteral("River Raid"),
                                       {{QStringLiteral("RIVERR02.BIN"), QStringLiteral("River Raid (CCE)")},
                                        {QStringLiteral("JAGD.ZIP"), QStringLiteral("River Raid - Jagdflieger (PAL)")}},
                                       own),
              (QStringList{"river raid", "riverr02", "river raid (cce)"}));
    // A parent is its own game: nothing more.
    EXPECT_TRUE(PictureNames::forItsGame(QStringLiteral("River Raid"), {},
                                         PictureNames::forGame(QStringLiteral("RIVERRAI.BIN"), QStringLiteral("River Raid")))
                    .isEmpty());
}

TEST(PictureLookup, OrderOfNamesEndingsKindsAndFolders)
{
    PictureMachine machine;
    const QString retroArch = QStringLiteral("home/config/retroarch/thumbnails/Atari - 2600/");
    const QString esDe = QStringLiteral("home/ES-DE/downloaded_media/atari2600/");
    const QString snap = machine.put(retroArch + QStringLiteral("Named_Snaps/River Raid.png"));
    const QString own = machine.put(QStringLiteral("snaps/riverrai.png"));
    const QString title = machine.put(esDe + QStringLiteral("titlescreens/River Raid.png"));
    const QString boxJpg = machine.put(retroArch + QStringLiteral("Named_Boxarts/riverrai.jpg"));
    const QString boxByTitle = machine.put(retroArch + QStringLiteral("Named_Boxarts/River Raid.png"));
    const QString boxPng = machine.put(retroArch + QStringLiteral("Named_Boxarts/riverrai.png"));
    const QString chosenBox = machine.put(QStringLiteral("chosen/covers/River Raid.bmp"));
    const QString loose = machine.put(QStringLiteral("chosen/riverrai.png"));
    const QString esDeBox = machine.put(esDe + QStringLiteral("covers/riverrai.png"));

    // Only paths are collected, so the lists compare in the exact order of the lookup.
    const auto paths = [&](PictureKind first) {
        QStringList list;
        for (const PictureCandidate &c : machine.candidates(QStringLiteral("riverrai.bin"), QStringLiteral("River Raid"), first))
            list << c.path;
        return list;
    };
    // The chosen folder first, then RetroArch, then ES-DE; within a folder the file name before
    // the title, .png before .jpg; the chosen folder's loose pictures after its layouts.
    EXPECT_EQ(paths(PictureKind::BoxArt),
              (QStringList{chosenBox, loose, boxPng, boxJpg, boxByTitle, esDeBox, title, own, snap}));
    // Traced: the chosen folder has no title screen, so its loose picture leads, then ES-DE's
    // title screen, then box art in folder order, then snapshots with the launcher's own first.
    EXPECT_EQ(paths(PictureKind::TitleScreen),
              (QStringList{loose, title, chosenBox, boxPng, boxJpg, boxByTitle, esDeBox, own, snap}));
    // The launcher's own snapshot comes before every other snapshot.
    EXPECT_EQ(paths(PictureKind::Snapshot),
              (QStringList{own, loose, snap, chosenBox, boxPng, boxJpg, boxByTitle, esDeBox, title}));
}

TEST(PictureLookup, SettingNamesTheFirstKind)
{
    // Empty text falls back to box art; " 2 " shows surrounding spaces are ignored; "7" is out of
    // range and also falls back to box art.
    EXPECT_EQ(firstKindFromSetting(QString()), PictureKind::BoxArt);
    EXPECT_EQ(firstKindFromSetting(QStringLiteral("1")), PictureKind::TitleScreen);
    EXPECT_EQ(firstKindFromSetting(QStringLiteral(" 2 ")), PictureKind::Snapshot);
    EXPECT_EQ(firstKindFromSetting(QStringLiteral("7")), PictureKind::BoxArt);
}

TEST(PictureLookup, FolderIndexIsReadOnceAndAgainAfterAChange)
{
    PictureMachine machine;
    const QString folder = machine.path("chosen");
    machine.put(QStringLiteral("chosen/Pitfall!.png"));
    // With its time an hour back, the file added below moves the folder's time forward by a whole
    // hour instead of within the same second.
    ageFolder(folder);
    // The index is searched by the folded name, not by the name as written.
    const QString name = PictureNames::folded(QStringLiteral("River Raid"));

    // Only Pitfall! is present, so nothing is found; this first lookup reads the folder.
    EXPECT_TRUE(machine.index.find(folder, name).isEmpty());
    const int reads = machine.index.readCount();
    for (int i = 0; i < 100; ++i)
        machine.index.find(folder, name);
    EXPECT_EQ(machine.index.readCount(), reads) << "an unchanged folder is read once";

    // A file added is seen at the next lookup, however soon.
    const QString added = machine.put(QStringLiteral("chosen/River Raid.png"));
    EXPECT_EQ(machine.index.find(folder, name), QStringList{added});
    // Renamed away: gone.
    ASSERT_TRUE(QFile::rename(added, folder + QStringLiteral("/Other.png")));
    EXPECT_TRUE(machine.index.find(folder, name).isEmpty());

    // After the folders were chosen again, everything is read afresh.
    ageFolder(folder);
    machine.index.find(folder, name);
    const int before = machine.index.readCount();
    machine.index.forgetAll();
    machine.index.find(folder, name);
    EXPECT_EQ(machine.index.readCount(), before + 1);

    // A folder that appears later is found then.
    const QString later = machine.path("late");
    // The folder does not exist yet; the lookup after the file appears must not reuse this empty
    // result.
    EXPECT_TRUE(machine.index.find(later, name).isEmpty());
    machine.put(QStringLiteral("late/River Raid.png"));
    EXPECT_EQ(machine.index.find(later, name).size(), 1);
}

TEST(PictureLookup, UnreadableFolderIsPassedOver)
{
    PictureMachine machine;
    machine.put(QStringLiteral("chosen/covers/Pitfall!.png"));
    const QString next = machine.put(QStringLiteral("home/ES-DE/downloaded_media/atari2600/covers/River Raid.png"));
    // Mode 0 makes the folder unreadable, so its Pitfall! picture cannot be listed.
    ASSERT_EQ(::chmod(QFile::encodeName(machine.path("chosen/covers")).constData(), 0), 0);
    const QList<PictureCandidate> found = machine.candidates(QStringLiteral("riverrai.bin"), QStringLiteral("River Raid"));
    ::chmod(QFile::encodeName(machine.path("chosen/covers")).constData(), 0755);
    // The mode was set back before these asserts, so a failing one cannot leave a folder that the
    // temporary folder's cleanup cannot enter.
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.first().path, next);
}

TEST(PictureLookup, PlacesComeFromTheUsersFolders)
{
    ScopedEnvironment environment;
    environment.set("HOME", "/home/ada");
    // With XDG_CONFIG_HOME unset, the configuration folder falls back to HOME/.config, as the
    // first expected path shows.
    environment.set("XDG_CONFIG_HOME", nullptr);
    // Empty snapshot and chosen paths must add no folders, relative or otherwise.
    const QList<PictureFolder> folders = pictureFolders(PictureSources::from(UserFolders::fromEnvironment(), {}, {}));
    // Checked first so that folders.first() below is never taken from an empty list.
    ASSERT_FALSE(folders.isEmpty());
    EXPECT_EQ(folders.first(), (PictureFolder{QStringLiteral("/home/ada/.config/retroarch/thumbnails/Atari - 2600/Named_Boxarts"),
                                              PictureKind::BoxArt}));
    // No chosen folder and no snapshots of our own: nothing relative sneaks in.
    for (const PictureFolder &folder : folders)
        EXPECT_TRUE(folder.path.startsWith(QLatin1String("/home/ada/"))) << folder.path.toStdString();
}
