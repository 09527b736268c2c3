#pragma once
// Which z26 release an executable is, read from its bytes. z26 is never run to ask: run
// without a ROM it rewrites the user's saved switches.
//
// At most the first 64 MB are read, in blocks of kZ26ReadBlock bytes (a text across two
// blocks is still found). In order:
//  1. the version number as the About text carries it: "version 2.05" (2.04-2.13),
//     "2.16.00 " (2.14-3.x: three numbers and a space), "4.07 " (4.x: two numbers and a
//     space); only numbers of real releases count;
//  2. else the texts that mark a family: "Ignoring parameter: -" 4.02-4.07; "-W%d " 4.00-4.01;
//     "-e%d " 3.00-3.02; "Bad switch seen: -" 2.14-2.16; "Bad command line switch seen: -"
//     2.04-2.13 (taken as 2.07-2.11, the bulk of that range);
//  3. else "libSDL2": a 4.x, taken as 4.02-4.07.
// Nothing found, or a file that cannot be read: unknown.

#include <QDateTime>
#include <QString>

inline constexpr qint64 kZ26ReadBlock = 64 * 1024;
inline constexpr qint64 kZ26ReadLimit = 64LL * 1024 * 1024;

struct Z26Release
{
    // The columns of docs/z26-cli.md: releases that read the launcher's options alike.
    enum Family { Unknown, V204, V207, V212, V214, V300, V400, V402 };

    Family family = Unknown;
    int major = 0;  // 0 when only the family is known
    int minor = 0;  // 2.16 -> 2, 16
    QString evidence; // what was found, for the log: "version 2.16", "text 'Bad switch seen: -'"

    bool operator==(const Z26Release &) const = default;

    // "2.16", or the family's range ("2.14-2.16"), or "unknown".
    QString name() const;

    // 2.x and 3.x keep their switches in `z26.gui` in the folder they run in, and crash at
    // every quit (signal 11) when it is missing: they close a file they never opened.
    bool needsFolderSwitchFile() const { return family >= V204 && family <= V300; }
};

Z26Release recogniseZ26(const QString &executable);

// The release of the z26 at a path, read again only when the file changed (size or time).
class Z26ReleaseCache
{
public:
    // The release; `reread` (when given) tells whether the file was read this time.
    Z26Release releaseOf(const QString &executable, bool *reread = nullptr);

private:
    QString m_path;
    qint64 m_size = -1;
    QDateTime m_modified;
    bool m_known = false;
    Z26Release m_release;
};
