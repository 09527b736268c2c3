// What the game store reports is told in the player's language: each reason in German, and
// the whole message for a junk file found in the store's place.

#include "games/GameStore.h"
#include "localisation/LanguageFile.h"
#include "localisation/LanguageTexts.h"
#include "support/TestProgramFolder.h"
#include "widgets/NotSaved.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cerrno>

namespace storewords {

// Loads the texts of the language named "Deutsch" from the folder into a new record, so the
// expected strings below are German.
LanguageTexts german(const TestProgramFolder &folder)
{
    LanguageTexts texts;
    loadLanguageTexts(texts, folder.path(), QStringLiteral("Deutsch"));
    return texts;
}

// Builds a failure with only a kind and a system error; 0 stands for no system error.
StoreFailure failure(StoreFailure::Kind kind, int systemError = 0)
{
    StoreFailure f;
    f.kind = kind;
    f.systemError = systemError;
    return f;
}


TEST(StoreFailureWords, EachReasonInTheLanguagesWords)
{
    TestProgramFolder folder;
    const LanguageTexts texts = german(folder);
    using Kind = StoreFailure::Kind;
    // The kept copy's path, the newer version 3 and the SQLite code each appear word for word in
    // their message.
    StoreFailure kept = failure(Kind::NotADatabase);
    kept.keptAs = QStringLiteral("/p/games.sqlite.broken-20250101-120000");
    StoreFailure newer = failure(Kind::NewerSchema);
    newer.version = 3;
    StoreFailure other = failure(Kind::Other);
    other.sqliteCode = 522; // SQLITE_IOERR_SHORT_READ
    // A system error changes the wording. EACCES gives the system's reason instead of the plain
    // sentence, and EROFS and EDQUOT give their own sentences. NotADatabase with EBUSY and no kept
    // path says the file could not be set aside, adding the system's text and number.
    const struct
    {
        StoreFailure failure;
        QString text;
    } cases[] = {
        {failure(Kind::NoDriver), QStringLiteral("der SQLite-Treiber von Qt ist nicht installiert (Debian-Paket libqt6sql6-sqlite)")},
        {failure(Kind::CannotOpen), QStringLiteral("die Datei kann nicht geöffnet werden")},
        // The system's reason, in the words the file saves use.
        {failure(Kind::CannotOpen, EACCES), QStringLiteral("Zugriff verweigert")},
        {kept, QStringLiteral("die Datei war keine Spieldatenbank: sie wurde als /p/games.sqlite.broken-20250101-120000 "
                              "aufbewahrt und eine neue Datenbank angelegt")},
        {failure(Kind::NotADatabase, EBUSY),
         QStringLiteral("die Datei ist keine Spieldatenbank und konnte nicht beiseitegelegt werden: "
                        "Device or resource busy (Fehler %1)").arg(EBUSY)},
        {failure(Kind::NotADatabase), QStringLiteral("die Datei ist beschädigt oder keine Spieldatenbank")},
        {failure(Kind::Locked), QStringLiteral("ein anderes Programm hielt die Datei zu lange belegt")},
        {failure(Kind::ReadOnly), QStringLiteral("die Datei ist schreibgeschützt")},
        {failure(Kind::ReadOnly, EROFS), QStringLiteral("das Dateisystem ist schreibgeschützt")},
        {failure(Kind::DiskFull, ENOSPC), QStringLiteral("der Datenträger ist voll")},
        {failure(Kind::DiskFull, EDQUOT), QStringLiteral("das Speicherkontingent ist aufgebraucht")},
        {newer, QStringLiteral("die Datei wurde von einem neueren Kelpa 2600 geschrieben (Datenbankversion 3) und wird "
                               "nur gelesen")},
        {other, QStringLiteral("disk I/O error (SQLite-Fehler 522)")},
    };
    // Each failure is turned into text with the German texts and compared whole.
    for (const auto &c : cases)
        EXPECT_EQ(storeFailureText(c.failure, texts), c.text);
}

TEST(StoreFailureWords, AJunkFileInTheStoresPlace)
{
    TestProgramFolder folder;
    const LanguageTexts texts = german(folder);
    const QString file = folder.file(QStringLiteral("games.sqlite"));
    // Four bytes of text stand in the store's place.
    folder.write(QStringLiteral("games.sqlite"), "junk");
    // Opening the store on that file moves the junk aside, and keptAs must name where it went.
    const StoreFailure opened = GameStore(file).open();
    ASSERT_FALSE(opened.keptAs.isEmpty());
    // The full message is a heading naming the store file, a blank line, then the same reason text
    // that storeFailureText gives for a kept file.
    EXPECT_EQ(storeNotUsedText(file, opened, texts),
              QStringLiteral("Die Spieldatenbank %1 konnte nicht wie vorgesehen benutzt werden.\n\n"
                             "die Datei war keine Spieldatenbank: sie wurde als %2 aufbewahrt und eine neue "
                             "Datenbank angelegt")
                  .arg(file, opened.keptAs));
}

} // namespace storewords
