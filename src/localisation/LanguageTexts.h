#pragma once
// The text slots of the chosen language: the keys String01 ... of a language file's [Language]
// section. Only the language loader writes them; every window reads them at the moment it
// shows a text. Each slot says its English text (assets/language/English.ini) and where it is
// shown; (*) marks the captions that also name an option in the message about options the
// installed z26 cannot honour (OptionCaptions). docs/glossary.md explains the classic names.
//
// The 59 classic slots read as empty text when the file lacks them, as they always have. The
// slots added since (AddedLanguageSlots) read as their English text instead, so a language
// file written before them still shows every new control with words on it.

#include <QString>
#include <array>

struct LanguageTexts
{
    // "Language:": main window, label before the language list (lblLanguage)
    QString String01;
    // "Difficulty P1": main window, label of the left player's difficulty (lblDificultyP1) (*)
    QString String02;
    // "Difficulty P2": main window, label of the right player's difficulty (lblDificultyP2) (*)
    QString String03;
    // "Please select a game in the list first.": message box text: Play with no game selected
    QString String04;
    // "&File": menu File (mnuArquivo)
    QString String05;
    // "E&xit": menu entry File > Exit (mnuSair)
    QString String06;
    // "&Options": menu Options (mnuOpcoes)
    QString String07;
    // "&Directories": menu entry Options > Directories (mnuDir),
    // and without '&' the title of that dialog
    QString String08;
    // "&Controllers": menu entry Options > Controllers (mnuControles),
    // and without '&' the title of that dialog
    QString String09;
    // "&Video": menu entry Options > Video (mnuVideo),
    // and without '&' the title of that dialog
    QString String10;
    // "&Help": menu Help (mnuAjuda)
    QString String11;
    // "&About...": menu entry Help > About (mnuAbout), and the About box's title as it stands
    QString String12;
    // "ROM folder": directories dialog, frame of the ROM folder (frameRomDir)
    QString String13;
    // "z26 folder": directories dialog, frame of the emulator folder (frameZ26Dir)
    QString String14;
    // "Browse...": directories dialog, both browse buttons (cmdProcuraRoms, cmdProcuraZ26)
    QString String15;
    // "&Apply": every option dialog, Apply button (cmdApply)
    QString String16;
    // "&Cancel": every option dialog, Cancel button (cmdCancel)
    QString String17;
    // "&OK": every option dialog, OK button (cmdOK)
    QString String18;
    // "Video settings": video dialog, frame caption (frameVideoCFG)
    QString String19;
    // "Run interlaced games": video dialog, check box chkInterlacedGames (*)
    QString String20;
    // "Enable low resolutions": video dialog, check box chkLowResolutions (*)
    QString String21;
    // "Enable phosphor effect": video dialog, check box chkPhosphorescent (*)
    QString String22;
    // "Show scanline and FPS counters": video dialog, check box chkShowFPS (*)
    QString String23;
    // "Maximum number of lines to render:": video dialog, label lblMaxScanlines (*)
    QString String24;
    // "Simulate color loss in PAL mode": video dialog, check box chkSimulateLostPal (*)
    QString String25;
    // "Run at monitor speed": video dialog, check box chkRunMonitorSpeed (*)
    QString String26;
    // "Full screen": video dialog, check box chkFullScreen
    QString String27;
    // "Color palette": video dialog, label lblColorPalete (*)
    QString String28;
    // "Frames per second:": video dialog, label lblFPS (*)
    QString String29;
    // "Screen mode:": video dialog, label lblScreenMode (*)
    QString String30;
    // "Controller settings": controller dialog, frame caption (frameControlerCFG)
    QString String31;
    // "Reverse joystick": controller dialog, check box chkReverseJoystick (*)
    QString String32;
    // "Allow all 4 joystick directions to be pressed at the same time": controller dialog, check box chkAllowAllDirections (*)
    QString String33;
    // "Enable Mindlink controller": controller dialog, check box chkEnableMindlink (*)
    QString String34;
    // "Left": controller dialog, first item of the Mindlink side list (cboMindLink)
    QString String35;
    // "Right": controller dialog, second item of cboMindLink
    QString String36;
    // "Use the mouse as a paddle": controller dialog, check box chkMousePaddleEnable (*)
    QString String37;
    // "Which:": controller dialog, labels lblMousePaddleEnable and lblKeyboardPaddle
    QString String38;
    // "Use the mouse as two paddles": controller dialog, check box chkTwoMousePaddle (*)
    QString String39;
    // "Which:": controller dialog, label lblTwoMousePaddle
    QString String40;
    // "Use the keyboard as a paddle": controller dialog, check box chkKeyboardPaddleEnable (*)
    QString String41;
    // "Sensitivity:": controller dialog, label lblKeyboardPaddleSensibility
    QString String42;
    // "Use the mouse as a light gun": controller dialog, check box chkEnableLightgun (*)
    QString String43;
    // "Cycles:": controller dialog, label lblEnableLightgunCycles
    QString String44;
    // "Adjust by scanlines": controller dialog, check box chkAjustLightgunScanlines (*)
    QString String45;
    // "How many:": controller dialog, label lblAjustLightgunScanlines
    QString String46;
    // "A launcher for z26, the Atari 2600 emulator.": About box, first line under the version
    QString String47;
    // "z26 is by John Saeger and contributors.": About box, second line
    QString String48;
    // "Atari 2600 is a trademark of Atari Interactive, Inc.": About box, third line
    QString String49;
    // "Free software (GNU GPL 2 or later), without any warranty.": About box, fourth line
    QString String50;
    // "Easy (B)": main window, first item of both difficulty lists
    QString String51;
    // "Hard (A)": main window, second item of both difficulty lists
    QString String52;
    // "No game selected": message box title: Play with no game selected
    QString String53;
    // "Choose the folder that holds your ROMs": directories dialog, title of the ROM folder browser
    QString String54;
    // "Choose the folder where z26 is installed": directories dialog, title of the z26 folder browser
    QString String55;
    // "z26 not found": directories dialog, title of the warning: no z26 in the chosen folder
    QString String56;
    // "The emulator program z26 was not found in this folder.": directories dialog, text of that warning
    QString String57;
    // "The sensitivity must be a number from 1 to 15.": controller dialog, warning: sensitivity typed out of range
    QString String58;
    // "English": not shown: the language's own name
    QString String59;

    // Added slots: English when the file lacks them.
    // "Type to filter": main window, hint in the empty filter box (txtFilter)
    QString String60;
    // "Favourites only": main window, check box beside the filter box (chkFavouritesOnly)
    QString String61;
    // "%1 of %2 games": main window, the line under the game list (lblGameCount): games shown, games in the folder
    QString String62;
    // ",": the thousands separator of the numbers in String62 ("3,000")
    QString String63;
    // "&Favourite": game list's context menu, marks or unmarks the selected game (mnuFavourite)
    QString String64;
    // "Favourites &only": game list's context menu, the same switch as chkFavouritesOnly (mnuFavouritesOnly)
    QString String65;
    // "&Recent games": menu entry File > Recent games, the games started last (mnuRecentGames)
    QString String66;
    // "&Clear recent games": menu entry File > Clear recent games (mnuClearRecentGames)
    QString String67;
    // "Automatic": video dialog, fourth item of the palette list (cboColorPalete)
    QString String70;
    // "Show game &titles": menu entry Options > Show game titles (mnuTitles)
    QString String71;
    // "Empty: each game at its own rate": video dialog, tooltip of the frames-per-second box (txtFps)
    QString String72;
    // "Amount:": video dialog, caption before the phosphor count (Label2)
    QString String73;
    // "Mindlink side": controller dialog, screen readers' name of the Mindlink side list (cboMindLink)
    QString String74;
    // "Paddle moved by the mouse left and right": controller dialog, screen readers' name of cboXMousePaddle
    QString String75;
    // "Paddle moved by the mouse up and down": controller dialog, screen readers' name of cboYMousePaddle
    QString String76;
    // "Some games, such as Raiders of the Lost Ark, read the joystick the wrong way round. Use this
    // option to reverse it.": controller dialog, tooltip of chkReverseJoystick and chkKeyboardPaddleEnable
    QString String77;
    // "The count must be between 0 and 100.": video dialog, warning: phosphor count typed out of range
    QString String78;
    // "Phosphor effect": video dialog, title of that warning
    QString String79;
    // "Games": main window, the game list's name for screen readers (lstGames)
    QString String80;
    // "Play": main window, the play button's name for screen readers (cmdPlay)
    QString String81;
    // "Filter": main window, the filter box's name for screen readers (txtFilter)
    QString String82;
    // "Kelpa 2600 logo": main window, the logo's name for screen readers (Picture1)
    QString String83;
    // "Clear the filter": main window, the filter box's clear button, its name for screen readers
    QString String84;
    // "More menus": main window, the menu bar's button for the menus that do not fit, its name for
    // screen readers and its tooltip
    QString String85;
    // "No web browser was found to open the site.": main window and About box, warning: no browser
    QString String90;
    // "Browser not found": title of that warning
    QString String91;
    // "The site could not be opened.": main window and About box, warning: the browser did not start
    QString String92;
    // "Site not opened": title of that warning
    QString String93;
    // "Show &details": menu entry Options > Show details, the details pane beside the list (mnuDetails)
    QString String150;
    // "Pictures: &box art first": menu entry Options > Pictures: box art first (mnuPicturesBoxArt)
    QString String151;
    // "Pictures: t&itle screen first": menu entry Options > Pictures: title screen first (mnuPicturesTitle)
    QString String152;
    // "Pictures: &snapshot first": menu entry Options > Pictures: snapshot first (mnuPicturesSnapshot)
    QString String153;
    // "Pictures folder": directories dialog, caption of the picture folder (framePicturesDir)
    QString String154;
    // "Box art of %1": details pane, the picture's name for screen readers when it is box art (%1: the game)
    QString String155;
    // "Title screen of %1": details pane, the picture's name when it is a title screen
    QString String156;
    // "Snapshot of %1": details pane, the picture's name when it is a snapshot
    QString String157;
    // "Picture of %1": details pane, the picture's name when the folder does not say its kind
    QString String158;
    // "No picture": details pane, shown and named when the game has no picture
    QString String159;
    // "Publisher: %1": details pane, the game's publisher
    QString String160;
    // "Year: %1": details pane, the game's year
    QString String161;
    // "TV system: %1": details pane, the game's TV system
    QString String162;
    // "Controllers: %1": details pane, the controllers the game wants
    QString String163;
    // "Cartridge: %1": details pane, the cartridge type and size ("F8, 8 KB")
    QString String164;
    // "File: %1": details pane, the game file's name
    QString String165;
    // "Folder: %1": details pane, the game file's folder
    QString String166;
    // "Size: %1": details pane, the game file's size
    QString String167;
    // "CRC32: %1": details pane, an unknown game's ROM checksum
    QString String168;
    // "Joystick": details pane, controller: the joystick (also when the list names none)
    QString String169;
    // "Paddles": details pane, controller: the paddles
    QString String170;
    // "Keypad": details pane, controller: the keypad
    QString String171;
    // "Driving controller": details pane, controller: the driving controller
    QString String172;
    // "Booster Grip": details pane, controller: the Booster Grip
    QString String173;
    // "Kid's controller": details pane, controller: the Kid's controller
    QString String174;
    // "%1 KB": details pane, a size in kilobytes
    QString String175;
    // "%1 bytes": details pane, a size in bytes
    QString String176;
    // "Game details": details pane, its name for screen readers (GameDetails)
    QString String177;
    // "Choose the folder that holds your pictures": directories dialog, title of the picture folder's browser
    QString String178;
    // "%1 (left), %2 (right)": details pane, controllers when the two ports want different ones
    QString String179;

    // The classic slots, String01 to String59.
    static constexpr int Count = 59;

    // Slot n (1 to 59, or the number of an added slot), for code that walks all of them.
    QString &slot(int n);
    const QString &slot(int n) const;
};

extern const std::array<QString LanguageTexts::*, LanguageTexts::Count> LanguageSlots;

// A slot added after the classic ones, with the English text it reads as when a language file
// lacks its key.
struct AddedLanguageSlot
{
    int number;
    QString LanguageTexts::*field;
    const char *english; // UTF-8
};

extern const std::array<AddedLanguageSlot, 58> AddedLanguageSlots;
