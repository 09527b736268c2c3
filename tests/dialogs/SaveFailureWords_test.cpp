// A save that fails is told in the player's language, the reason too: the settings from an
// option dialog, the favourites from the main window and a collection list as CSV, each on a
// read-only file and on a full disk. The file keeps its bytes.

#include "dialogs/CollectionDialog.h"
#include "dialogs/frmVideo.h"
#include "launcher/FindRig.h"
#include "localisation/LanguageFile.h"
#include "localisation/LanguageTexts.h"
#include "platform/SaveFailure.h"
#include "support/DialogRig.h"
#include "support/SmallDisk.h"
#include "widgets/NotSaved.h"

#include <QPushButton>
#include <QTemporaryDir>

#include <cerrno>
#include <iostream>

namespace savewords {

using namespace findtest;

// The two ways a save is refused here; each case in kCases is run with both.
enum class Lock { ReadOnly, FullDisk };

// Makes `file` refuse the next save: no write bit, or moved onto a small disk (a link left in
// its place) that is then filled. False when this cannot be set up here.
bool lock(Lock how, const QString &file, const QString &diskFolder, std::optional<SmallDisk> &disk)
{
    // Read for owner and group only, so no one may write the file.
    if (how == Lock::ReadOnly)
        return QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    // The disk is built in the caller's optional, so it stays mounted until the caller's case
    // ends, after the save has been tried.
    disk.emplace(diskFolder);
    // Where no tmpfs can be mounted, the case is reported as skipped and the caller moves on to
    // the next one.
    if (!disk->mounted()) {
        std::cout << "skipped: cannot mount a tmpfs (" << disk->error() << ")\n";
        return false;
    }
    const QString moved = diskFolder + QLatin1Char('/') + QFileInfo(file).fileName();
    // The file is copied onto the small disk and a link to the copy is left at its old path, so a
    // save to the path lands on the full disk; any step failing gives up.
    if (!QFile::copy(file, moved) || !QFile::remove(file) || !QFile::link(moved, file))
        return false;
    QFile filler(diskFolder + QStringLiteral("/filler"));
    // Unbuffered, so a short write shows at the write itself rather than at a later flush.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray page(4096, 'f');
    // Pages of 4096 bytes are written until one falls short, which leaves the disk with no room.
    while (filler.write(page) == page.size()) {
    }
    return true;
}

struct Case
{
    const char *what;
    Lock how;
    // The Portuguese reason expected at the end of the message.
    QString reason;
};

const Case kCases[] = {
    {"read-only file", Lock::ReadOnly, QStringLiteral("o arquivo é somente leitura")},
    {"full disk", Lock::FullDisk, QStringLiteral("o disco está cheio")},
};

QByteArray bytesOf(const QString &file)
{
    QFile f(file);
    // An unreadable or deleted file gives empty bytes, which never equals the non-empty contents
    // the tests wrote before.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace savewords

using namespace savewords;

TEST(SaveFailureWords, TheSettingsFromAnOptionDialog)
{
    const QByteArray settings = "[General]\nLanguage=Portugues\n[Video]\nFPS=60\nMode=3\n";
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.what);
        TestProgramFolder folder;
        folder.writeSettings(settings);
        DialogRig rig(folder);
        frmVideo dialog(rig.context());
        dialog.show();
        // Ticking a box gives OK a change to save.
        child<QCheckBox>(&dialog, "chkShowFPS")->click();
        std::optional<SmallDisk> disk;
        // The file is locked after the dialog has read its settings, so only the save fails.
        if (!lock(c.how, folder.settingsFile(), folder.file(QStringLiteral("disk")), disk))
            continue;
        child<QPushButton>(&dialog, "cmdOK")->click();

        // The settings keep their bytes exactly as written.
        EXPECT_EQ(folder.readSettings(), settings);
        // Exactly one message is told.
        ASSERT_EQ(folder.prompts.calls().size(), 1);
        // The settings message puts the reason after a blank line.
        EXPECT_EQ(folder.prompts.calls().first().text,
                  QStringLiteral("Não foi possível salvar as configurações em %1.\n\n%2")
                      .arg(folder.settingsFile(), c.reason));
    }
}

TEST(SaveFailureWords, TheFavouritesFromTheMainWindow)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.what);
        LaunchRig rig;
        rig.writeRom(QStringLiteral("Combat.bin"), romBytes(4096, 5));
        const QString file = rig.program.file(QStringLiteral("favourites.txt"));
        const QByteArray before = "# favourites\nPitfall.bin\n";
        writeFile(file, before);
        // The window opens in Portuguese.
        auto w = rig.open({}, "Portugues");
        showAndActivate(*w);
        QListWidget *list = gameList(*w);
        list->setCurrentRow(0);
        ASSERT_EQ(pickedGame(*w), QStringLiteral("Combat.bin"));
        std::optional<SmallDisk> disk;
        if (!lock(c.how, file, rig.program.file(QStringLiteral("disk")), disk))
            continue;
        // Ctrl+B on the list is the key that makes the window save its favourites.
        QTest::keyClick(list, Qt::Key_B, Qt::ControlModifier);

        // Though a game was picked, the favourites file keeps the bytes written before.
        EXPECT_EQ(bytesOf(file), before);
        ASSERT_EQ(rig.program.prompts.calls().size(), 1);
        EXPECT_EQ(rig.program.prompts.calls().first().text,
                  QStringLiteral("Não foi possível salvar os favoritos em %1. Eles continuam valendo até o programa "
                                 "ser fechado.\n\n%2")
                      .arg(file, c.reason));
    }
}

TEST(SaveFailureWords, ACollectionListAsCsv)
{
    Collection collection;
    collection.unknown = QStringList{QStringLiteral("STRANGE.BIN")};
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.what);
        TestProgramFolder folder;
        LanguageTexts texts;
        loadLanguageTexts(texts, folder.path(), QStringLiteral("Portugues"));
        const QString file = folder.file(QStringLiteral("unknown-files.csv"));
        const QByteArray before = "File\r\nOLD.BIN\r\n";
        folder.write(QStringLiteral("unknown-files.csv"), before);
        std::optional<SmallDisk> disk;
        if (!lock(c.how, file, folder.file(QStringLiteral("disk")), disk))
            continue;
        // The dialog is built after the lock, with texts loaded straight from the folder.
        CollectionDialog dialog(collection, texts, folder.prompts);
        dialog.show();
        // The file dialog is answered with the locked file and the message with Ok, so the click
        // runs through without a person.
        folder.prompts.queueSaveFile(file);
        folder.prompts.queueMessage(PromptAnswer::Ok);
        child<QPushButton>(&dialog, "cmdSaveAs")->click();

        EXPECT_EQ(bytesOf(file), before);
        ASSERT_EQ(folder.prompts.calls().size(), 1);
        // This message joins the path and the reason with a colon, not a blank line.
        EXPECT_EQ(folder.prompts.calls().first().text,
                  QStringLiteral("Não foi possível salvar a lista em %1: %2").arg(file, c.reason));
    }
}

// The reasons with words of their own, and any other system error with its English text and
// number, in Portuguese.
TEST(SaveFailureWords, EachReasonInTheLanguagesWords)
{
    TestProgramFolder folder;
    LanguageTexts texts;
    loadLanguageTexts(texts, folder.path(), QStringLiteral("Portugues"));
    using WholeFile::Failure;
    // The reasons with words of their own map to fixed Portuguese texts; EMLINK has none, so it is
    // given as the system's English text inside the language's words for the error number.
    const struct
    {
        SaveFailure failure;
        QString text;
    } cases[] = {
        {{.file = {Failure::Missing}}, QStringLiteral("o arquivo não existe")},
        {{.file = {Failure::NotAFile}}, QStringLiteral("não é um arquivo")},
        {{.file = {Failure::ReadOnly}}, QStringLiteral("o arquivo é somente leitura")},
        {{.file = {Failure::Exists}}, QStringLiteral("o arquivo já existe")},
        {{.file = {Failure::ReplacedMeanwhile}}, QStringLiteral("o arquivo foi substituído durante o salvamento")},
        {{.file = {Failure::System, ENOSPC}}, QStringLiteral("o disco está cheio")},
        {{.file = {Failure::System, EACCES}}, QStringLiteral("permissão negada")},
        {{.file = {Failure::System, EPERM}}, QStringLiteral("permissão negada")},
        {{.file = {Failure::System, EROFS}}, QStringLiteral("o sistema de arquivos é somente leitura")},
        {{.file = {Failure::System, EDQUOT}}, QStringLiteral("a cota de disco se esgotou")},
        {{.file = {Failure::System, EIO}}, QStringLiteral("um erro de entrada ou saída")},
        {{.file = {Failure::System, EMLINK}}, QStringLiteral("Too many links (erro %1)").arg(EMLINK)},
        {{.refused = IniText::Refused{QStringLiteral("General"), QStringLiteral("RomDir")}},
         QStringLiteral("[General] RomDir: uma quebra de linha não pode ser gravada")},
        // The file's failure comes before a refused write.
        {{.file = {Failure::ReadOnly}, .refused = IniText::Refused{QStringLiteral("General"), QStringLiteral("X")}},
         QStringLiteral("o arquivo é somente leitura")},
    };
    // A failure with both a file fault and a refused write gives the file's reason.
    for (const auto &c : cases)
        EXPECT_EQ(saveFailureText(c.failure, texts), c.text);
}
