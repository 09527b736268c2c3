// What goes wrong is told in the player's language: each way a launch fails, the saves that
// fail and the unzip layer's questions, worded by the window from the language file chosen.

#include "launcher/LaunchRig.h"
#include "archive/RomLimit.h"
#include "unzip/CGUnzipFiles.h"
#include "unzip/CodeModule.h"
#include "support/ScopedEnvironment.h"
#include "support/UnremovableFolder.h"

#include <QCoreApplication>

#include <functional>
#include <iostream>
#include <optional>

#include <unistd.h>

using namespace launchtest;

namespace {

// One 4096-byte ROM shared by every case. Being at namespace scope, the lambdas below use it
// without capturing it.
const QByteArray kWordedRom = romBytes(4096, 7);

// %1 the game's file, %2 the emulator folder, %3 the program folder, %4 the extraction folder.
QString wordedFilledIn(const char *text, const LaunchRig &rig, const QString &entry)
{
    // %1 becomes the whole path of the game. For example, with a ROM folder of /r and an entry of
    // Game.zip it becomes /r/Game.zip, while %2, %3 and %4 are plain folders.
    return QString::fromUtf8(text)
        .replace(QStringLiteral("%1"), rig.romDir() + QLatin1Char('/') + entry)
        .replace(QStringLiteral("%2"), rig.z26Dir())
        .replace(QStringLiteral("%3"), rig.program.path())
        .replace(QStringLiteral("%4"), rig.extractionFolder());
}

// The timeout result is dropped on purpose. Whatever was recorded is returned, so the caller's
// ASSERT_EQ on the size reports a prompt that is missing or extra.
QList<PromptCall> waitForWorded(const LaunchRig &rig, qsizetype count)
{
    (void)QTest::qWaitFor([&] { return rig.program.prompts.calls().size() >= count; }, 20000);
    return rig.program.prompts.calls();
}

} // namespace

TEST(MessagesInLanguage, EachLaunchFailureIsToldInPortuguese)
{
    QTemporaryDir emptyPathFolder;
    // Returns a prepare step that writes the shared ROM under the given name. The name is a string
    // literal captured by pointer, so it outlives the step.
    const auto rom = [](const char *name) {
        return [name](LaunchRig &r) { r.writeRom(QLatin1String(name), kWordedRom); };
    };
    // Puts both a 7z archive and a script named 7z in the program folder. The script's behaviour
    // (an error exit, a crash or a missing interpreter) decides which 7-Zip failure is told.
    const auto ownSevenZip = [](const char *script) {
        return [script](LaunchRig &r) {
            r.make7z(QStringLiteral("Game.7z"), {{"Game.bin", kWordedRom}});
            r.writeOwnSevenZip(script);
        };
    };
    // Prepare runs before the window opens; beforePlay runs after the list is read, so a change
    // made there (removing or locking the ROM) is one the window has not seen.
    const struct
    {
        const char *what;
        LaunchRig::Emulator emulator;
        LaunchRig::Unzip unzip;
        const char *entry;
        std::function<void(LaunchRig &)> prepare;
        // Run once the window has listed the game; false when this system cannot set it up.
        std::function<bool(LaunchRig &)> beforePlay;
        bool noSevenZipOnPath;
        const char *text;     // see wordedFilledIn
        // A detail case ends its fixed text where the system's or tool's words begin, often with
        // "\n\n".
        bool detailFollows;   // the system's or a tool's own words follow the text
    } cases[] = {
        {"z26 missing", LaunchRig::WithoutEmulator, LaunchRig::WithUnzipLibrary, "Game.bin", rom("Game.bin"), nullptr,
         false, "O emulador z26 não foi encontrado:\n%2/z26\n\nVerifique o diretório do emulador nas opções de diretórios.",
         false},
        {"ROM removed since it was listed", LaunchRig::WithEmulator, LaunchRig::WithUnzipLibrary, "Game.bin",
         rom("Game.bin"),
         [](LaunchRig &r) { return QFile::remove(r.romDir() + QStringLiteral("/Game.bin")); }, false,
         "A ROM %1 não foi encontrada.", false},
        {"ROM not readable", LaunchRig::WithEmulator, LaunchRig::WithUnzipLibrary, "Game.bin", rom("Game.bin"),
         [](LaunchRig &r) {
             // Root can read a file without permissions, so under euid 0 the case reports it
             // cannot be set up. Clearing every permission bit leaves the ROM listed but
             // unreadable.
             return ::geteuid() != 0 && QFile::setPermissions(r.romDir() + QStringLiteral("/Game.bin"), {});
         },
         false, "A ROM %1 não pode ser lida.\n\n", true},
        {"z26 cannot start", LaunchRig::WithEmulatorNotExecutable, LaunchRig::WithUnzipLibrary, "Game.bin",
         rom("Game.bin"), nullptr, false, "Não foi possível iniciar %2/z26.\n\n", true},
        {"7-Zip missing", LaunchRig::WithEmulator, LaunchRig::WithUnzipLibrary, "Game.7z",
         [](LaunchRig &r) { r.make7z(QStringLiteral("Game.7z"), {{"Game.bin", kWordedRom}}); }, nullptr, true,
         "O 7-Zip é necessário para descompactar %1, mas não foi encontrado: não há 7z em %3 nem 7z ou 7zz no "
         "caminho de busca.\n\nInstale o 7-Zip e tente de novo.",
         false},
        {"7-Zip fails", LaunchRig::WithEmulator, LaunchRig::WithUnzipLibrary, "Game.7z",
         ownSevenZip("#!/bin/sh\necho 'ERROR: Data Error in Game.bin'\nexit 2\n"), nullptr, false,
         "O 7-Zip não conseguiu descompactar %1 (código de saída 2).\n\nERROR: Data Error in Game.bin", false},
        {"7-Zip crashes", LaunchRig::WithEmulator, LaunchRig::WithUnzipLibrary, "Game.7z",
         ownSevenZip("#!/bin/sh\nkill -SEGV $$\n"), nullptr, false,
         "O 7-Zip parou com sinal 11 (Segmentation fault) ao descompactar %1.", false},
        {"7-Zip cannot run", LaunchRig::WithEmulator, LaunchRig::WithUnzipLibrary, "Game.7z",
         ownSevenZip("#!/nonexistent/interpreter\n"), nullptr, false,
         "Não foi possível executar o 7-Zip (%3/7z) para descompactar %1.\n\n", true},
        {"unzip library missing", LaunchRig::WithEmulator, LaunchRig::WithoutUnzipLibrary, "Game.zip",
         [](LaunchRig &r) { r.makeZip(QStringLiteral("Game.zip"), {{"Game.bin", kWordedRom}}); }, nullptr, false,
         "Não foi possível descompactar %1.\n\nA biblioteca de descompactação %3/libunzip32.so não foi encontrada.",
         false},
        {"unzip library broken", LaunchRig::WithEmulator, LaunchRig::WithoutUnzipLibrary, "Game.zip",
         [](LaunchRig &r) {
             r.makeZip(QStringLiteral("Game.zip"), {{"Game.bin", kWordedRom}});
             // Under WithoutUnzipLibrary, a file with this name but junk contents makes loading
             // fail, rather than the library being absent as in the case before.
             writeFile(r.program.file(QStringLiteral("libunzip32.so")), "not a library");
         },
         nullptr, false,
         "Não foi possível descompactar %1.\n\nNão foi possível carregar a biblioteca de descompactação "
         "%3/libunzip32.so.\n\n",
         true},
        {"not a zip", LaunchRig::WithEmulator, LaunchRig::WithUnzipLibrary, "Game.zip",
         [](LaunchRig &r) { r.writeRom(QStringLiteral("Game.zip"), "not a zip at all"); }, nullptr, false,
         "Não foi possível descompactar %1 (código de resultado ", true},
        {"no ROM in the zip", LaunchRig::WithEmulator, LaunchRig::WithUnzipLibrary, "Game.zip",
         [](LaunchRig &r) { r.makeZip(QStringLiteral("Game.zip"), {{"readme.txt", "no game here"}}); }, nullptr,
         false, "Nenhuma ROM (arquivo .bin ou .a26) foi encontrada em %1.", false},
        {"zip too large", LaunchRig::WithEmulator, LaunchRig::WithUnzipLibrary, "Game.zip",
         [](LaunchRig &r) {
             // The only entry is one byte past kMaxUnpackedRomBytes, and all zero bytes, so only
             // its size matters.
             r.makeZip(QStringLiteral("Game.zip"), {{"Game.bin", QByteArray(kMaxUnpackedRomBytes + 1, '\0')}});
         },
         nullptr, false, "%1 é grande demais para ser um jogo de Atari 2600. Nada foi descompactado.", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        LaunchRig rig(QStringLiteral("z26"), c.emulator, c.unzip);
        c.prepare(rig);
        // Opened with no extra settings text and the Portuguese language file, after prepare has
        // placed the game.
        auto w = rig.open({}, "Portugues");
        // A case this system cannot set up is reported on stdout and passed over with continue, so
        // the remaining cases still run, unlike GTEST_SKIP.
        if (c.beforePlay && !c.beforePlay(rig)) {
            std::cout << "skipped: " << c.what << " cannot be set up here\n";
            continue;
        }
        // Set just before play, so the window opened and listed games under the usual PATH.
        std::optional<ScopedEnvironment> path;
        if (c.noSevenZipOnPath)
            path.emplace("PATH", emptyPathFolder.path().toUtf8());
        LaunchRig::play(*w, QLatin1String(c.entry));
        const QList<PromptCall> calls = waitForWorded(rig, 1);
        ASSERT_EQ(calls.size(), 1);
        const QString expected = wordedFilledIn(c.text, rig, QLatin1String(c.entry));
        // Both sides are trimmed before their sizes are compared, so a message that stops at the
        // trailing "\n\n" of the expected text fails: some detail must follow.
        if (c.detailFollows) {
            EXPECT_TRUE(calls[0].text.startsWith(expected)) << calls[0].text.toStdString();
            EXPECT_GT(calls[0].text.trimmed().size(), expected.trimmed().size()) << calls[0].text.toStdString();
        } else {
            // Messages without detail must match exactly, tool output included, as in the 7-Zip
            // "Data Error" case.
            EXPECT_EQ(calls[0].text, expected);
        }
        EXPECT_EQ(calls[0].title, QStringLiteral("Kelpa 2600"));
        EXPECT_EQ(calls[0].icon, PromptIcon::Critical);
        // A failure message ends the launch: no z26 start is seen in the following 300 ms.
        EXPECT_FALSE(rig.launchedWithin(300));
    }
}

TEST(MessagesInLanguage, AnExtractionFolderThatCannotBeEmptiedIsToldInPortuguese)
{
    LaunchRig rig;
    rig.makeZip(QStringLiteral("Game.zip"), {{"Game.bin", kWordedRom}});
    auto w = rig.open({}, "Portugues");
    // Locked after the window has listed the game and before play, so the folder cannot be emptied
    // at launch time.
    const UnremovableFolder extraction(rig.extractionFolder());
    if (!extraction.isSet())
        GTEST_SKIP() << "this file system cannot mark files immutable";
    LaunchRig::play(*w, QStringLiteral("Game.zip"));
    const QList<PromptCall> calls = waitForWorded(rig, 1);
    ASSERT_EQ(calls.size(), 1);
    // %4 is the extraction folder and %1 the zip's full path.
    EXPECT_EQ(calls[0].text,
              wordedFilledIn("Não foi possível esvaziar o diretório de extração %4, então %1 não foi descompactado.", rig,
                       QStringLiteral("Game.zip")));
    EXPECT_FALSE(rig.launchedWithin(300));
}

// What the launch tells of a z26 that started: the options it left out, and its early end.
TEST(MessagesInLanguage, WhatZ26DidIsToldInPortuguese)
{
    {
        // Each block has its own rig and window, which end at its closing brace before the next
        // z26 is tried.
        LaunchRig rig(QStringLiteral("z26"), LaunchRig::WithEmulator, LaunchRig::WithUnzipLibrary,
                      standin::release407());
        rig.writeRom(QStringLiteral("Game.bin"), kWordedRom);
        // The shipped video settings but for interlaced games, which 4.07 cannot run.
        auto w = rig.open("[Video]\nVsync=1\nFullScreen=0\nColorPalete=1\nFPS=60\nMode=0\nInterlacedGames=1\n",
                          "Portugues");
        LaunchRig::play(*w, QStringLiteral("Game.bin"));
        // The game still starts, and only afterwards is the left-out option told.
        ASSERT_FALSE(rig.waitForLaunch().isEmpty());
        const QList<PromptCall> calls = waitForWorded(rig, 1);
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(calls[0].text, QStringLiteral("O z26 encontrado (versão 4.07) não tem como atender a estas opções, "
                                                "então o jogo foi iniciado sem elas:\n\nRodar jogos entrelaçados"));
        // Information rather than Critical, because the game ran.
        EXPECT_EQ(calls[0].icon, PromptIcon::Information);
    }
    {
        // This z26 stops when handed the J switch. The settings turn on ReverseJoystick, and the
        // expected command line shows -J1.
        LaunchRig rig(QStringLiteral("z26"), LaunchRig::WithEmulator, LaunchRig::WithUnzipLibrary,
                      standin::unrecognisedRefusing("J"));
        rig.writeRom(QStringLiteral("Game.bin"), kWordedRom);
        auto w = rig.open("[Controlers]\nReverseJoystick=1\n", "Portugues");
        LaunchRig::play(*w, QStringLiteral("Game.bin"));
        ASSERT_FALSE(rig.waitForLaunch().isEmpty());
        const QList<PromptCall> calls = waitForWorded(rig, 1);
        ASSERT_EQ(calls.size(), 1);
        // The command line is shown as the z26 path, the quoted ROM as handed over, then the
        // switches.
        EXPECT_EQ(calls[0].text,
                  QStringLiteral("O z26 parou logo depois de iniciar (código de saída 1).\n\nLinha de comando:\n"
                                 "%1/z26 \"%2\"%3\n\nUma versão do z26 para assim com uma opção que não conhece: "
                                 "tente desligar as opções que você mudou por último ou verifique se a sua versão "
                                 "do z26 as aceita.")
                      .arg(rig.z26Dir(), rig.handedRom(), QStringLiteral(" -J1 -r -v1")));
        // An early end is Critical, unlike the left-out options above.
        EXPECT_EQ(calls[0].icon, PromptIcon::Critical);
    }
}

// The settings, the favourites and the recent games each name their file; the reason after it
// is the system's.
TEST(MessagesInLanguage, SavesThatFailAreToldInPortuguese)
{
    LaunchRig rig;
    rig.writeRom(QStringLiteral("Game.bin"), kWordedRom);
    auto w = rig.open({}, "Portugues");
    const QString settings = rig.program.settingsFile();
    const QString favourites = rig.program.file(QStringLiteral("favourites.txt"));
    const QString recent = rig.program.file(QStringLiteral("recent-games.txt"));
    // A folder in each file's place, and no settings file at all: nothing can be written.
    ASSERT_TRUE(QDir().mkdir(favourites));
    ASSERT_TRUE(QDir().mkdir(recent));
    ASSERT_TRUE(QFile::remove(settings));

    // The play adds a recent game, the menu action adds a favourite, and closing triggers the
    // saves; all three run before any message is awaited.
    LaunchRig::play(*w, QStringLiteral("Game.bin"));
    ASSERT_FALSE(rig.waitForLaunch().isEmpty());
    auto *list = child<QListWidget>(w.get(), "lstGames");
    list->setCurrentItem(list->findItems(QStringLiteral("Game.bin"), Qt::MatchExactly).value(0));
    w->findChild<QAction *>(QStringLiteral("mnuFavourite"))->trigger();
    w->close();

    const QList<PromptCall> calls = waitForWorded(rig, 3);
    ASSERT_EQ(calls.size(), 3);
    // The prompts are checked by index, so this table's order is the order the window tells them:
    // recent games, favourites, settings.
    const struct
    {
        const char *heading;
        QString file;
    } expected[] = {
        {"Não foi possível salvar os jogos recentes em %1. Eles continuam valendo até o programa ser fechado.\n\n",
         recent},
        {"Não foi possível salvar os favoritos em %1. Eles continuam valendo até o programa ser fechado.\n\n",
         favourites},
        {"Não foi possível salvar as configurações em %1.\n\n", settings},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Only the heading is fixed; the system's reason follows it.
        const QString heading = QString::fromUtf8(expected[i].heading).arg(expected[i].file);
        EXPECT_TRUE(calls[i].text.startsWith(heading)) << calls[i].text.toStdString();
        EXPECT_GT(calls[i].text.size(), heading.size()) << "the reason follows";
        EXPECT_EQ(calls[i].title, QStringLiteral("Kelpa 2600"));
        EXPECT_EQ(calls[i].icon, PromptIcon::Exclamation);
    }
}

// The unzip layer says what it asks; the window words it in the language shown, English
// being the classic box.
TEST(MessagesInLanguage, TheUnzipQuestionsAreWordedInTheLanguageShown)
{
    // English gives the classic unzip-box wording; Portuguese is worded from its language file.
    const struct
    {
        const char *language;
        const char *overwrite; // %1 the file
        const char *overwriteTitle;
        const char *password;
    } cases[] = {
        {"English", "Overwrite %1?", "VBUnZip32 - File Already Exists!", "Please Enter The Password!"},
        {"Portugues", "Substituir %1?", "VBUnZip32 - O arquivo já existe!", "Digite a senha!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        LaunchRig rig;
        // Secret.zip is locked with "pw", which is queued as the answer before play; Plain.zip is
        // for the overwrite check.
        rig.makeZip(QStringLiteral("Secret.zip"), {{"Game.bin", kWordedRom}}, QStringLiteral("pw"));
        rig.makeZip(QStringLiteral("Plain.zip"), {{"Game.bin", kWordedRom}});
        auto w = rig.open({}, c.language);

        // The password, asked in the middle of a launch.
        rig.program.prompts.queueInput(QStringLiteral("pw"));
        LaunchRig::play(*w, QStringLiteral("Secret.zip"));
        ASSERT_FALSE(rig.waitForLaunch().isEmpty());
        // The single recorded prompt is the password question, answered before z26 started.
        ASSERT_EQ(rig.program.prompts.calls().size(), 1);
        const PromptCall password = rig.program.prompts.calls().first();
        EXPECT_EQ(password.kind, PromptCall::Input);
        EXPECT_EQ(password.text, QString::fromUtf8(c.password));
        // The password box carries the application's name as its title, not a worded one.
        EXPECT_EQ(password.title, QCoreApplication::applicationName());
        EXPECT_TRUE(password.hideTyping);

        // A launch empties its folder first, so the overwrite question is put by an unzip of
        // its own over a folder that holds the file, with the window's words.
        rig.program.prompts.clearCalls();
        // A separate folder already holding Game.bin, since a launch's own folder is emptied first
        // and would never ask.
        QTemporaryDir target;
        writeFile(target.filePath(QStringLiteral("Game.bin")), "old");
        // The questions take the window's texts, so the wording follows the language the window
        // was opened with.
        PromptQuestions questions(rig.program.prompts, w.get(), w->texts);
        CodeModule module(questions, rig.program.file(QStringLiteral("libunzip32.so")));
        CGUnzipFiles unz(module);
        // Turns on asking before overwriting; the queued No answers that one question.
        unz.PromptOverwrite(true);
        rig.program.prompts.queueMessage(PromptAnswer::No);
        unz.Unzip(rig.romDir() + QStringLiteral("/Plain.zip"), target.path());
        // The answer No leaves the old contents in place.
        EXPECT_EQ(readFile(target.filePath(QStringLiteral("Game.bin"))), QByteArray("old"));
        const QList<PromptCall> asked = rig.program.prompts.calls();
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].text, QString::fromUtf8(c.overwrite).arg(target.filePath(QStringLiteral("Game.bin"))));
        EXPECT_EQ(asked[0].title, QString::fromUtf8(c.overwriteTitle));
        EXPECT_EQ(asked[0].icon, PromptIcon::Exclamation);
        EXPECT_EQ(asked[0].buttons, PromptButtons::YesNoCancel);
        // Index 0 of the Yes, No and Cancel buttons is Yes.
        EXPECT_EQ(asked[0].defaultButton, 0) << "Yes is the default";
    }
}
