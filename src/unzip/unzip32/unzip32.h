#pragma once
/*
 * unzip32: unpacks zip archives for the launcher, behind the classic
 * Wiz_SingleEntryUnzip interface (options record DCL, callbacks record
 * USERFUNCTIONS). Plain C so it can be loaded with dlopen and called through
 * a resolved pointer.
 */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(UNZIP32_BUILDING)
#define UNZIP32_API __attribute__((visibility("default")))
#else
#define UNZIP32_API
#endif

/* Result codes: those of Info-ZIP's UnZip, so callers can tell failures apart. */
enum {
    UZ_OK = 0,            /* success */
    UZ_WARN = 1,          /* warnings (skipped or renamed entries), the rest done */
    UZ_ERR = 2,           /* an error in the archive's data (CRC, bad compressed data) */
    UZ_BADERR = 3,        /* a severe error in the archive's structure */
    UZ_MEM = 4,           /* out of memory */
    UZ_NOZIP = 9,         /* archive not found or not a zip archive */
    UZ_PARAM = 10,        /* bad arguments */
    UZ_FIND = 11,         /* no matching entries */
    UZ_DISK = 50,         /* disk full or other write failure */
    UZ_CTRLC = 80,        /* stopped by the service callback */
    UZ_UNSUP = 81,        /* unsupported compression or encryption */
    UZ_BADPWD = 82        /* no entry unpacked because of a bad or missing password */
};

/* Answers of the replace callback. */
enum {
    IDM_REPLACE_NO = 100,
    IDM_REPLACE_TEXT = 101,  /* unused, treated as "no" */
    IDM_REPLACE_YES = 102,
    IDM_REPLACE_ALL = 103,
    IDM_REPLACE_NONE = 104
};

/* Size of the buffer handed to the password callback: 80 characters and the zero. */
#define UNZIP32_PASSWORD_BUFFER 81

/* The options record: fifteen 32-bit integers, then two 8-bit texts. */
typedef struct {
    int32_t ExtractOnlyNewer;   /* extract only entries newer than the file on disk, or absent */
    int32_t SpaceToUnderScore;  /* spaces in names become underscores */
    int32_t PromptOverwrite;    /* ask through the replace callback before replacing a file */
    int32_t MessageLevel;       /* 0 everything, 1 archive name and problems, 2 problems only */
    int32_t WriteToStdOut;      /* entry data goes to the print callback, no files written */
    int32_t TestZip;            /* test the entries, write nothing */
    int32_t ExtractList;        /* list the entries (message callback), write nothing */
    int32_t ExtractNewer;       /* freshen: only files already on disk and older than the entry */
    int32_t DisplayComment;     /* print the archive comment, write nothing */
    int32_t HonorDirectories;   /* keep the entries' folders (0: every file at the top level) */
    int32_t OverWriteFiles;     /* replace existing files without asking */
    int32_t ConvertCRtoCRLF;    /* line ends of text entries become CR LF */
    int32_t Verbose;            /* long listing with ExtractList */
    int32_t CaseSensitive;      /* name lists match with regard to case */
    int32_t Privilege;          /* accepted, no effect here */
    char *lpszZipFN;            /* archive path */
    char *lpszExtractDir;       /* extraction folder; empty = current folder */
} DCL;

typedef int (*DLLPRNT)(char *buffer, unsigned long size);
typedef int (*DLLSND)(void);
typedef int (*DLLREPLACE)(char *fileName);
typedef int (*DLLPASSWORD)(char *buffer, int size, const char *prompt, const char *entryName);
typedef void (*DLLMESSAGE)(unsigned long long uncompressedSize, unsigned long long compressedSize,
                           unsigned ratio, unsigned month, unsigned day, unsigned year,
                           unsigned hour, unsigned minute, char ratioSign,
                           const char *entryName, const char *method, unsigned long crc,
                           char encrypted);
typedef int (*DLLSERVICE)(const char *entryName, unsigned long size);

/* The callbacks record; any slot may be null. The totals are filled by the library. */
typedef struct {
    DLLPRNT print;
    DLLSND sound;
    DLLREPLACE replace;
    DLLPASSWORD password;
    DLLMESSAGE SendApplicationMessage;
    DLLSERVICE ServCallBk;
    uint32_t TotalSizeComp;
    uint32_t TotalSize;
    uint32_t CompFactor;
    uint32_t NumMembers;
    uint16_t cchComment;
    uint16_t reserved;
} USERFUNCTIONS;

/*
 * Processes the archive named in the DCL record. ifnc/ifnv name the entries to
 * include (0 = all), xfnc/xfnv those to exclude; both take * and ? wildcards.
 */
UNZIP32_API int Wiz_SingleEntryUnzip(int ifnc, char **ifnv, int xfnc, char **xfnv,
                                     DCL *lpDCL, USERFUNCTIONS *lpUserFunctions);

typedef int (*WizSingleEntryUnzipFn)(int, char **, int, char **, DCL *, USERFUNCTIONS *);

#ifdef __cplusplus
}
#endif
