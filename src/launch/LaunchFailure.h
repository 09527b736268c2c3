#pragma once
// Why a launch could not go on, with the values that say which file and how; the window
// words it in the player's language (LaunchReports).

#include <QString>

struct LaunchFailure
{
    enum Reason {
        EmulatorNotFound,           // file: the emulator's path
        RomNotFound,                // file: the game's path
        RomNotReadable,             // file; detail: the system's reason
        SevenZipNotFound,           // file: the archive; folder: the program folder
        SevenZipFailed,             // file; code: 7-Zip's exit code; detail: its failure line
        SevenZipStopped,            // file; code: the signal that ended it
        SevenZipCouldNotRun,        // file; program: 7-Zip; detail: the system's reason
        ExtractionFolderNotEmptied, // file: the archive; folder: the extraction folder
        UnzipCouldNotRun,           // file; program: the unzip library; code: the unzip layer's error
                                    // number (UnzipError); detail: its description
        UnzipFailed,                // file; code: the library's result; detail: what it printed
        NoRomInArchive,             // file
        ArchiveTooLarge,            // file
        CouldNotStart,              // program: z26 as started; detail: the system's reason
        CartridgeNotRunnable,       // file: the game's path; program: z26's release ("2.16");
                                    // detail: the cartridge type ("FV")
        RomNotHanded,               // file: the ROM; folder: where its private folder was made
                                    // or tried (RomLinks); detail: the system's reason
        NoHintFreeFolder,           // file: the ROM; folder: the places tried, each with a hint
    };

    LaunchFailure(Reason reason, const QString &file = {}, const QString &folder = {},
                  const QString &program = {}, int code = 0, const QString &detail = {})
        : reason(reason), file(file), folder(folder), program(program), code(code), detail(detail)
    {
    }

    Reason reason;
    QString file;
    QString folder;
    QString program;
    int code;
    QString detail; // not ours to word: the system's or a tool's own text
};
