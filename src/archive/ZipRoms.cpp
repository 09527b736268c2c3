#include "archive/ZipRoms.h"

#include "archive/Endings.h"
#include "archive/RomLimit.h"
#include "unzip/CGUnzipFiles.h"
#include "unzip/CodeModule.h"
#include "unzip/UnzipError.h"

#include <QScopeGuard>
#include <QStringList>

#include <exception>

ZipRomUnpack unpackZipRoms(CodeModule &unzip, const QString &archive, const QString &folder)
{
    try {
        // The directory first: sizes are checked before anything is written.
        CGUnzipFiles list(unzip);
        list.ExtractList(1);
        const int listed = list.Unzip(archive, folder);
        if (listed != 0)
            return {ZipRomUnpack::Failed, listed, unzip.LastMessage()};
        QStringList present;
        RomSizeTally tally;
        for (const CodeModule::ListedEntry &entry : unzip.Listing()) {
            const QString pattern = romPatternOf(entry.name);
            if (pattern.isEmpty())
                continue;
            if (!present.contains(pattern))
                present.append(pattern);
            if (!tally.add(entry.size))
                return {ZipRomUnpack::TooLarge, 0, QString()};
        }
        // Nothing to unpack: the ROM search says so.
        if (present.isEmpty())
            return {};
        // A pattern that matches nothing would count as an error.
        unzip.SetIncludeNames(present);
        const auto allNames = qScopeGuard([&unzip] { unzip.SetIncludeNames({}); });
        CGUnzipFiles unz(unzip);
        unz.CaseSensitive(false);
        const int result = unz.Unzip(archive, folder);
        if (result != 0)
            return {ZipRomUnpack::Failed, result, unzip.LastMessage()};
        return {};
    } catch (const UnzipError &error) {
        return {ZipRomUnpack::CouldNotRun, error.number(), error.description()};
    } catch (const std::exception &error) {
        // Off the window's thread nothing else would catch it.
        return {ZipRomUnpack::CouldNotRun, 0, QString::fromLocal8Bit(error.what())};
    }
}
