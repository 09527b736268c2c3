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
    // "%1 of %2 games": no longer shown (the count says files or games: String381 to String391)
    QString String62;
    // ",": the thousands separator of every number the windows write (number())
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
    // "The emulator z26 was not found:": launch failure: no z26 in the emulator folder; its path follows on the
    // next line
    QString String100;
    // "Check the emulator folder in the directory options.": launch failure: the advice after String100
    QString String101;
    // "7-Zip is needed to unpack %1, but it was not found: there is no 7z in %2 and no 7z or 7zz on the search
    // path.": launch failure: no 7-Zip for a .7z game: the archive, the program folder
    QString String102;
    // "Install 7-Zip and try again.": launch failure: the advice after String102
    QString String103;
    // "7-Zip could not unpack %1 (exit code %2).": launch failure: 7-Zip failed: the archive, its exit code;
    // 7-Zip's own line follows
    QString String104;
    // "7-Zip stopped with %1 while unpacking %2.": launch failure: 7-Zip ended by a signal: the signal
    // (String122), the archive
    QString String105;
    // "7-Zip (%1) could not be run to unpack %2.": launch failure: 7-Zip did not start: its path, the archive;
    // the system's reason follows
    QString String106;
    // "The extraction folder %1 could not be emptied, so %2 was not unpacked.": launch failure: the extraction
    // folder, the archive
    QString String107;
    // "%1 could not be unpacked.": launch failure: the unzip library could not be used: the archive; the reason
    // follows
    QString String108;
    // "%1 could not be unpacked (result code %2).": launch failure: the unzip library failed: the archive, its
    // result code; its last lines follow
    QString String109;
    // "No ROM (%1 file) was found in %2.": launch failure: no ROM in an archive: the ROM endings (String111), the
    // archive
    QString String110;
    // "%1 or %2": the last two ROM endings in String110 (".bin or .a26")
    QString String111;
    // "%1 is too large to be an Atari 2600 game. Nothing was unpacked.": launch failure: an archive whose ROMs
    // are too large: the archive
    QString String112;
    // "The ROM %1 was not found.": launch failure: the game's file is gone: the file
    QString String113;
    // "The ROM %1 cannot be read.": launch failure: the game's file cannot be read: the file; the system's reason
    // follows
    QString String114;
    // "%1 could not be started.": launch failure: z26 did not start: the program; the system's reason follows
    QString String115;
    // "The z26 found (release %1) has no way to honour these options, so the game was started without them:":
    // launch notice: the z26 release; the options' captions follow
    QString String116;
    // "z26 stopped right after it started (%1).": launch failure: z26 ended in its first seconds: how (String121
    // or String122)
    QString String117;
    // "Command line:": launch failure after String117, before z26's command line
    QString String118;
    // "Its last output:": launch failure after String117, before z26's last lines of output
    QString String119;
    // "A z26 release stops this way on a switch it does not know: try turning off the options you changed last,
    // or check that your z26 release supports them.": launch failure: the advice that ends String117's
    // message
    QString String120;
    // "exit status %1": how a program ended, in String117: its exit status
    QString String121;
    // "signal %1": how a program ended, in String105 and String117: the signal's number (the system's name
    // follows)
    QString String122;
    // "The settings could not be saved to %1.": settings save failure (option dialogs, exit): the settings file;
    // the reason follows
    QString String123;
    // "The favourites could not be saved to %1. They hold until the launcher is closed.": favourites save
    // failure: the file; the reason follows
    QString String124;
    // "The recent games could not be saved to %1. They hold until the launcher is closed.": recent games save
    // failure: the file; the reason follows
    QString String125;
    // "Overwrite %1?": unzip question: a file to unpack is there already: the file
    QString String126;
    // "VBUnZip32 - File Already Exists!": title of String126's question
    QString String127;
    // "Please Enter The Password!": unzip question: the archive's password
    QString String128;
    // "The unzip library %1 was not found.": after String108: the library's path
    QString String129;
    // "The unzip library %1 could not be loaded.": after String108: the library's path; the
    // loader's reason follows
    QString String130;
    // "%1 — %2 versions": titles view, a game's row (%1 its title, %2 how many versions)
    QString String180;
    // "Show &identical copies": Options menu, shows identical files each as a version
    QString String181;
    // "&Play this version": game list's context menu, the version a game's row starts
    QString String182;
    // "also %1": titles view, a version's tooltip and line, its identical files (%1 their names)
    QString String183;
    // "C&ollection…": File menu, opens the collection window
    QString String184;
    // "Collection": the collection window's title, and the title of its warnings
    QString String185;
    // "%1 of the %2 entries of the software list; %3 of its %4 games, each game's versions counted once": collection window, its figures (%1 entries held, %2 entries listed, %3 games held, %4 games listed)
    QString String186;
    // "Missing games (%1)": collection window, tab: the list's games without a file (%1 how many)
    QString String187;
    // "Unknown files (%1)": collection window, tab: the files the list does not know (%1 how many)
    QString String188;
    // "Identical copies (%1)": collection window, tab: versions held more than once (%1 how many)
    QString String189;
    // "Title": collection window, column heading (and in the CSV)
    QString String190;
    // "Publisher": collection window, column heading (and in the CSV)
    QString String191;
    // "Year": collection window, column heading (and in the CSV)
    QString String192;
    // "File": collection window, column heading (and in the CSV)
    QString String193;
    // "Copies": collection window, column heading: the files identical to that file (and in the CSV)
    QString String194;
    // "&Save as…": collection window, button: writes the list in view to a CSV file
    QString String195;
    // "The list could not be saved to %1: %2": collection window, warning: the CSV was not written (%1 the file, %2 why)
    QString String196;
    // "No software list was found, so there is nothing to compare the collection with.": collection window, in place of its figures
    QString String197;
    // "The versions to play could not be saved to %1. They hold until the launcher is closed.":
    // message box: Play this version could not write its file (%1); the reason follows
    QString String198;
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
    // "the file does not exist": a file could not be saved, why: there is no file to update
    QString String220;
    // "not a file": a file could not be saved, why: a folder or another kind of entry is at its path
    QString String221;
    // "the file is read-only": a file could not be saved, why: the file has no write permission
    QString String222;
    // "the file exists already": a file could not be saved, why: a new file found one there
    QString String223;
    // "the file was replaced during the save": a file could not be saved, why: another file took its place meanwhile
    QString String224;
    // "[%1] %2: a line break cannot be stored": the settings could not be saved, why: a value holds a line break (%1 the section, %2 the key)
    QString String225;
    // "the disk is full": a file could not be saved, why: no space left
    QString String226;
    // "permission denied": a file could not be saved, why: the system refused this user
    QString String227;
    // "the file system is read-only": a file could not be saved, why: the disk is mounted read-only
    QString String228;
    // "the disk quota is used up": a file could not be saved, why: the user's quota is full
    QString String229;
    // "an input or output error": a file could not be saved, why: the disk failed to read or write
    QString String230;
    // "%1 (error %2)": a file could not be saved, why: any other system error (%1 the system's English words, %2 its number)
    QString String231;
    // "The game store %1 could not be used as intended.": the game store could not be used: the message's first line (%1 the file)
    QString String240;
    // "the file was not a game store: it is kept as %1, and a new store was started": the game store could not be used, why: the file in its place was not a store, set aside (%1 its new name)
    QString String241;
    // "the file cannot be opened": the game store could not be used, why: the file or its folder cannot be opened or made
    QString String242;
    // "the file is not a game store, and it could not be set aside: %1": the game store could not be used, why: the file in its place is not a store and could not be renamed (%1 the reason)
    QString String243;
    // "another program kept the file busy for too long": the game store could not be used, why: another launcher held it longer than the wait
    QString String244;
    // "the file was written by a newer Kelpa 2600 (store version %1), so it is only read": the game store could not be used, why: a newer program made it (%1 its version)
    QString String245;
    // "Qt's SQLite driver is not installed (Debian package libqt6sql6-sqlite)": the game store could not be used, why: Qt's SQLite driver is missing
    QString String246;
    // "%1 (SQLite error %2)": the game store could not be used, why: any other SQLite error (%1 SQLite's English words, %2 its number)
    QString String247;
    // "the file is damaged or not a game store": the game store could not be used, why: the file is damaged, or not a store
    QString String248;
    // "%1 was not started: it is a cartridge of type %2, which z26 %3 cannot run.": a game was not started, why: its cartridge type is one the installed z26 cannot run (%1 the game's file, %2 the type, %3 z26's release)
    QString String250;
    // "%1 was not started: the launcher could not hand it to z26 through a private folder in %2.": a game was not started, why: the private folder or the link in it that z26 reads the ROM from could not be made (%1 the ROM, %2 where it was tried); the system's reason follows
    QString String251;
    // "%1 was not started: the paths of the temporary folders (%2) hold words z26 would take for the game's TV system or cartridge type.": a game was not started, why: every temporary folder's path holds a word z26 reads as a hint (%1 the game's file, %2 the folders)
    QString String252;
    // "NTSC": a TV system (a game's properties, what Automatic comes to)
    QString String253;
    // "PAL": a TV system
    QString String254;
    // "PAL60": a TV system: PAL colours at 60 frames per second
    QString String255;
    // "SECAM": a TV system
    QString String256;
    // "Light gun": a controller (a game's properties)
    QString String257;
    // "Mindlink": a controller: Atari's Mindlink
    QString String258;
    // "Kid Vid": a controller: the Kid Vid tape player
    QString String259;
    // "No controller": a controller: nothing plugged in
    QString String260;
    // "%1, from the software list": what Automatic comes to for a game's property, and why (%1 the value)
    QString String261;
    // "%1, from the file's name": what Automatic comes to, and why: a tag of the file's name (%1 the value)
    QString String262;
    // "%1, as in the main window": what Automatic comes to, and why: the main window's difficulty selectors (%1 the value)
    QString String263;
    // "%1, as in the options": what Automatic comes to, and why: the option dialogs (%1 the value)
    QString String264;
    // "chosen by z26": what Automatic comes to when only z26 decides
    QString String265;
    // "On": a game's property switched on (swap ports)
    QString String266;
    // "Off": a game's property switched off (swap ports)
    QString String267;
    // "Left controller: %1": an option the z26 found could not honour: a game's left controller (%1 the controller)
    QString String268;
    // "Right controller: %1": an option the z26 found could not honour: a game's right controller (%1 the controller)
    QString String269;
    // "Cartridge type: %1": an option the z26 found could not honour: a game's cartridge type (%1 the type)
    QString String270;
    // "&Gamepad": menu entry Options > Gamepad, ticked while the pads drive the launcher (mnuGamepad)
    QString String300;
    // "Gamepad: A play, B back, ...": details pane, its last line while a pad is connected: what the buttons do
    QString String301;
    // "Properties…": File menu and the game list's context menu: opens the game's properties
    QString String320;
    // "Properties of %1 (%2)": the game properties dialog's caption (%1 the game's title, %2 its file)
    QString String321;
    // "TV system": game properties: the TV system's caption
    QString String322;
    // "Left difficulty": game properties: the left difficulty switch's caption
    QString String323;
    // "Right difficulty": game properties: the right difficulty switch's caption
    QString String324;
    // "Left controller": game properties: the left controller's caption
    QString String325;
    // "Right controller": game properties: the right controller's caption
    QString String326;
    // "Swap ports": game properties: the swap ports caption
    QString String327;
    // "Cartridge type": game properties: the cartridge type's caption
    QString String328;
    // "%1 is not identified yet: its properties can be set once it is.": Properties of a game not yet identified (%1 the game's file)
    QString String329;
    // "Own settings: %1": details pane: the settings a game keeps of its own (%1 the list, as "TV system: PAL")
    QString String330;
    // "own settings": game list: what a screen reader hears of a game that keeps its own settings (after its name)
    QString String331;
    // "%1, z26 knows this game": what Automatic comes to, and why: z26's own tables know the game by its ROM (%1 the value)
    QString String332;
    // "Played once": details pane and each game's tooltip: a game played one time
    QString String350;
    // "Played %1 times": details pane and each game's tooltip: how often a game was played (%1 how many)
    QString String351;
    // "%1 h %2 min": after String350 or String351: the time played (%1 hours, %2 minutes)
    QString String352;
    // "%1 h": after String350 or String351: the time played, whole hours (%1 hours)
    QString String353;
    // "%1 min": after String350 or String351: the time played, under an hour (%1 minutes)
    QString String354;
    // "%1 s": after String350 or String351: the time played, under a minute (%1 seconds)
    QString String355;
    // "last played %1": after the time played: the day a game was last played (%1 the date in the language's form)
    QString String356;
    // "last played today": after the time played: a game last played today
    QString String357;
    // "last played yesterday": after the time played: a game last played yesterday
    QString String358;
    // "Never played": details pane and each game's tooltip: a game with no play kept
    QString String359;
    // "&Forget play history": details pane's context menu: forgets every play of the game shown (mnuForgetPlays)
    QString String360;
    // "Forget every play of %1? This cannot be undone.": question before String360 forgets (%1 the game)
    QString String361;
    // "Export play &history…": File menu: writes every game's plays to a CSV file (mnuExportPlays)
    QString String362;
    // "The play history could not be written to %1: %2": warning: the export was not written (%1 the file, %2 why)
    QString String363;
    // "Print": play history CSV, column heading: the ROM's size and CRC32 (beside String190 and String193)
    QString String364;
    // "Plays": play history CSV, column heading: how often the game was played
    QString String365;
    // "Seconds": play history CSV, column heading: how long the game was played
    QString String366;
    // "Last played": play history CSV, column heading: when the game was last started
    QString String367;
    // "S&ort by": Options menu: the submenu of the orders of the game list (mnuSortBy)
    QString String368;
    // "&Name": Options > Sort by: file names, or titles in the titles view (mnuSortName)
    QString String369;
    // "&Last played": Options > Sort by: the game played last first (mnuSortLastPlayed)
    QString String370;
    // "&Most played": Options > Sort by: the game played longest first (mnuSortMostPlayed)
    QString String371;
    // "&Year": Options > Sort by: the earliest game first (mnuSortYear)
    QString String372;
    // "&Publisher": Options > Sort by: publishers from A to Z (mnuSortPublisher)
    QString String373;

    // The locale the language file is written for (its key Locale, "pt_BR"), whose forms of
    // dates the windows use; empty: the system's.
    QString locale;
    // "%1 ROM in a %2-byte %3": details pane, after String167: an archive's size, its ROM's first
    // (%1 the ROM's size as String175 or String176 words it, %2 the archive's bytes, %3 its kind: zip, 7z)
    QString String398;
    // "1": the counts that take the forms for one of the counted texts (String381, String383...), separated
    // by blanks ("0 1" where zero takes them too); every other count takes the forms for many
    QString String380;
    // "%1 file": main window, the count beside the line under the list, file names shown: all the files, one
    QString String381;
    // "%1 files": the same, many (String380)
    QString String382;
    // "%1 of %2 file": the same, a filter or "favourites only" narrowing them (%1 shown, %2 in the folder; the form by %2)
    QString String383;
    // "%1 of %2 files": the same, many
    QString String384;
    // "%1 game": main window, the count, titles shown: the games the software list knows, one
    QString String385;
    // "%1 games": the same, many
    QString String386;
    // "%1 of %2 game": the same, narrowed (%1 shown, %2 in the folder; the form by %2)
    QString String387;
    // "%1 of %2 games": the same, many
    QString String388;
    // "%1 unknown file": main window, the count, titles shown: the files shown that the list does not know, one
    QString String389;
    // "%1 unknown files": the same, many
    QString String390;
    // "%1 and %2": main window, the count, titles shown: the games (String386...) and the unknown files (String390...)
    QString String391;
    // "%1 of %2 game, complete": collection window, its figure when the folder holds every game of the list
    // (%1 held, %2 listed; the form by %2), one
    QString String392;
    // "%1 of %2 games, complete": the same, many
    QString String393;
    // "%1 of %2 game — %3 missing": collection window, its figure when some are missing (%3 how many), one
    QString String394;
    // "%1 of %2 games — %3 missing": the same, many
    QString String395;
    // "%1 (the game's, not this version's)": details pane, the picture's name for screen readers when it is the
    // picture of the version's game, found by another version or the game's title (%1 the name as String155 to String158 give it)
    QString String399;
    // "Copies: %1": details pane, the files identical to the one the row starts (titles view; %1 their names)
    QString String400;
    // "File name": game list, the heading of its first column while file names are shown
    QString String401;
    // "TV system": both game lists, a column heading
    QString String402;
    // "Versions": titles view, a column heading: how many versions of the game are at hand
    QString String403;
    // "Time played": both game lists, a column heading: how long the game was played in all
    QString String404;
    // "plays": titles view, said by screen readers for the mark (▶) before the version a game's row starts
    QString String405;
    // "&TV system": menu entry Options > Sort by, by the games' TV system (mnuSortTvSystem)
    QString String406;
    // "&Versions": menu entry Options > Sort by, the games with the most versions first (mnuSortVersions)
    QString String407;

    // The classic slots, String01 to String59.
    static constexpr int Count = 59;

    // Slot n (1 to 59, or the number of an added slot), for code that walks all of them.
    QString &slot(int n);
    const QString &slot(int n) const;

    // `n` in this language: its thousands grouped with String63 ("1,579", "1.579"). The one
    // way every window words a count or a size.
    QString number(qint64 n) const;
    // Of a counted text's two forms, the one for `n` in this language: `one` for the counts
    // String380 lists, else `many`. The one way a window words "1 file" and "12 files".
    const QString &plural(qint64 n, const QString &one, const QString &many) const;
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

extern const std::array<AddedLanguageSlot, 215> AddedLanguageSlots;
