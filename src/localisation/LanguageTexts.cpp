#include "localisation/LanguageTexts.h"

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

const std::array<AddedLanguageSlot, 58> AddedLanguageSlots = {{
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
}};

static QString LanguageTexts::*slotField(int n)
{
    if (n >= 1 && n <= LanguageTexts::Count)
        return LanguageSlots[n - 1];
    for (const AddedLanguageSlot &added : AddedLanguageSlots) {
        if (added.number == n)
            return added.field;
    }
    qFatal("no text slot %d", n);
}

QString &LanguageTexts::slot(int n)
{
    return this->*slotField(n);
}

const QString &LanguageTexts::slot(int n) const
{
    return this->*slotField(n);
}
