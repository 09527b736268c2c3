/*
 * Maps slot numbers to fields of `LanguageTexts` through member pointers. `LanguageSlots` lists
 * the classic fields in order, and `AddedLanguageSlots` pairs each added field with its number and
 * English fallback; `loadLanguageTexts` walks both. `slot` finds a field by number through
 * `slotField`. `number` and `plural` word counts using the loaded separator (`String63`) and the
 * list of counts that take the "one" forms (`String380`).
 */
#include "localisation/LanguageTexts.h"

// Entry n-1 must be `&LanguageTexts::StringNN` for n, because `slotField` indexes this array
// directly. A swapped pair would silently fill and read the wrong field.
const std::array<QString LanguageTexts::*, LanguageTexts::Count> LanguageSlots = {{
    &LanguageTexts::String01,
    &LanguageTexts::String02,
    &LanguageTexts::String03,
    &LanguageTexts::String04,
    &LanguageTexts::String05,
    &LanguageTexts::String06,
    &LanguageTexts::String07,
    &LanguageTexts::String08,
    &LanguageTexts::String09,
    &LanguageTexts::String10,
    &LanguageTexts::String11,
    &LanguageTexts::String12,
    &LanguageTexts::String13,
    &LanguageTexts::String14,
    &LanguageTexts::String15,
    &LanguageTexts::String16,
    &LanguageTexts::String17,
    &LanguageTexts::String18,
    &LanguageTexts::String19,
    &LanguageTexts::String20,
    &LanguageTexts::String21,
    &LanguageTexts::String22,
    &LanguageTexts::String23,
    &LanguageTexts::String24,
    &LanguageTexts::String25,
    &LanguageTexts::String26,
    &LanguageTexts::String27,
    &LanguageTexts::String28,
    &LanguageTexts::String29,
    &LanguageTexts::String30,
    &LanguageTexts::String31,
    &LanguageTexts::String32,
    &LanguageTexts::String33,
    &LanguageTexts::String34,
    &LanguageTexts::String35,
    &LanguageTexts::String36,
    &LanguageTexts::String37,
    &LanguageTexts::String38,
    &LanguageTexts::String39,
    &LanguageTexts::String40,
    &LanguageTexts::String41,
    &LanguageTexts::String42,
    &LanguageTexts::String43,
    &LanguageTexts::String44,
    &LanguageTexts::String45,
    &LanguageTexts::String46,
    &LanguageTexts::String47,
    &LanguageTexts::String48,
    &LanguageTexts::String49,
    &LanguageTexts::String50,
    &LanguageTexts::String51,
    &LanguageTexts::String52,
    &LanguageTexts::String53,
    &LanguageTexts::String54,
    &LanguageTexts::String55,
    &LanguageTexts::String56,
    &LanguageTexts::String57,
    &LanguageTexts::String58,
    &LanguageTexts::String59,
}};

const std::array<AddedLanguageSlot, 139> AddedLanguageSlots = {{
    {60, &LanguageTexts::String60, "Type to filter"},
    {61, &LanguageTexts::String61, "Favourites only"},
    {62, &LanguageTexts::String62, "%1 of %2 games"},
    {63, &LanguageTexts::String63, ","},
    {64, &LanguageTexts::String64, "&Favourite"},
    {65, &LanguageTexts::String65, "Favourites &only"},
    {66, &LanguageTexts::String66, "&Recent games"},
    {67, &LanguageTexts::String67, "&Clear recent games"},
    {70, &LanguageTexts::String70, "Automatic"},
    {71, &LanguageTexts::String71, "Show game &titles"},
    {72, &LanguageTexts::String72, "Empty: each game at its own rate"},
    {73, &LanguageTexts::String73, "Amount:"},
    {74, &LanguageTexts::String74, "Mindlink side"},
    {75, &LanguageTexts::String75, "Paddle moved by the mouse left and right"},
    {76, &LanguageTexts::String76, "Paddle moved by the mouse up and down"},
    {77, &LanguageTexts::String77, "Some games, such as Raiders of the Lost Ark, read the joystick the wrong way "
                                   "round. Use this option to reverse it."},
    {78, &LanguageTexts::String78, "The count must be between 0 and 100."},
    {79, &LanguageTexts::String79, "Phosphor effect"},
    {80, &LanguageTexts::String80, "Games"},
    {81, &LanguageTexts::String81, "Play"},
    {82, &LanguageTexts::String82, "Filter"},
    {83, &LanguageTexts::String83, "Kelpa 2600 logo"},
    {84, &LanguageTexts::String84, "Clear the filter"},
    {85, &LanguageTexts::String85, "More menus"},
    {90, &LanguageTexts::String90, "No web browser was found to open the site."},
    {91, &LanguageTexts::String91, "Browser not found"},
    {92, &LanguageTexts::String92, "The site could not be opened."},
    {93, &LanguageTexts::String93, "Site not opened"},
    {100, &LanguageTexts::String100, "The emulator z26 was not found:"},
    {101, &LanguageTexts::String101, "Check the emulator folder in the directory options."},
    {102, &LanguageTexts::String102, "7-Zip is needed to unpack %1, but it was not found: there is no 7z in "
                                     "%2 and no 7z or 7zz on the search path."},
    {103, &LanguageTexts::String103, "Install 7-Zip and try again."},
    {104, &LanguageTexts::String104, "7-Zip could not unpack %1 (exit code %2)."},
    {105, &LanguageTexts::String105, "7-Zip stopped with %1 while unpacking %2."},
    {106, &LanguageTexts::String106, "7-Zip (%1) could not be run to unpack %2."},
    {107, &LanguageTexts::String107, "The extraction folder %1 could not be emptied, so %2 was not unpacked."},
    {108, &LanguageTexts::String108, "%1 could not be unpacked."},
    {109, &LanguageTexts::String109, "%1 could not be unpacked (result code %2)."},
    {110, &LanguageTexts::String110, "No ROM (%1 file) was found in %2."},
    {111, &LanguageTexts::String111, "%1 or %2"},
    {112, &LanguageTexts::String112, "%1 is too large to be an Atari 2600 game. Nothing was unpacked."},
    {113, &LanguageTexts::String113, "The ROM %1 was not found."},
    {114, &LanguageTexts::String114, "The ROM %1 cannot be read."},
    {115, &LanguageTexts::String115, "%1 could not be started."},
    {116, &LanguageTexts::String116, "The z26 found (release %1) has no way to honour these options, so the "
                                     "game was started without them:"},
    {117, &LanguageTexts::String117, "z26 stopped right after it started (%1)."},
    {118, &LanguageTexts::String118, "Command line:"},
    {119, &LanguageTexts::String119, "Its last output:"},
    {120, &LanguageTexts::String120, "A z26 release stops this way on a switch it does not know: try turning "
                                     "off the options you changed last, or check that your z26 release "
                                     "supports them."},
    {121, &LanguageTexts::String121, "exit status %1"},
    {122, &LanguageTexts::String122, "signal %1"},
    {123, &LanguageTexts::String123, "The settings could not be saved to %1."},
    {124, &LanguageTexts::String124, "The favourites could not be saved to %1. They hold until the launcher "
                                     "is closed."},
    {125, &LanguageTexts::String125, "The recent games could not be saved to %1. They hold until the launcher "
                                     "is closed."},
    {126, &LanguageTexts::String126, "Overwrite %1?"},
    {127, &LanguageTexts::String127, "VBUnZip32 - File Already Exists!"},
    {128, &LanguageTexts::String128, "Please Enter The Password!"},
    {129, &LanguageTexts::String129, "The unzip library %1 was not found."},
    {130, &LanguageTexts::String130, "The unzip library %1 could not be loaded."},
    {180, &LanguageTexts::String180, "%1 \u2014 %2 versions"},
    {181, &LanguageTexts::String181, "Show &identical copies"},
    {182, &LanguageTexts::String182, "&Play this version"},
    {183, &LanguageTexts::String183, "also %1"},
    {184, &LanguageTexts::String184, "C&ollection\u2026"},
    {185, &LanguageTexts::String185, "Collection"},
    {186, &LanguageTexts::String186, "%1 of the %2 entries of the software list; %3 of its %4 games, each game's versions counted once"},
    {187, &LanguageTexts::String187, "Missing games (%1)"},
    {188, &LanguageTexts::String188, "Unknown files (%1)"},
    {189, &LanguageTexts::String189, "Identical copies (%1)"},
    {190, &LanguageTexts::String190, "Title"},
    {191, &LanguageTexts::String191, "Publisher"},
    {192, &LanguageTexts::String192, "Year"},
    {193, &LanguageTexts::String193, "File"},
    {194, &LanguageTexts::String194, "Copies"},
    {195, &LanguageTexts::String195, "&Save as\u2026"},
    {196, &LanguageTexts::String196, "The list could not be saved to %1: %2"},
    {197, &LanguageTexts::String197, "No software list was found, so there is nothing to compare the collection with."},
    {198, &LanguageTexts::String198, "The versions to play could not be saved to %1. They hold until the launcher "
                                     "is closed."},
    {150, &LanguageTexts::String150, "Show &details"},
    {151, &LanguageTexts::String151, "Pictures: &box art first"},
    {152, &LanguageTexts::String152, "Pictures: t&itle screen first"},
    {153, &LanguageTexts::String153, "Pictures: &snapshot first"},
    {154, &LanguageTexts::String154, "Pictures folder"},
    {155, &LanguageTexts::String155, "Box art of %1"},
    {156, &LanguageTexts::String156, "Title screen of %1"},
    {157, &LanguageTexts::String157, "Snapshot of %1"},
    {158, &LanguageTexts::String158, "Picture of %1"},
    {159, &LanguageTexts::String159, "No picture"},
    {160, &LanguageTexts::String160, "Publisher: %1"},
    {161, &LanguageTexts::String161, "Year: %1"},
    {162, &LanguageTexts::String162, "TV system: %1"},
    {163, &LanguageTexts::String163, "Controllers: %1"},
    {164, &LanguageTexts::String164, "Cartridge: %1"},
    {165, &LanguageTexts::String165, "File: %1"},
    {166, &LanguageTexts::String166, "Folder: %1"},
    {167, &LanguageTexts::String167, "Size: %1"},
    {168, &LanguageTexts::String168, "CRC32: %1"},
    {169, &LanguageTexts::String169, "Joystick"},
    {170, &LanguageTexts::String170, "Paddles"},
    {171, &LanguageTexts::String171, "Keypad"},
    {172, &LanguageTexts::String172, "Driving controller"},
    {173, &LanguageTexts::String173, "Booster Grip"},
    {174, &LanguageTexts::String174, "Kid's controller"},
    {175, &LanguageTexts::String175, "%1 KB"},
    {176, &LanguageTexts::String176, "%1 bytes"},
    {177, &LanguageTexts::String177, "Game details"},
    {178, &LanguageTexts::String178, "Choose the folder that holds your pictures"},
    {179, &LanguageTexts::String179, "%1 (left), %2 (right)"},
    {220, &LanguageTexts::String220, "the file does not exist"},
    {221, &LanguageTexts::String221, "not a file"},
    {222, &LanguageTexts::String222, "the file is read-only"},
    {223, &LanguageTexts::String223, "the file exists already"},
    {224, &LanguageTexts::String224, "the file was replaced during the save"},
    {225, &LanguageTexts::String225, "[%1] %2: a line break cannot be stored"},
    {226, &LanguageTexts::String226, "the disk is full"},
    {227, &LanguageTexts::String227, "permission denied"},
    {228, &LanguageTexts::String228, "the file system is read-only"},
    {229, &LanguageTexts::String229, "the disk quota is used up"},
    {230, &LanguageTexts::String230, "an input or output error"},
    {231, &LanguageTexts::String231, "%1 (error %2)"},
    {398, &LanguageTexts::String398, "%1 ROM in a %2-byte %3"},
    {380, &LanguageTexts::String380, "1"},
    {381, &LanguageTexts::String381, "%1 file"},
    {382, &LanguageTexts::String382, "%1 files"},
    {383, &LanguageTexts::String383, "%1 of %2 file"},
    {384, &LanguageTexts::String384, "%1 of %2 files"},
    {385, &LanguageTexts::String385, "%1 game"},
    {386, &LanguageTexts::String386, "%1 games"},
    {387, &LanguageTexts::String387, "%1 of %2 game"},
    {388, &LanguageTexts::String388, "%1 of %2 games"},
    {389, &LanguageTexts::String389, "%1 unknown file"},
    {390, &LanguageTexts::String390, "%1 unknown files"},
    {391, &LanguageTexts::String391, "%1 and %2"},
    {392, &LanguageTexts::String392, "%1 of %2 game, complete"},
    {393, &LanguageTexts::String393, "%1 of %2 games, complete"},
    {394, &LanguageTexts::String394, "%1 of %2 game \u2014 %3 missing"},
    {395, &LanguageTexts::String395, "%1 of %2 games \u2014 %3 missing"},
    {399, &LanguageTexts::String399, "%1 (the game's, not this version's)"},
    {400, &LanguageTexts::String400, "Copies: %1"},
}};

// Turns a slot number into a member pointer. The classic range comes straight from the array: 59
// gives `LanguageSlots[58]`, which is `&String59`. Any other number is looked for among the added
// slots, so 60 finds `String60`. A number in neither table, such as 68, ends the program.
static QString LanguageTexts::*slotField(int n)
{
    // Slot numbers start at 1, so 0 and negative numbers fall through to the scan, find nothing
    // and end the program.
    if (n >= 1 && n <= LanguageTexts::Count)
        return LanguageSlots[n - 1];
    // This is a linear scan over every added slot on each call, which is cheap for occasional
    // lookups but runs again for every slot a caller walks.
    for (const AddedLanguageSlot &added : AddedLanguageSlots) {
        if (added.number == n)
            return added.field;
    }
    // `qFatal` ends the process, so a wrong slot number is caught at once instead of returning a
    // null member pointer.
    qFatal("no text slot %d", n);
}

QString &LanguageTexts::slot(int n)
{
    // Applies the pointer to this object. The reference points into `*this` and lasts as long as
    // it does, so a write through it changes that field.
    return this->*slotField(n);
}

const QString &LanguageTexts::slot(int n) const
{
    return this->*slotField(n);
}

// Groups the decimal digits in threes with `String63`, working from the right. For example, 1579
// becomes "1,579", 1234567 becomes "1,234,567" and -1579 becomes "-1,579". An empty `String63`
// leaves the digits ungrouped, and a separator longer than one character is inserted whole.
QString LanguageTexts::number(qint64 n) const
{
    QString digits = QString::number(n);
    // The minus sign counts as a leading character, so no separator is placed right after it. For
    // example, -579 gives "-579" and not "-,579".
    const qsizetype sign = n < 0 ? 1 : 0;
    // The first mark sits three digits from the end, then every three digits further left, while
    // it stays past the sign. Inserting from the right leaves the positions to its left unchanged,
    // so the index arithmetic stays valid on the original digits. For example, with 1234567, "at"
    // goes 4 then 1, giving "1234,567" and then "1,234,567".
    for (qsizetype at = digits.size() - 3; at > sign; at -= 3)
        digits.insert(at, String63);
    return digits;
}

// The returned reference is one of the two arguments, so it stays valid only while the caller's
// string does; binding it to a temporary argument leaves it dangling. For example, with
// `String380` = "0 1", 0 and 1 take `one` and 2 takes `many`.
const QString &LanguageTexts::plural(qint64 n, const QString &one, const QString &many) const
{
    const QString count = QString::number(n);
    // The entries are split on spaces only, and empty parts are skipped, so repeated blanks are
    // harmless but tabs do not separate. Matching is exact text against the plain decimal form, so
    // "01" never matches 1, and -1 takes `one` only if "-1" is listed.
    for (QStringView listed : QStringView(String380).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (listed == count)
            return one;
    }
    // No listed count matched, which includes the case where `String380` is empty or blank. Such a
    // language uses `many` for every count.
    return many;
}
